#include "platform/camera/CameraStream.h"

#include "platform/camera/LiveDecoder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <ctime>
#include <utility>

namespace camera {

namespace {
qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
}  // namespace

QEvent::Type StreamEvent::Type() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

CameraStream::CameraStream(QObject* receiver, quint64 generation, const StreamSettings& settings)
    : m_receiver(receiver),
      m_generation(generation),
      m_settings(settings),
      m_recorder([this] { Post(StreamEvent::Recording, kRecWriteFailed); },
                 QStringLiteral("recording %1").arg(settings.picture.name)),
      m_motionSerial(settings.motionSerial) {
    LiveDecoder::Instance().Add(this);
}

CameraStream::~CameraStream() { LiveDecoder::Instance().Remove(this); }

void CameraStream::SetSettings(const StreamSettings& settings) {
    QMutexLocker lock(&m_lock);
    m_settings = settings;
}

// The stream's own state of a recording is reset by its thread when it sees a new serial.
void CameraStream::StartRecording(std::unique_ptr<AviWriter> writer) { m_recorder.Start(std::move(writer)); }

std::unique_ptr<AviWriter> CameraStream::TakeRecording() { return m_recorder.Take(); }

std::unique_ptr<AviWriter> CameraStream::HoldRecording() { return m_recorder.Hold(); }

StreamFrame CameraStream::Latest() const {
    QMutexLocker lock(&m_lock);
    return m_latest;
}

StreamStats CameraStream::Stats() const {
    StreamStats stats;
    {
        QMutexLocker lock(&m_lock);
        stats = m_stats;
    }
    const RecordingQueue::Counts rec = m_recorder.Totals();
    stats.framesRecorded = rec.framesRecorded;
    stats.framesOverrun = rec.framesOverrun;
    stats.recordNs += rec.writeNs;
    return stats;
}

void CameraStream::Start() {
    m_clock.start();
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CameraStream::OnTimer);
    OnTimer();
}

// The thread wakes once per frame, when the camera sends the next one.
void CameraStream::OnTimer() {
    Tick();
    if (!m_timer || m_fps <= 0) return;
    const qint64 dueMs = m_baseMs + ((m_lastFrame + 1 - m_baseFrame) * 1000 + m_fps - 1) / m_fps;
    m_timer->start(static_cast<int>(qBound<qint64>(qint64{0}, dueMs - m_clock.elapsed(), qint64{1000})));
}

void CameraStream::Stop() {
    delete m_timer;
    m_timer = nullptr;
}

void CameraStream::Post(StreamEvent::Kind kind, int code, const QByteArray& jpeg) {
    if (m_receiver) QCoreApplication::postEvent(m_receiver, new StreamEvent(kind, m_generation, code, jpeg));
}

// The camera makes frame n at n / fps seconds. A tick that comes late takes the frames that
// came meanwhile, up to what the connection buffers (kBufferedFrames); older ones are lost.
void CameraStream::Tick() {
    if (!m_timer) return;
    StreamSettings s;
    {
        QMutexLocker lock(&m_lock);
        s = m_settings;
    }
    const qint64 now = m_clock.elapsed();
    const int fps = s.picture.Fps();
    if (fps != m_fps) {
        m_fps = fps;
        m_baseMs = now;
        m_baseFrame = m_lastFrame + 1;
    }
    const qint64 number = m_baseFrame + (now - m_baseMs) * fps / 1000;
    if (number <= m_lastFrame) return;
    // Frames that came while the thread was busy wait in the connection's buffer; what does not
    // fit in it is lost.
    qint64 first = m_lastFrame + 1;
    const qint64 lost = qMax<qint64>(0, number - first + 1 - kBufferedFrames);
    first += lost;
    m_lastFrame = number;
    for (qint64 n = first; n <= number; ++n) {
        const qint64 frameMs = m_baseMs + (n - m_baseFrame) * 1000 / fps;
        const bool made = Produce(s, n, n == first ? lost : 0, frameMs, n == number);
        // A frame's counts go in together, so that a reader never sees it half counted.
        QMutexLocker lock(&m_lock);
        m_stats.framesDue += n == first ? lost + 1 : 1;
        m_stats.framesMade += made ? 1 : 0;
        m_stats.recordNs += std::exchange(m_recordNsNow, 0);
        m_stats.makeNs += std::exchange(m_makeNsNow, 0);
    }
}

