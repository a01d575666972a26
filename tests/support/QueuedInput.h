#pragma once
// Mouse input that reaches the window system while the user-interface thread is busy (inside a
// fixed wait, say). A helper thread hands it in through the platform's input entry, as the window
// system's reader does; it waits in the window system's queue until the user-interface thread's
// event loop reads it.
#include <QPoint>
#include <QPointer>
#include <QWindow>
#include <atomic>
#include <functional>
#include <thread>

namespace testsupport {

class QueuedInput {
public:
    QueuedInput() = default;
    // Runs the event loop until everything handed in has been read, then ends the helper thread.
    ~QueuedInput();
    QueuedInput(const QueuedInput&) = delete;
    QueuedInput& operator=(const QueuedInput&) = delete;

    // A left button press on window at pos, handled at once (from the user-interface thread).
    static void Press(QWindow* window, QPoint pos);
    // From the helper thread, once ready() is true (polled every millisecond, for at most 10 s): the left button
    // let go over window at pos. The helper thread stays until the event loop has read it.
    void ReleaseLater(QWindow* window, QPoint pos, std::function<bool()> ready = [] { return true; });
    // The release was handed in (it may still wait in the queue).
    bool Given() const { return m_given; }

private:
    std::thread m_thread;
    std::atomic<bool> m_given{false};
    std::atomic<bool> m_read{false};
};

}  // namespace testsupport
