#include "platform/forms/ClickGuard.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <QSet>
#include <deque>
#include <optional>
#include <unordered_map>

#include "platform/forms/WindowClock.h"

namespace forms {
namespace {

constexpr qint64 kLongestHoldMs = 600000;  // input held longer than this is never judged
constexpr size_t kKeptSpells = 4;          // greyed spells remembered per control
constexpr size_t kRecentInputs = 64;       // window-level input remembered to match its deliveries

std::function<quint64()> g_clock;
std::optional<qint64> g_testNow;  // g_clock's readings, counted on past its wrap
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

// A point in the operator's time. An input has its place in the order the window system handed
// input over and its stamp on the window system's clock (none while that clock is not known). A
// change to a control made while an input was handled, with no wait since that handling began,
// has that input's; any other change has the clock's time alone (order 0). Neither: not known (a
// greying taken as long past, an enabling as unknown).
struct Moment {
    quint64 order = 0;
    std::optional<qint64> at;
};
using Input = Moment;

// Input x was given after the moment m.
bool GivenAfter(const Input& x, const Moment& m) {
    if (m.order) return x.order > m.order;
    if (m.at && x.at) return *x.at >= *m.at;
    return !m.at;  // a greying of unknown time is long past
}

// Input x was given before the moment m.
bool GivenBefore(const Input& x, const Moment& m) {
    if (m.order) return x.order <= m.order;
    if (m.at && x.at) return *x.at < *m.at && *m.at - *x.at <= kLongestHoldMs;
    return false;
}

struct Spell {
    Moment greyed;
    Moment enabled;
};

// A control's greyed spells as the operator saw them. A message box counts as greyed from its
// showing until its window is on the screen, though Qt takes input for it meanwhile.
struct ControlState {
    std::optional<Moment> greyedSince;
    std::deque<Spell> spells;  // the last few greyed spells, oldest first

    void Grey(const Moment& at) {
        if (!greyedSince) greyedSince = at;
    }
    // A control never seen greyed was made so: greyed since long ago.
    void Enable(const Moment& at) {
        spells.push_back({greyedSince.value_or(Moment{}), at});
        greyedSince.reset();
        if (spells.size() > kKeptSpells) spells.pop_front();
    }
};

class ClickGuard : public QObject {
public:
    explicit ClickGuard(QObject* parent) : QObject(parent) {
        // Once the event loop has nothing left to do, the input it handled is over: later changes
        // date from the clock.
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &ClickGuard::EndHandling);
    }

