#pragma once
// A control's Validate: the focus leaves it for another control of the window, whether or not
// its value changed. A popup opening (a list's own drop-down) and another window taking the
// activation are not a leave.
#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

class ValidateFilter : public QObject {
public:
    explicit ValidateFilter(QObject* parent) : QObject(parent) {}

    // handler runs at every leave of control.
    void Watch(QWidget* control, std::function<void()> handler);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, std::function<void()>> m_handlers;
};
