#pragma once
// Input that reaches the window system while the user-interface thread is busy (inside a fixed
// wait, say). Helper threads hand it in through the platform's input entry, as the window system's
// reader does; it waits in the window system's queue until the user-interface thread's event loop
// reads it. Every event carries a stamp of Clock(), the window system's clock of these tests.
#include <QPoint>
#include <QPointer>
#include <QWindow>
#include <atomic>
#include <functional>
#include <list>
#include <thread>

namespace testsupport {

class QueuedInput {
public:
    // The script's times count from here.
    QueuedInput();
    // Runs the event loop until everything handed in has been read, then ends the helper threads.
    ~QueuedInput();
    QueuedInput(const QueuedInput&) = delete;
    QueuedInput& operator=(const QueuedInput&) = delete;

    // The clock of the stamps, in ms; forms::SetWindowSystemClock takes it for the click filter.
    static quint64 Clock();
    // From now on the clock counts in 32 bits, as a window system's does, and wraps to 0 in ms
    // milliseconds; ClearWrap puts it back.
    static void WrapIn(int ms);
    static void ClearWrap();

    // A left button press on window at pos, handled at once (from the user-interface thread).
    static void Press(QWindow* window, QPoint pos);
    // From the helper thread, once ready() is true (polled every millisecond, for at most 10 s): the left button
    // let go over window at pos. The helper thread stays until the event loop has read it.
    void ReleaseLater(QWindow* window, QPoint pos, std::function<bool()> ready = [] { return true; });
    // The release was handed in (it may still wait in the queue).
    bool Given() const { return m_given; }

    // Queued without waiting for the event loop, as the window system queues input while the
    // program is busy: a click (the press at ms after the script began, the release 30 ms later)
    // on window at pos, or a key pressed at ms and let go 30 ms later, typed into window.
    void ClickAt(int ms, QWindow* window, QPoint pos);
    void KeyAt(int ms, QWindow* window, int key);
    // A key pressed and let go, queued now with an earlier stamp: on a desktop a key typed before
    // a window showed goes to it when it is the focus window by the time the key is read.
    static void KeyStamped(QWindow* window, int key, quint64 stamp);
    // Only the press of a key, whose release never comes (the focus moved while it was held).
    void KeyPressAt(int ms, QWindow* window, int key);
    // The window manager's close box of window clicked at ms.
    void CloseAt(int ms, QWindow* window);
    // Everything scripted so far has been handed in (ClickAt, KeyAt) or read (ReleaseLater).
    bool AllGiven() const { return m_read == m_scripted; }

private:
    void At(int ms, std::function<void()> give);

    std::list<std::thread> m_threads;
    qint64 m_start;
    std::atomic<bool> m_given{false};
    std::atomic<int> m_read{0};
    std::atomic<int> m_scripted{0};
};

}  // namespace testsupport