bool CameraStream::Produce(const StreamSettings& s, qint64 number, qint64 lost, qint64 now, bool newest) {
    if (!s.online) {
        Interrupt(Break::Lost);
        return false;
    }
    if (s.stalled) {
        if (now - m_lastPictureMs >= s.stallMs) Interrupt(Break::Stalled);
        return false;
    }
    Resume();

    // A real camera sends its frames ready-made: the time the simulation spends on them (reading
    // the device's clock, scheduling its motion, drawing and encoding the picture) is counted
    // apart, so that benchmarks can leave it out of the program's own cost.
    const qint64 makeStart = threadCpuNs();
    const QDateTime clock = QDateTime::currentDateTime().addMSecs(s.clockOffsetMs);
    if (s.motionSerial != m_motionSerial) {
        m_motionSerial = s.motionSerial;
        m_maker.StartCrossing(s.motionSize, now);
    }
    if (s.motionScheduleSecs > 0) {
        const qint64 slot = clock.toSecsSinceEpoch() / s.motionScheduleSecs;
        if (m_scheduleSlot >= 0 && slot != m_scheduleSlot && !m_maker.Crossing(now)) m_maker.StartCrossing(40, now);
        m_scheduleSlot = slot;
    }
    const QByteArray jpeg = m_maker.MakeFrame(s.picture, now, clock);
    m_makeNsNow = threadCpuNs() - makeStart;
    if (jpeg.isEmpty()) return false;
    m_lastPictureMs = now;
    Record(jpeg, number, lost, s, now);
    DetectMotion(jpeg, s, now);
    if (newest) Publish(jpeg);  // a pane shows only the newest of frames taken together
    return true;
}

// The camera went away while recording: close the file now, report, and remember to ask for
// a new recording when it is back. A recording held between two files has no file to close, but
// it is cut off all the same: the frames kept for its next file are given up, and it is told as
// one cut off inside a file, so that it is started again once the camera is back.
void CameraStream::Interrupt(Break why) {
    const RecordingQueue::Current rec = m_recorder.Recording();
    if (m_break != Break::None || !rec.serial) return;
    const int code = why == Break::Lost ? kRecConnectionLost : kRecPictureStalled;
    if (CloseRecording(code)) {
        m_break = why;
    } else if (rec.holding) {
        Post(StreamEvent::Recording, code);
        m_break = why;
    }
}

void CameraStream::Resume() {
    if (m_break == Break::None) return;
    Post(StreamEvent::Recording, m_break == Break::Lost ? kRecReconnected : kRecPictureBack);
    m_break = Break::None;
}

// Closes the file on the stream's thread once its queued frames are in, then reports: the code
// follows every frame of the file, and comes before any code the stream posts afterwards.
bool CameraStream::CloseRecording(int code) {
    std::unique_ptr<AviWriter> writer = TakeRecording();
    if (!writer) return false;
    writer->Close();
    Post(StreamEvent::Recording, code);
    return true;
}

void CameraStream::ResetRecordingState(quint64 serial) {
    m_recordSerial = serial;
    m_recordBase = -1;
    m_budget = 0;
    m_budgetMs = -1;
}

// Numbers the frame in the recording's sequence, applies the bandwidth cap and queues it for
// the writer thread; the disk is never touched here.
void CameraStream::Record(const QByteArray& jpeg, qint64 number, qint64 lost, const StreamSettings& s, qint64 nowMs) {
    const RecordingQueue::Current rec = m_recorder.Recording();
    if (!rec.serial) return;
    QElapsedTimer spent;
    spent.start();
    if (rec.serial != m_recordSerial) ResetRecordingState(rec.serial);
    const QSize size = s.picture.Size();
    if (size.width() != rec.width || size.height() != rec.height || s.picture.Fps() != rec.fps) {
        CloseRecording(kRecSizeChanged);
        return;
    }
    // Told once per file: a recording that goes on in a new file tells that file's losses too.
    const auto reportLost = [this, file = rec.file] {
        if (m_lostReportedFile == file) return;
        m_lostReportedFile = file;
        Post(StreamEvent::Recording, kRecFramesLost);
    };
    if (m_recordBase < 0) m_recordBase = number;
    else if (lost > 0) reportLost();
    // RecordKBytes: a byte budget that fills at the given rate (at most one second's worth); a
    // frame goes in while the budget is not overdrawn.
    if (s.recordKBytes > 0) {
        const double rate = s.recordKBytes * 1024.0;
        if (m_budgetMs >= 0) m_budget = qMin(rate, m_budget + rate * static_cast<double>(nowMs - m_budgetMs) / 1000.0);
        m_budgetMs = nowMs;
        if (m_budget < 0) {
            QMutexLocker lock(&m_lock);
            ++m_stats.framesDropped;
            return;
        }
        m_budget -= static_cast<double>(jpeg.size());
    }
    // A frame the disk could not take in time leaves a gap, as a frame lost on the way does.
    if (m_recorder.Add(rec.serial, jpeg, number - m_recordBase) == RecordingQueue::Push::Overrun) reportLost();
    m_recordNsNow += spent.nsecsElapsed();
}

