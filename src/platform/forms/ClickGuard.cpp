#include "platform/forms/ClickGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <optional>

namespace forms {
namespace {

const char* const kEnabledAt = "_forms_enabledAt";  // window-system ms at which a widget was enabled again
constexpr qint64 kClockJumpMs = 60000;              // a stamp this far off the learnt clock: the clock restarted
constexpr qint64 kLongestHoldMs = 600000;           // input older than this is never judged

std::function<quint64()> g_clock;
quint64 g_serial = 0;

qint64 Monotonic() {
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    return timer.elapsed();
}

// The platforms whose input stamps follow no running clock.
bool MadeUpStamps() {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

class ClickGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        switch (e->type()) {
        case QEvent::EnabledChange: NoteEnabled(receiver); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: return e->spontaneous() && Mouse(receiver, static_cast<QMouseEvent*>(e));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return e->spontaneous() && Key(receiver, static_cast<QKeyEvent*>(e));
        default: break;
        }
        return false;
    }

private:
    // Now, in the window system's clock.
    std::optional<qint64> Now() const {
        if (g_clock) return static_cast<qint64>(g_clock());
        if (!m_offset) return std::nullopt;
        return Monotonic() - *m_offset;
    }

    // The clock is learnt from the stamps: input is read at the earliest when it is given, so the
    // smallest gap between reading and stamp is the clocks' difference.
    void Learn(const QInputEvent* e) {
        if (g_clock || e->timestamp() == 0 || MadeUpStamps()) return;
        const qint64 gap = Monotonic() - static_cast<qint64>(e->timestamp());
        if (!m_offset || gap < *m_offset || gap > *m_offset + kClockJumpMs) m_offset = gap;
    }

    void NoteEnabled(QObject* receiver) {
        auto* w = qobject_cast<QWidget*>(receiver);
        if (!w || !w->isEnabled()) return;
        if (const std::optional<qint64> now = Now()) w->setProperty(kEnabledAt, *now);
    }

    // Given before w was last enabled again, that is while it was greyed.
    static bool GivenWhileGreyed(const QWidget* w, const QInputEvent* e) {
        const QVariant at = w ? w->property(kEnabledAt) : QVariant();
        if (!at.isValid() || e->timestamp() == 0) return false;
        const qint64 age = at.toLongLong() - static_cast<qint64>(e->timestamp());
        return age > 0 && age <= kLongestHoldMs;
    }

    bool Mouse(QObject* receiver, QMouseEvent* e) {
        auto* w = qobject_cast<QWidget*>(receiver);
        if (!w) return false;
        if (e->type() == QEvent::MouseButtonRelease) {
            // The release of a dropped press goes with it; any other release is delivered.
            if (!(m_droppedButtons & e->button())) return false;
            m_droppedButtons &= ~e->button();
            return true;
        }
        ++g_serial;  // a press travels up to the parents: counted more than once, which does no harm
        Learn(e);
        if (!GivenWhileGreyed(w, e)) return false;
        m_droppedButtons |= e->button();
        return true;
    }

    // The button a key given to w would press: Space on a button, Return or Enter on the
    // dialog's default button (or the focused push button that stands in for it).
    static QWidget* ActivatedBy(QWidget* w, int key) {
        if (key == Qt::Key_Space || key == Qt::Key_Select) return qobject_cast<QAbstractButton*>(w);
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return nullptr;
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->autoDefault()) return b;
        if (!qobject_cast<QDialog*>(w->window())) return nullptr;
        for (QPushButton* b : w->window()->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible()) return b;
        return nullptr;
    }

    bool Key(QObject* receiver, QKeyEvent* e) {
        auto* w = qobject_cast<QWidget*>(receiver);
        if (!w) return false;
        const int key = e->key();
        if (e->type() == QEvent::KeyRelease) {
            if (!m_droppedKeys.contains(key)) return false;
            if (!e->isAutoRepeat()) m_droppedKeys.remove(key);
            return true;
        }
        ++g_serial;
        Learn(e);
        if (m_droppedKeys.contains(key)) return true;  // the auto-repeat of a dropped key
        if (!GivenWhileGreyed(ActivatedBy(w, key), e)) return false;
        m_droppedKeys.insert(key);
        return true;
    }

    std::optional<qint64> m_offset;  // monotonic ms minus window-system ms
    Qt::MouseButtons m_droppedButtons;
    QSet<int> m_droppedKeys;
};

}  // namespace

void InstallClickGuard() {
    static ClickGuard* guard = nullptr;
    if (guard || !QCoreApplication::instance()) return;
    guard = new ClickGuard(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
}

void SetWindowSystemClock(std::function<quint64()> clock) { g_clock = std::move(clock); }

quint64 InputSerial() { return g_serial; }

}  // namespace forms
