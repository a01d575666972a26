#include "property/ValidateFilter.h"

#include <QFocusEvent>
#include <QWidget>

void ValidateFilter::Watch(QWidget* control, std::function<void()> handler) {
    m_handlers.insert(control, std::move(handler));
    control->installEventFilter(this);
}

bool ValidateFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            const auto it = m_handlers.constFind(watched);
            if (it != m_handlers.constEnd()) it.value()();
        }
    }
    return QObject::eventFilter(watched, event);
}
