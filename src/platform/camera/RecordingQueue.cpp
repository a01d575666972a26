#include "platform/camera/RecordingQueue.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <utility>

namespace camera {

RecordingQueue::RecordingQueue(FailureReport onFailure, QString threadName) : m_onFailure(std::move(onFailure)) {
    m_thread = QThread::create([this] { Run(); });
    m_thread->setObjectName(threadName.isEmpty() ? QStringLiteral("recording") : threadName);
    m_thread->start();
}

RecordingQueue::~RecordingQueue() {
    std::unique_ptr<AviWriter> open = Take();
    if (open) open->Close();
    {
        QMutexLocker lock(&m_lock);
        m_quit = true;
        m_work.wakeAll();
    }
    m_thread->wait();
    delete m_thread;
}

RecordingQueue::Current RecordingQueue::Recording() const {
    QMutexLocker lock(&m_lock);
    if (!m_taking) return {};
    Current current = m_current;
    current.serial = m_serial;
    current.holding = m_holding;
    current.file = m_files + (m_holding ? 1 : 0);
    return current;
}

void RecordingQueue::WaitIdle() {
    while (m_busy || !m_queue.empty()) m_idle.wait(&m_lock);
}

void RecordingQueue::DropHeld() {
    m_held.clear();
    m_heldBytes = 0;
    m_holding = false;
}

void RecordingQueue::Start(std::unique_ptr<AviWriter> writer) {
    std::unique_ptr<AviWriter> previous;
    {
        QMutexLocker lock(&m_lock);
        const bool goesOn = m_taking && m_holding && writer && writer->Width() == m_current.width &&
                            writer->Height() == m_current.height && writer->Fps() == m_current.fps;
        if (!goesOn) {
            m_taking = false;
            DropHeld();
        }
        m_work.wakeAll();
        WaitIdle();
        previous = std::exchange(m_writer, std::move(writer));
        m_fileBase = -1;
        if (m_writer) ++m_files;
        if (goesOn) {
            // Frames kept meanwhile stay with the hold until here: none of them reaches the old file.
            m_queue = std::exchange(m_held, {});
            m_queuedBytes = std::exchange(m_heldBytes, 0);
            m_holding = false;
        } else {
            ++m_serial;
            m_taking = m_writer != nullptr;
            if (m_writer) m_current = {0, m_writer->Width(), m_writer->Height(), m_writer->Fps(), false};
        }
        m_work.wakeAll();  // from waiting for a recording to gathering its frames
    }
    // The previous file, if any, is closed as it goes.
}

std::unique_ptr<AviWriter> RecordingQueue::Take() {
    QMutexLocker lock(&m_lock);
    m_taking = false;
    DropHeld();
    m_work.wakeAll();  // write what is gathered now
    WaitIdle();
    return std::move(m_writer);
}

std::unique_ptr<AviWriter> RecordingQueue::Hold() {
    QMutexLocker lock(&m_lock);
    if (m_taking && m_holding) return nullptr;  // held already: no file is open
    if (m_taking) m_holding = true;             // from now on frames are kept for the next file
    m_work.wakeAll();  // write what is gathered now
    WaitIdle();
    if (!m_writer) {
        // A failed write closed the file meanwhile: that recording has ended.
        m_taking = false;
        DropHeld();
    }
    return std::move(m_writer);
}

RecordingQueue::Push RecordingQueue::Add(quint64 serial, const QByteArray& jpeg, qint64 frameNumber) {
    QMutexLocker lock(&m_lock);
    if (!m_taking || serial != m_serial) return Push::Closed;
    const qint64 limit = static_cast<qint64>(kQueueSeconds) * qMax(1, m_current.fps);
    if (m_holding) {
        if (static_cast<qint64>(m_held.size()) >= limit || m_heldBytes + jpeg.size() > kQueueBytes) {
            // No next file came in time: the recording has ended after all.
            m_taking = false;
            DropHeld();
            return Push::Closed;
        }
        m_held.push_back({jpeg, frameNumber});
        m_heldBytes += jpeg.size();
        return Push::Queued;
    }
    if (static_cast<qint64>(m_queue.size()) >= limit || m_queuedBytes + jpeg.size() > kQueueBytes) {
        ++m_counts.framesOverrun;
        return Push::Overrun;
    }
    m_queue.push_back({jpeg, frameNumber});
    m_queuedBytes += jpeg.size();
    if (static_cast<int>(m_queue.size()) >= kBatchFrames) m_work.wakeOne();
    return Push::Queued;
}

RecordingQueue::Counts RecordingQueue::Totals() const {
    QMutexLocker lock(&m_lock);
    return m_counts;
}

// Frames are written in batches: the thread wakes when kBatchFrames are queued or kBatchMs after
// its last batch, whichever comes first, so that it wakes once per batch rather than once per
// frame. Take and Start wake it at once.
void RecordingQueue::Run() {
    QMutexLocker lock(&m_lock);
    for (;;) {
        while (m_queue.empty() || (Gathering() && static_cast<int>(m_queue.size()) < kBatchFrames)) {
            if (m_quit && m_queue.empty()) return;
            if (!Gathering()) {
                m_work.wait(&m_lock);
                continue;
            }
            if (!m_work.wait(&m_lock, QDeadlineTimer(kBatchMs)) && !m_queue.empty()) break;
        }
        while (!m_queue.empty()) WriteNext(lock);
    }
}

void RecordingQueue::WriteNext(QMutexLocker<QMutex>& lock) {
    Pending frame = std::move(m_queue.front());
    m_queue.pop_front();
    m_queuedBytes -= frame.jpeg.size();
    if (m_fileBase < 0) m_fileBase = frame.number;
    const qint64 number = frame.number - m_fileBase;
    m_busy = true;
    // The writer stays ours while busy: Start and Take wait for the frame in hand.
    AviWriter* writer = m_writer.get();
    lock.unlock();
    QElapsedTimer spent;
    spent.start();
    const bool written = writer->Write(frame.jpeg, number);
    const qint64 ns = spent.nsecsElapsed();
    lock.relock();
    if (written) {
        // Counted before the frame counts as done, so that a Take followed by Totals sees it.
        ++m_counts.framesRecorded;
        m_counts.writeNs += ns;
    } else {
        // The file holds every frame before this one: close it with them, drop the rest.
        m_taking = false;
        m_queue.clear();
        m_queuedBytes = 0;
        DropHeld();
        std::unique_ptr<AviWriter> failed = std::move(m_writer);
        lock.unlock();
        failed->Close();
        failed.reset();
        if (m_onFailure) m_onFailure();
        lock.relock();
    }
    m_busy = false;
    m_idle.wakeAll();
}

}  // namespace camera
