#pragma once
// Records every window that shows while it lives: object name and title at the show, in order. A
// timed dialog that opens and closes on its own inside a command is seen this way even when it
// is gone before a test could act on it.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace testsupport {

class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

    // "name: title" of each window shown so far.
    QStringList shown;
    // Called with each window as it shows (to read its inputs before it goes).
    std::function<void(QWidget*)> onShow;

    int count(const QString& name) const {
        int n = 0;
        for (const QString& s : shown)
            if (s.section(QStringLiteral(": "), 0, 0) == name) ++n;
        return n;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || w->objectName().isEmpty()) return false;
        shown << w->objectName() + QStringLiteral(": ") + w->windowTitle();
        if (onShow) onShow(w);
        return false;
    }
};

}  // namespace testsupport
