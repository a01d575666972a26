#pragma once
// A script of actions on the modal dialogs a command opens, one inside the other (a log-in prompt,
// an administrator check, an address dialog, the property sheet and the dialogs it opens).
#include <QApplication>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace testsupport {

// Actions on modal dialogs by object name. Each runs once, on a showing of its dialog that no
// earlier action for that name took, so "type a wrong password, then the right one" is two
// actions for "frmLoginCam". Pending actions are dropped with the script.
class ModalScript : public QObject {
public:
    ModalScript() = default;

    void When(const QString& name, std::function<void(QWidget*)> act) {
        auto step = std::make_shared<Step>(Step{name, std::move(act)});
        m_steps.append(step);
        auto* timer = new QTimer(this);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, this, [this, timer, step] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w->objectName() != step->name || m_taken.contains(w)) return;
            for (const auto& s : m_steps)  // the earliest pending action for the name goes first
                if (s->name == step->name && !s->ran) {
                    if (s != step) return;
                    break;
                }
            timer->stop();
            step->ran = true;
            m_taken.insert(w);  // until it hides: one action per showing
            w->installEventFilter(this);
            QObject::connect(w, &QObject::destroyed, this, [this, w] { m_taken.remove(w); });
            step->act(w);
        });
        timer->start();
    }
    // The names of the actions that have not run.
    QStringList Pending() const {
        QStringList names;
        for (const auto& s : m_steps)
            if (!s->ran) names << s->name;
        return names;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) m_taken.remove(watched);
        return false;
    }

private:
    struct Step {
        QString name;
        std::function<void(QWidget*)> act;
        bool ran = false;
    };
    QList<std::shared_ptr<Step>> m_steps;
    QSet<QObject*> m_taken;
};

}  // namespace testsupport
