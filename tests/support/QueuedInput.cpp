#include "QueuedInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointingDevice>
#include <QTest>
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

void QueueKey(QWindow* window, QEvent::Type type, int key) {
    const QString text = key == Qt::Key_Escape ? QString(QChar(0x1b)) : key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QueuedInput::Clock(), type, key, Qt::NoModifier, text, false, 1);
}

void Mouse(QWindow* window, QPoint pos, Qt::MouseButtons state, QEvent::Type type) {
    qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), state, Qt::LeftButton, type, Qt::NoModifier,
                        static_cast<int>(QueuedInput::Clock()));
}
}  // namespace

quint64 QueuedInput::Clock() {
    static QElapsedTimer timer;
    static std::once_flag started;
    std::call_once(started, [] { timer.start(); });
    return 100000 + static_cast<quint64>(timer.elapsed());  // never 0, which means "no stamp"
}

// The platform makes its pointing device at the first mouse event, as a child of the application:
// made first on a helper thread it could not be the application's child and would never be freed.
QueuedInput::QueuedInput() : m_start(static_cast<qint64>(Clock())) { QPointingDevice::primaryPointingDevice(); }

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
        while (static_cast<qint64>(Clock()) < m_start + ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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

void QueuedInput::CloseAt(int ms, QWindow* window) {
    const QPointer<QWindow> target(window);
    At(ms, [target] { QWindowSystemInterface::handleCloseEvent<Queued>(target.data()); });
}

}  // namespace testsupport
