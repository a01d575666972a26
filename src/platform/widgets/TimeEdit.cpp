#include "platform/widgets/TimeEdit.h"

#include "platform/forms/Forms.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QHBoxLayout>
#include <QTimeEdit>

namespace widgets {

TimeEdit::TimeEdit(QWidget* parent) : QWidget(parent), m_edit(new QTimeEdit(this)) {
    // One form whatever the desktop's locale: the one the time is stored in, to the second.
    m_edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    const QTime now = forms::Now().time();
    m_edit->setTime(QTime(now.hour(), now.minute(), now.second()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
}

QString TimeEdit::Text() const { return val::TimeText(m_edit->time()); }

QTime TimeEdit::Time() const { return m_edit->time(); }

void TimeEdit::SetText(const QVariant& stored) {
    QTime t;
    if (stored.typeId() == QMetaType::QTime) t = stored.toTime();
    else if (stored.typeId() == QMetaType::QDateTime) t = stored.toDateTime().time();
    else t = val::ParseDateTime(val::CStr(stored)).time();
    if (!t.isValid()) RaiseError(errTypeMismatch);
    m_edit->setTime(t);
}

}  // namespace widgets
