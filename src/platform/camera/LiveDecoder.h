#pragma once
// Decodes the live pictures of every connected camera control on one paint tick, in a small pool
// of threads of its own, and hands the user-interface thread one event per tick for all the
// controls that have something new, instead of each camera's thread waking the user interface
// for each of its frames.
//
// On each tick every registered stream is asked once (CameraStream::PaintTick): it decodes its
// newest frame when that waits for a pane that can show it and has painted the picture before
// it. The controls whose stream took a frame or made a picture since the previous tick then get
// a StreamEvent::Frame each, sent one after the other while the one batched event is handled on
// the user-interface thread, so their repaints go into the same paint cycle.
//
// The ticking thread runs while at least one stream is registered.
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QWaitCondition>

class QThread;

namespace camera {

class CameraStream;

class LiveDecoder : public QObject {
    Q_OBJECT
public:
    // Made on first use, on the thread of the first caller: the user-interface thread.
    static LiveDecoder& Instance();

    // A stream takes part from the next tick on.
    void Add(CameraStream* stream);
    // The stream is left out of the ticks; waits for a tick that is using it.
    void Remove(CameraStream* stream);

    // Four times the cameras' fastest rate: every frame of a camera is seen by a tick, and a
    // frame that waited for its pane's paint is decoded soon after it. A tick with nothing new
    // costs a wake-up of this thread only.
    static constexpr int kTickMs = 8;
    // Threads that decode besides the ticking one.
    static constexpr int kHelpers = 1;

protected:
    bool event(QEvent* event) override;

private:
    LiveDecoder();
    void Run();
    void Tick();

    QMutex m_lock;  // guards m_streams and m_quit; held through a tick
    QWaitCondition m_wake;
    QList<CameraStream*> m_streams;
    bool m_quit = false;
    QThread* m_thread = nullptr;  // the ticking thread, while there are streams
    QThreadPool m_pool;
};

}  // namespace camera
