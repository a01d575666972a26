#pragma once
// The live connection of one camera control, run on a worker thread of its own: it takes the
// camera's frames at the camera's rate (from the simulated device's picture maker), records
// them and looks for motion in them, and hands motion and recording events to the control as
// events posted to the control (queued on the user-interface thread).
//
// Display: the stream keeps the newest frame; the live decoder (LiveDecoder) decodes it on its
// paint tick (PaintTick) and tells the control in its one event per tick. Only the newest frame
// is decoded, only while the pane can be shown (displaySize), and only once the control has
// painted the picture before it (PicturePainted): a frame that comes while the pane still waits
// to paint the previous one is decoded at the first tick after the paint, unless a newer one
// came meanwhile. The picture is handed over at the size it is drawn at (fitted into
// displaySize keeping its proportions): the decode scale comes near it, or the decode is
// resampled to it once.
//
// Recording event codes (lParam of WM_USER) that a stream reports. The file of the recording
// is closed by the stream itself for every code but 5, so the control is no longer recording:
//   0  the recording file could not be written (disk full): recording stopped, the file holds
//      every frame written before the failure.
//   1  the camera dropped off the network during the recording and is back: restart.
//   2  the camera stopped sending pictures during the recording and sends again: restart.
//   3  the camera's picture size or frame rate changed during the recording (an AVI keeps one
//      of each): restart with a new file.
//   4  the camera dropped off the network: the recording was closed (status; 1 follows when
//      the camera is back).
//   5  frames were lost because the recording could not keep up with the camera (status,
//      once per recording file; the recording goes on).
//   6  the camera stopped sending pictures: the recording was closed (status; 2 follows when
//      pictures come again).
#include "platform/camera/AviWriter.h"
#include "platform/camera/JpegCodec.h"
#include "platform/camera/MotionDetector.h"
#include "platform/camera/RecordingQueue.h"
#include "platform/camera/StreamStats.h"
#include "platform/camera/sim/PictureMaker.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <memory>

class QTimer;

namespace camera {

enum RecordingCode {
    kRecWriteFailed = 0,
    kRecReconnected = 1,
    kRecPictureBack = 2,
    kRecSizeChanged = 3,
    kRecConnectionLost = 4,
    kRecFramesLost = 5,
    kRecPictureStalled = 6,
};

// What the stream works with; the control refreshes it from the device and its own properties.
struct StreamSettings {
    camsim::PictureSettings picture;
    bool online = true;          // the camera answers on the network
    bool stalled = false;        // the camera sends no pictures
    qint64 clockOffsetMs = 0;    // device clock minus the system clock
    quint32 motionSerial = 0;    // a motion event the device was asked for (changes by one each time)
    int motionSize = 0;          // its object's height, percent of the picture
    int motionScheduleSecs = 0;  // an object crosses every so many seconds of the device clock; 0 none
    int motionMode = 0;          // 0: no motion detection
    int sensitivity = 16;
    int recordKBytes = 0;  // 0: every frame
    int stallMs = 2000;    // no picture for this long counts as a stalled camera
    QSize displaySize;     // the view area in the picture's orientation; empty: the pane cannot be shown
};

// Posted to the control.
class StreamEvent : public QEvent {
public:
    enum Kind { Frame, Motion, Recording };
    StreamEvent(Kind kind, quint64 generation, int code = 0, const QByteArray& jpeg = {})
        : QEvent(Type()), kind(kind), generation(generation), code(code), jpeg(jpeg) {}
    static QEvent::Type Type();
    Kind kind;
    quint64 generation;
    int code;
    QByteArray jpeg;
};

struct StreamFrame {
    QByteArray jpeg;       // the newest frame, as the camera sent it
    QImage image;          // the newest picture decoded for display (null before the first)
    quint64 picture = 0;   // counts the pictures decoded: a new number is a new picture
};

class CameraStream : public QObject {
    Q_OBJECT
public:
    CameraStream(QObject* receiver, quint64 generation, const StreamSettings& settings);
    ~CameraStream() override;

