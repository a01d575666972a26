#include "platform/camera/LiveDecoder.h"

#include "platform/camera/CameraStream.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QVarLengthArray>
#include <atomic>
#include <utility>

namespace camera {

namespace {
// The controls to tell, posted once per tick.
class BatchEvent : public QEvent {
public:
    struct Entry {
        QPointer<QObject> receiver;
        quint64 generation = 0;
    };
    explicit BatchEvent(QList<Entry> entries) : QEvent(Type()), entries(std::move(entries)) {}
    static QEvent::Type Type() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    QList<Entry> entries;
};
}  // namespace

LiveDecoder& LiveDecoder::Instance() {
    // Never deleted: its thread has ended with the last stream, and its events go to the
    // user-interface thread for as long as there is one.
    static LiveDecoder* decoder = new LiveDecoder;
    return *decoder;
}

LiveDecoder::LiveDecoder() {
    if (QCoreApplication* app = QCoreApplication::instance()) moveToThread(app->thread());
    m_pool.setMaxThreadCount(kHelpers);
    m_pool.setObjectName(QStringLiteral("live decode"));
}

// Add and Remove are called on the user-interface thread only, so a thread that Remove ends has
// ended before Add can start the next.
void LiveDecoder::Add(CameraStream* stream) {
    QMutexLocker lock(&m_lock);
    m_streams.append(stream);
    if (m_thread) return;
    m_quit = false;
    m_thread = QThread::create([this] { Run(); });
    m_thread->setObjectName(QStringLiteral("live decode"));
    m_thread->start();
}

void LiveDecoder::Remove(CameraStream* stream) {
    QThread* ending = nullptr;
    {
        QMutexLocker lock(&m_lock);
        m_streams.removeOne(stream);
        if (!m_streams.isEmpty() || !m_thread) return;
        m_quit = true;
        m_wake.wakeAll();
        ending = std::exchange(m_thread, nullptr);
    }
    ending->wait();
    delete ending;
}

void LiveDecoder::Run() {
    QDeadlineTimer next(kTickMs, Qt::PreciseTimer);
    QMutexLocker lock(&m_lock);
    while (!m_quit) {
        if (m_wake.wait(&m_lock, next)) continue;
        Tick();
        // Ticks keep their pace; one that ran late does not make the next ones come in a rush.
        next += kTickMs;
        if (next.hasExpired()) next.setRemainingTime(kTickMs, Qt::PreciseTimer);
    }
}

// Caller holds m_lock: no stream is removed (nor deleted) while the tick uses it.
void LiveDecoder::Tick() {
    const qsizetype n = m_streams.size();
    if (n == 0) return;
    QVarLengthArray<char, 32> tell(n, 0);
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i; (i = next.fetch_add(1)) < n;) tell[i] = m_streams[i]->PaintTick() ? 1 : 0;
    };
    // The helper only when there are pictures to share.
    int due = 0;
    for (const CameraStream* stream : std::as_const(m_streams)) due += stream->DecodeDue() ? 1 : 0;
    const bool helped = due > 1 && m_pool.tryStart(work);
    work();
    if (helped) m_pool.waitForDone();
    QList<BatchEvent::Entry> entries;
    for (qsizetype i = 0; i < n; ++i)
        if (tell[i]) entries.append({m_streams[i]->Receiver(), m_streams[i]->Generation()});
    if (!entries.isEmpty()) QCoreApplication::postEvent(this, new BatchEvent(std::move(entries)));
}

bool LiveDecoder::event(QEvent* event) {
    if (event->type() != BatchEvent::Type()) return QObject::event(event);
    for (const BatchEvent::Entry& e : static_cast<BatchEvent*>(event)->entries) {
        if (!e.receiver) continue;
        StreamEvent frame(StreamEvent::Frame, e.generation);
        QCoreApplication::sendEvent(e.receiver, &frame);
    }
    return true;
}

}  // namespace camera
