#include "QueuedInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointingDevice>
#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>

// The platform's input entry that queues an event and returns at once, as the window system's
// reader hands input over; the entry of the test library waits for the event loop instead, and
// its flush would let an event loop that holds back input deliver it. Declared here as the
// library exports it.
class QWindowSystemInterface {
public:
    struct AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleMouseEvent(QWindow* window, ulong timestamp, const QPointF& local, const QPointF& global,
                                 Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                 Qt::KeyboardModifiers mods, Qt::MouseEventSource source);
    template <typename Delivery>
    static bool handleKeyEvent(QWindow* window, ulong timestamp, QEvent::Type type, int key,
                               Qt::KeyboardModifiers mods, const QString& text, bool autorep, ushort count);
    template <typename Delivery>
    static bool handleCloseEvent(QWindow* window);
};

namespace testsupport {

namespace {
using Queued = QWindowSystemInterface::AsynchronousDelivery;

void QueueMouse(QWindow* window, QPoint pos, Qt::MouseButtons state, QEvent::Type type) {
    QWindowSystemInterface::handleMouseEvent<Queued>(window, QueuedInput::Clock(), pos, window->mapToGlobal(pos), state,
                                                     Qt::LeftButton, type, Qt::NoModifier, Qt::MouseEventNotSynthesized);
}

QString TextOf(int key) {
    if (key == Qt::Key_Escape) return QString(QChar(0x1b));
    if (key == Qt::Key_Return) return QStringLiteral("\r");
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar('a' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar('0' + (key - Qt::Key_0)));
    return QString();
}

void QueueKey(QWindow* window, QEvent::Type type, int key, quint64 stamp = QueuedInput::Clock()) {
    const QString text = TextOf(key);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, stamp, type, key, Qt::NoModifier, text, false, 1);
}

void Mouse(QWindow* window, QPoint pos, Qt::MouseButtons state, QEvent::Type type) {
    qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), state, Qt::LeftButton, type, Qt::NoModifier,
                        static_cast<int>(QueuedInput::Clock()));
}
}  // namespace

namespace {
std::atomic<bool> g_wraps{false};
std::atomic<qint64> g_shift{0};

qint64 Elapsed() {
    static QElapsedTimer timer;
    static std::once_flag started;
    std::call_once(started, [] { timer.start(); });
    return timer.elapsed();
}
}  // namespace

quint64 QueuedInput::Clock() {
    const quint64 ms = static_cast<quint64>(100000 + Elapsed() + g_shift);
    if (!g_wraps) return ms;
    const quint64 wrapped = ms & 0xffffffffu;
    return wrapped == 0 ? 1 : wrapped;  // never 0, which means "no stamp"
}

void QueuedInput::WrapIn(int ms) {
    g_shift = (qint64(1) << 32) - 100000 - Elapsed() - ms;
    g_wraps = true;
}

void QueuedInput::ClearWrap() {
    g_wraps = false;
    g_shift = 0;
}

// The platform makes its pointing device and keyboard at the first event of each, as a child of the application:
// made first on a helper thread it could not be the application's child and would never be freed.
QueuedInput::QueuedInput() : m_start(Elapsed()) {
    QPointingDevice::primaryPointingDevice();
    QInputDevice::primaryKeyboard();
}

QueuedInput::~QueuedInput() {
    while (m_read < m_scripted) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();  // what was queued last
    for (std::thread& t : m_threads) t.join();
}

void QueuedInput::Press(QWindow* window, QPoint pos) {
    Mouse(window, pos, Qt::LeftButton, QEvent::MouseButtonPress);
}

void QueuedInput::ReleaseLater(QWindow* window, QPoint pos, std::function<bool()> ready) {
    ++m_scripted;
    m_threads.emplace_back([this, target = QPointer<QWindow>(window), pos, ready = std::move(ready)] {
        // A ready() that never comes (the test failed before) gives the release all the same, so
        // that nothing hangs.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ready() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_given = true;
        // From a thread other than the user-interface one the platform entry queues the event and
        // returns once the event loop has read it.
        Mouse(target.data(), pos, Qt::NoButton, QEvent::MouseButtonRelease);
        ++m_read;
    });
}

// The events are queued at their times from one helper thread; the event loop reads them
// whenever it runs.
void QueuedInput::At(int ms, std::function<void()> give) {
    ++m_scripted;
    m_threads.emplace_back([this, ms, give = std::move(give)] {
        while (Elapsed() < m_start + ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        give();
        ++m_read;
    });
}

void QueuedInput::ClickAt(int ms, QWindow* window, QPoint pos) {
    const QPointer<QWindow> target(window);
    At(ms, [target, pos] {
        QueueMouse(target.data(), pos, Qt::LeftButton, QEvent::MouseButtonPress);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        QueueMouse(target.data(), pos, Qt::NoButton, QEvent::MouseButtonRelease);
    });
}

void QueuedInput::KeyAt(int ms, QWindow* window, int key) {
    const QPointer<QWindow> target(window);
    At(ms, [target, key] {
        QueueKey(target.data(), QEvent::KeyPress, key);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        QueueKey(target.data(), QEvent::KeyRelease, key);
    });
}

void QueuedInput::KeyStamped(QWindow* window, int key, quint64 stamp) {
    QueueKey(window, QEvent::KeyPress, key, stamp);
    QueueKey(window, QEvent::KeyRelease, key, stamp + 30);
}

void QueuedInput::KeyPressAt(int ms, QWindow* window, int key) {
    const QPointer<QWindow> target(window);
    At(ms, [target, key] { QueueKey(target.data(), QEvent::KeyPress, key); });
}

void QueuedInput::CloseAt(int ms, QWindow* window) {
    const QPointer<QWindow> target(window);
    At(ms, [target] { QWindowSystemInterface::handleCloseEvent<Queued>(target.data()); });
}

}  // namespace testsupport