    void SetSettings(const StreamSettings& settings);
    // Hands an open recording file to the stream; it writes from the next frame on.
    void StartRecording(std::unique_ptr<AviWriter> writer);
    // Takes the recording file back once every frame taken for it is written (null when the
    // stream closed it already). Waits for the disk, but holds no lock that Latest, Stats or
    // SetSettings take meanwhile.
    std::unique_ptr<AviWriter> TakeRecording();
    // Takes the recording file back as TakeRecording does, but the recording goes on: the
    // frames that follow are kept for the next StartRecording, which writes them first (see
    // RecordingQueue::Hold).
    std::unique_ptr<AviWriter> HoldRecording();
    StreamFrame Latest() const;
    // The control has painted the newest picture it took: the next frame may be decoded.
    void PicturePainted() { m_picturePainted = 1; }
    StreamStats Stats() const;

    // Frames the connection holds for a control that is late to take them.
    static constexpr int kBufferedFrames = 10;

    // Run on the stream's thread.
    Q_INVOKABLE void Start();
    Q_INVOKABLE void Stop();

    // Run by the live decoder on its tick, for one stream never on two threads at once: decodes
    // the newest frame when it is due. True when the control has something new: a frame taken
    // since the last tick, or a new picture.
    bool PaintTick();
    // A PaintTick now would decode a picture.
    bool DecodeDue() const;
    QPointer<QObject> Receiver() const { return m_receiver; }
    quint64 Generation() const { return m_generation; }

private:
    enum class Break { None, Lost, Stalled };
    void OnTimer();
    void Tick();
    // Takes frame number of the camera; true when the camera made it.
    bool Produce(const StreamSettings& s, qint64 number, qint64 lost, qint64 nowMs, bool newest);
    void Interrupt(Break why);
    void Resume();
    void Record(const QByteArray& jpeg, qint64 number, qint64 lost, const StreamSettings& s, qint64 nowMs);
    // True when a file was open (and is closed now).
    bool CloseRecording(int code);
    void ResetRecordingState(quint64 serial);
    void DetectMotion(const QByteArray& jpeg, const StreamSettings& s, qint64 nowMs);
    void Publish(const QByteArray& jpeg);
    // Decodes the newest frame when it waits for a pane that can show it and has painted the
    // previous picture; true when it made a new picture.
    bool DecodeNewest(const StreamSettings& s);
    bool MakePicture(const QByteArray& jpeg, const StreamSettings& s);
    void Post(StreamEvent::Kind kind, int code = 0, const QByteArray& jpeg = {});

    QPointer<QObject> m_receiver;
    const quint64 m_generation;
    mutable QMutex m_lock;  // guards the members up to m_stats; never held across disk I/O
    StreamSettings m_settings;
    StreamFrame m_latest;
    bool m_undecoded = false;  // m_latest.jpeg is newer than m_latest.image
    bool m_fresh = false;      // a frame came since the last paint tick
    StreamStats m_stats;       // its recording counts come from m_recorder
    // The recording's disk side, with its own lock and writer thread.
    RecordingQueue m_recorder;

    // Worker-thread state of the running recording (reset when a new one starts).
    quint64 m_recordSerial = 0;
    qint64 m_recordBase = -1;
    quint64 m_lostReportedFile = 0;  // the file whose lost frames were told (RecordingQueue::Current::file)
    double m_budget = 0;
    qint64 m_budgetMs = -1;
    qint64 m_recordNsNow = 0;  // spent in Record in the running Produce

    // Worker-thread state.
    QTimer* m_timer = nullptr;
    QElapsedTimer m_clock;
    int m_fps = 0;
    qint64 m_baseMs = 0;
    qint64 m_baseFrame = 0;
    qint64 m_lastFrame = -1;
    qint64 m_lastPictureMs = 0;
    Break m_break = Break::None;
    quint32 m_motionSerial = 0;
    qint64 m_scheduleSlot = -1;
    qint64 m_lastMotionMs = -1000000;
    qint64 m_lastSampleMs = -1000000;
    qint64 m_makeNsNow = 0;  // spent making the frame of the running Produce
    camsim::PictureMaker m_maker;
    JpegCodec m_codec;  // the motion detector's; the display decodes with the live decoder's

    // Paint-tick state (LiveDecoder's threads, one at a time).
    QAtomicInt m_picturePainted{1};
    QImage m_buffers[3];  // pictures' pixels, reused once the control lets go of them
    MotionDetector m_detector;
};

}  // namespace camera