    // The input being handled is over, or a wait ran inside its handling: later changes date from
    // the clock.
    void EndHandling() { m_dateFrom.reset(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        switch (e->type()) {
        case QEvent::EnabledChange: NoteEnabledChange(receiver); break;
        case QEvent::Show: NoteShown(receiver); break;
        case QEvent::Expose: NoteExposed(receiver); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return Given(receiver, static_cast<QInputEvent*>(e));
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::SockAct:
            // The event loop has gone on to its timers and queued work: the input's handling is
            // over, or a nested loop runs inside it.
            EndHandling();
            break;
        default:
            if (e->type() >= QEvent::User) EndHandling();  // a posted notification, likewise
            break;
        }
        return false;
    }

private:
    // Input as the window system hands it to a window is noted; as it reaches a control, it is
    // judged (true: dropped).
    bool Given(QObject* receiver, QInputEvent* e) {
        if (receiver->isWindowType()) {
            if (e->spontaneous()) NoteGiven(e);
            return false;
        }
        if (!FromOperator(e)) return false;
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            return Key(receiver, static_cast<QKeyEvent*>(e));
        return Mouse(receiver, static_cast<QMouseEvent*>(e));
    }

    // Now, in the window system's clock.
    std::optional<qint64> Now() {
        if (g_clock) {
            const quint64 reading = g_clock();
            g_testNow = g_testNow ? WindowClock::Unwrap(*g_testNow, reading) : static_cast<qint64>(reading);
            return g_testNow;
        }
        if (!m_clock.Known()) return std::nullopt;
        return m_clock.Now(Monotonic());
    }

    std::optional<qint64> PlaceOf(quint64 stamp) {
        const std::optional<qint64> now = Now();
        if (!now || stamp == 0) return std::nullopt;
        return WindowClock::Unwrap(*now, stamp);
    }

    Moment ChangeMoment() { return m_dateFrom ? *m_dateFrom : Moment{0, Now()}; }

    // Input as the window system hands it to a window, before it reaches any control: its place in
    // the order, and from here on the changes its handling makes date from it.
    void NoteGiven(const QInputEvent* e) {
        if (!g_clock && !MadeUpStamps()) m_clock.Learn(Monotonic(), e->timestamp());
        // A double-click is the second press itself, already counted.
        if (e->type() == QEvent::MouseButtonDblClick) return;
        const Input given{++m_order, PlaceOf(e->timestamp())};
        m_recent.push_back({e->type(), e->timestamp(), given});
        if (m_recent.size() > kRecentInputs) m_recent.pop_front();
        m_dateFrom = given;
    }

    // Input the operator gave: as the window system delivered it, or passed on to a parent by the
    // control that did not take it (which Qt does as an event of the program's own).
    bool FromOperator(const QInputEvent* e) const { return e->spontaneous() || Recorded(e); }

    static QEvent::Type RecordedType(const QInputEvent* e) {
        return e->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : e->type();
    }

    const Input* Recorded(const QInputEvent* e) const {
        if (e->timestamp() == 0) return nullptr;
        const QEvent::Type type = RecordedType(e);
        for (auto it = m_recent.crbegin(); it != m_recent.crend(); ++it)
            if (it->type == type && it->stamp == e->timestamp()) return &it->input;
        return nullptr;
    }

    // The input a control receives: the one the window was given with the same stamp, or, for
    // input handed straight to a control, a new one.
    Input InputOf(const QInputEvent* e) {
        if (const Input* recorded = Recorded(e)) return *recorded;
        return {++m_order, PlaceOf(e->timestamp())};
    }

    ControlState& StateOf(QObject* control) {
        auto [it, added] = m_controls.try_emplace(control);
        if (added) connect(control, &QObject::destroyed, this, [this, control] { m_controls.erase(control); });
        return it->second;
    }

    void NoteEnabledChange(QObject* receiver) {
        auto* w = qobject_cast<QWidget*>(receiver);
        if (!w) return;
        ControlState& state = StateOf(w);
        if (w->isEnabled()) state.Enable(ChangeMoment());
        else state.Grey(ChangeMoment());
    }

    // Input is judged where its stamps follow a running clock.
    static bool Judging() { return g_clock || !MadeUpStamps(); }

    void NoteShown(QObject* receiver) {
        auto* box = qobject_cast<QMessageBox*>(receiver);
        if (!box || !Judging()) return;
        StateOf(box).Grey(Moment{});
        if (!m_awaitingExpose.contains(box)) m_awaitingExpose.append(box);
    }

    // A box is seen once its window is on the screen, which the window system says after it
    // handled the input given before; that moment is the clock's, never an input's.
    void NoteExposed(QObject* receiver) {
        auto* window = qobject_cast<QWindow*>(receiver);
        if (!window || !window->isExposed()) return;
        for (auto it = m_awaitingExpose.begin(); it != m_awaitingExpose.end();) {
            QWidget* box = *it;
            if (!box || box->windowHandle() != window) {
                it = box ? std::next(it) : m_awaitingExpose.erase(it);
                continue;
            }
            StateOf(box).Enable(Moment{0, Now()});
            it = m_awaitingExpose.erase(it);
        }
    }

    // Given while control was greyed, as the operator saw it. A spell still open counts only for a
    // control Qt takes input for (a message box not yet on the screen): Qt's own rule holds for
    // one that is disabled.
    bool GivenWhileGreyed(QWidget* control, const Input& x) {
        if (!control) return false;
        const auto it = m_controls.find(control);
        if (it == m_controls.end()) return false;
        const ControlState& state = it->second;
        if (state.greyedSince && control->isEnabled() && GivenAfter(x, *state.greyedSince)) return true;
        for (const Spell& spell : state.spells)
            if (GivenAfter(x, spell.greyed) && GivenBefore(x, spell.enabled)) return true;
        return false;
    }

    // Input given to w is judged against the control it would press and against the message box
    // it is in: a question is never answered unseen.
    bool Dropped(QWidget* target, QWidget* w, const Input& x) {
        return GivenWhileGreyed(target, x) || GivenWhileGreyed(qobject_cast<QMessageBox*>(w->window()), x);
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
        m_droppedButtons &= ~e->button();  // a new press: a dropped one's release did not come
        const Input x = InputOf(e);
        if (!Dropped(w, w, x)) return false;
        m_droppedButtons |= e->button();
        return true;
    }

    // The button a key given to w would press: Space on a button, Return or Enter on a push
    // button that takes it, or on the dialog itself once no control before it took the key.
    static QWidget* ActivatedBy(QWidget* w, int key) {
        if (key == Qt::Key_Space || key == Qt::Key_Select) return qobject_cast<QAbstractButton*>(w);
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return nullptr;
        if (auto* b = qobject_cast<QPushButton*>(w)) return b->autoDefault() || b->isDefault() ? b : nullptr;
        if (!qobject_cast<QDialog*>(w)) return nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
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
        if (e->isAutoRepeat() && m_droppedKeys.contains(key)) return true;  // the key held down
        m_droppedKeys.remove(key);  // a new press: a dropped one's release did not come
        const Input x = InputOf(e);
        if (!Dropped(ActivatedBy(w, key), w, x)) return false;
        m_droppedKeys.insert(key);
        return true;
    }

    struct Recent {
        QEvent::Type type;
        quint64 stamp;
        Input input;
    };

    WindowClock m_clock;
    quint64 m_order = 0;
    std::optional<Input> m_dateFrom;  // the input whose handling changes date from
    std::deque<Recent> m_recent;
    std::unordered_map<const QObject*, ControlState> m_controls;
    QList<QPointer<QWidget>> m_awaitingExpose;
    Qt::MouseButtons m_droppedButtons;
    QSet<int> m_droppedKeys;
};

ClickGuard* g_guard = nullptr;

}  // namespace

void InstallClickGuard() {
    if (g_guard || !QCoreApplication::instance()) return;
    g_guard = new ClickGuard(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(g_guard);
}

void SetWindowSystemClock(std::function<quint64()> clock) {
    g_clock = std::move(clock);
    g_testNow.reset();
}

quint64 InputSerial() { return g_serial; }

void NoteWaitRan() {
    if (g_guard) g_guard->EndHandling();
}

}  // namespace forms
