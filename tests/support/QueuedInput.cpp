#include "QueuedInput.h"

#include <QCoreApplication>
#include <QTest>
#include <chrono>

namespace testsupport {

namespace {
std::atomic<int> g_timestamp{1000};

void Mouse(QWindow* window, QPoint pos, Qt::MouseButtons state, QEvent::Type type) {
    qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), state, Qt::LeftButton, type, Qt::NoModifier,
                        g_timestamp += 1000);
}
}  // namespace

QueuedInput::~QueuedInput() {
    if (!m_thread.joinable()) return;
    while (!m_read) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    m_thread.join();
}

void QueuedInput::Press(QWindow* window, QPoint pos) {
    Mouse(window, pos, Qt::LeftButton, QEvent::MouseButtonPress);
}

void QueuedInput::ReleaseLater(QWindow* window, QPoint pos, std::function<bool()> ready) {
    m_thread = std::thread([this, target = QPointer<QWindow>(window), pos, ready = std::move(ready)] {
        // A ready() that never comes (the test failed before) gives the release all the same, so
        // that nothing hangs.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ready() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_given = true;
        // From a thread other than the user-interface one the platform entry queues the event and
        // returns once the event loop has read it.
        Mouse(target.data(), pos, Qt::NoButton, QEvent::MouseButtonRelease);
        m_read = true;
    });
}

}  // namespace testsupport