void CameraStream::DetectMotion(const QByteArray& jpeg, const StreamSettings& s, qint64 nowMs) {
    if (s.motionMode == 0) {
        m_detector.Reset();
        return;
    }
    if (nowMs - m_lastSampleMs < MotionDetector::kSampleMs) return;
    m_lastSampleMs = nowMs;
    const bool motion = m_detector.Feed(m_codec.DecodeLumaEighth(jpeg), s.sensitivity);
    if (!motion) return;
    // While the motion lasts it is reported once a second.
    if (nowMs - m_lastMotionMs < 1000) return;
    m_lastMotionMs = nowMs;
    Post(StreamEvent::Motion, 0, jpeg);
}

// The newest frame waits for the next paint tick.
void CameraStream::Publish(const QByteArray& jpeg) {
    QMutexLocker lock(&m_lock);
    m_latest.jpeg = jpeg;
    m_undecoded = true;
    m_fresh = true;
}

bool CameraStream::PaintTick() {
    StreamSettings s;
    bool fresh = false;
    {
        QMutexLocker lock(&m_lock);
        s = m_settings;
        fresh = std::exchange(m_fresh, false);
    }
    const bool made = DecodeNewest(s);
    return fresh || made;
}

bool CameraStream::DecodeDue() const {
    if (!m_picturePainted.loadAcquire()) return false;
    QMutexLocker lock(&m_lock);
    return m_undecoded && !m_settings.displaySize.isEmpty();
}

bool CameraStream::DecodeNewest(const StreamSettings& s) {
    if (s.displaySize.isEmpty() || !m_picturePainted.loadAcquire()) return false;
    QByteArray jpeg;
    {
        QMutexLocker lock(&m_lock);
        if (!std::exchange(m_undecoded, false)) return false;
        jpeg = m_latest.jpeg;
    }
    const qint64 start = threadCpuNs();
    const bool made = MakePicture(jpeg, s);
    const qint64 spent = threadCpuNs() - start;
    QMutexLocker lock(&m_lock);
    m_stats.displayNs += spent;
    return made;
}

bool CameraStream::MakePicture(const QByteArray& jpeg, const StreamSettings& s) {
    // One codec per decoding thread: a handle of the library is never used by two at once. The
    // decode that is resampled is the thread's too, so that its pixels stay in the thread's
    // cache from one camera's picture to the next.
    thread_local JpegCodec codec;
    thread_local QImage decoded;
    const QSize full = codec.ImageSize(jpeg);
    if (full.isEmpty()) return false;
    const QSize scaled = JpegCodec::ScaledSize(full, JpegCodec::DisplayScale(full, s.displaySize));
    const bool near = JpegCodec::NearFit(scaled, s.displaySize);
    const QSize drawn = near ? scaled : full.scaled(s.displaySize, Qt::KeepAspectRatio);
    // The pixels of a picture that neither the control nor m_latest holds any more are used
    // again; a picture is decoded only after the previous one was painted, so one is free.
    QImage spare;
    QImage* picture = &spare;
    for (QImage& b : m_buffers)
        if ((b.isNull() || b.isDetached()) && (picture == &spare || b.size() == drawn)) picture = &b;
    if (picture->size() != drawn) *picture = QImage(drawn, QImage::Format_RGB32);
    if (!codec.DecodeFitted(jpeg, *picture, decoded, full)) return false;
    m_picturePainted = 0;
    QMutexLocker lock(&m_lock);
    m_latest.image = *picture;
    ++m_latest.picture;
    return true;
}

}  // namespace camera
