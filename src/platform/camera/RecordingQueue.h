#pragma once
// The disk side of a camera's recording: frames handed to it are written in their order by a
// writer thread of its own, so that neither the camera's stream thread nor the user-interface
// thread ever waits on the disk while holding a lock the other takes. The frames are written a
// few at a time (a batch a fraction of a second long), each flushed to the file as it is written. A slow or stalled disk
// fills the queue; once it holds kQueueSeconds of frames (or kQueueBytes), further frames are
// left out (counted as overrun) until the disk catches up.
//
// Each recording handed over by Start gets a serial number; frames are pushed with the serial
// they were numbered for, so a frame numbered for one recording never lands in the next.
//
// A recording may go on in a new file (Hold, then Start): the frames that come between the two
// are kept and written first into the new file, so the files follow each other without a gap.
// Frames are numbered in the recording's sequence; each file counts them from its own first.
//
// A write that fails (disk full) closes the file on the writer thread, with everything written
// before the failure, and reports through the callback given to the constructor.
#include "platform/camera/AviWriter.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <deque>
#include <functional>
#include <memory>

class QThread;

namespace camera {

class RecordingQueue {
public:
    // Called on the writer thread once a failed write has closed the file.
    using FailureReport = std::function<void()>;
    explicit RecordingQueue(FailureReport onFailure, QString threadName = {});
    ~RecordingQueue();  // closes a recording still open
    RecordingQueue(const RecordingQueue&) = delete;
    RecordingQueue& operator=(const RecordingQueue&) = delete;

    static constexpr int kQueueSeconds = 4;
    static constexpr int kBatchFrames = 6;
    static constexpr int kBatchMs = 250;
    static constexpr qint64 kQueueBytes = 32LL * 1024 * 1024;

    struct Current {
        quint64 serial = 0;  // 0: no recording takes frames
        int width = 0;
        int height = 0;
        int fps = 0;
        bool holding = false;  // between two files: the frames are kept for the next one
        quint64 file = 0;      // the file the frames go to: a new number for each file, the next
                               // one's already while they are kept for it
    };
    // The recording that takes frames now.
    Current Recording() const;

    // Hands an open file over; it takes frames from now on. Waits for a previous recording's
    // frames to reach its file first (that file is closed). While a recording is held for its
    // next file (of the same picture size and rate), this is that file: the frames kept since
    // the hold go into it first and the recording goes on under its serial; otherwise they are
    // dropped and a new recording begins.
    void Start(std::unique_ptr<AviWriter> writer);
    // Stops taking frames, waits until every frame taken is in the file, and hands the file
    // back (still open; null when there is none or a failed write closed it). Ends a hold.
    std::unique_ptr<AviWriter> Take();
    // Ends the file but not the recording: every frame taken so far goes into the file, which
    // is handed back as Take does (null when a failed write closed it; then nothing is held).
    // The frames that follow are kept for the next Start, up to kQueueSeconds of them (or
    // kQueueBytes); a hold that outgrows that is given up (the frames are dropped, and the
    // next Start begins a new recording).
    std::unique_ptr<AviWriter> Hold();

    enum class Push { Queued, Overrun, Closed };
    // Queues a frame of the recording `serial` with its number in the recording's sequence.
    Push Add(quint64 serial, const QByteArray& jpeg, qint64 frameNumber);

    struct Counts {
        qint64 framesRecorded = 0;  // in a file (counted when the write succeeds)
        qint64 framesOverrun = 0;   // left out: the queue was full
        qint64 writeNs = 0;         // wall time spent writing them
    };
    Counts Totals() const;

private:
    struct Pending {
        QByteArray jpeg;
        qint64 number;
    };
    void Run();
    // Writes the frame at the head of the queue; m_lock is held on entry and on return.
    void WriteNext(QMutexLocker<QMutex>& lock);
    // Caller holds m_lock; waits until the writer thread has nothing in hand or queued.
    void WaitIdle();
    // Caller holds m_lock. The writer thread gathers frames into batches for an open file.
    bool Gathering() const { return m_taking && !m_holding; }
    // Caller holds m_lock: the frames kept by a hold are dropped and the hold ends.
    void DropHeld();

    const FailureReport m_onFailure;
    mutable QMutex m_lock;
    QWaitCondition m_work;  // frames queued, or quit
    QWaitCondition m_idle;  // the writer thread finished a frame
    std::unique_ptr<AviWriter> m_writer;
    quint64 m_serial = 0;
    bool m_taking = false;  // frames are taken for m_serial
    Current m_current;     // the size and rate of m_serial's frames
    std::deque<Pending> m_queue;
    qint64 m_queuedBytes = 0;
    qint64 m_fileBase = -1;  // the recording's number of the open file's first frame (-1: none yet)
    quint64 m_files = 0;     // the files handed over so far
    bool m_holding = false;  // between two files of m_serial: frames go to m_held
    std::deque<Pending> m_held;
    qint64 m_heldBytes = 0;
    bool m_busy = false;  // the writer thread has a frame (or the closing of a failed file) in hand
    bool m_quit = false;
    Counts m_counts;
    QThread* m_thread = nullptr;
};

}  // namespace camera
