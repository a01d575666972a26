// Recording through the camera control: real MJPEG AVI files that grow while recording and
// that ffprobe reads, the bandwidth cap, a full disk, and the recording event codes.
#include "platform/camera/AviWriter.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStream.h"
#include "platform/camera/JpegCodec.h"
#include "platform/camera/RecordingQueue.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/Forms.h"
#include "support/TestSupport.h"
#include "support/VideoSupport.h"
#include "util/RuntimeError.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <memory>

using camera::AviWriter;
using camera::CameraControl;
using camera::kNotifyRecording;
using camsim::SimulatedNetwork;
using testsupport::NoticeLog;
using testsupport::Probe;

namespace {
const QString kCamera = "127.0.1.1";  // open camera
}

class TestCameraRecording : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;
    std::unique_ptr<NoticeLog> m_notices;

    std::unique_ptr<CameraControl> connected(int resolution = 0) {
        testsupport::VideoDevice(kCamera, resolution);
        auto c = std::make_unique<CameraControl>();
        c->SetRemoteHost(kCamera);
        c->SetNotifyWindow(m_notices->Window());
        c->SetNotifyId(3);
        c->Connect();
        return c;
    }

    QString file(const QString& name) const { return m_home->file(name); }

    static qint64 sizeOf(const QString& path) { return QFileInfo(path).size(); }

private slots:
    void init() {
        testsupport::ResetVideoTest(m_home, m_notices);
        AviWriter::SetDiskLimit(-1);
        AviWriter::SetWriteDelay(0);
    }

    void cleanup() {
        AviWriter::SetDiskLimit(-1);
        AviWriter::SetWriteDelay(0);
    }

    void recordsAFileThatGrowsAndReadsBack_data() {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("160x120") << 0 << 160 << 120;
        QTest::newRow("640x480") << 2 << 640 << 480;
    }

    void recordsAFileThatGrowsAndReadsBack() {
        QFETCH(int, resolution);
        QFETCH(int, width);
        QFETCH(int, height);
        auto c = connected(resolution);
        const QString path = file("rec.avi");
        c->SetRecordFileName(path);
        c->StartRecording();
        QCOMPARE(c->ViewState(), 2);
        QVERIFY(c->RecordActive());
        QTRY_VERIFY(c->Stats().framesRecorded >= 5);
        const qint64 early = sizeOf(path);
        QTRY_VERIFY(c->Stats().framesRecorded >= 25);
        QVERIFY2(sizeOf(path) > early, "the file grows while recording");
        c->StopRecording();
        QCOMPARE(c->ViewState(), 1);
        QVERIFY(!c->RecordActive());
        const qint64 recorded = c->Stats().framesRecorded;

        const auto probe = Probe(path);
        QVERIFY2(probe.Clean(), qPrintable(probe.errors));
        QCOMPARE(probe.codec, QString("mjpeg"));
        QCOMPARE(probe.width, width);
        QCOMPARE(probe.height, height);
        QCOMPARE(probe.frames, recorded);
        // Nothing to report, but a machine too busy to keep up may lose frames and say so.
        for (const testsupport::Notice& n : m_notices->All())
            QVERIFY2(n.message == kNotifyRecording && n.lParam == camera::kRecFramesLost, "a notice while recording");
    }

    // The cap holds the file near the given bytes per second by leaving frames out.
    void recordKBytesCapsTheBandwidth() {
        auto c = connected(1);
        const QString path = file("cap.avi");
        c->SetRecordKBytes(50);
        c->SetRecordFileName(path);
        QElapsedTimer clock;
        clock.start();
        c->StartRecording();
        QTest::qWait(3000);
        c->StopRecording();
        const double seconds = clock.elapsed() / 1000.0;
        const auto stats = c->Stats();
        QVERIFY(stats.framesDropped > 0);
        const auto probe = Probe(path);
        QVERIFY2(probe.Clean(), qPrintable(probe.errors));
        QCOMPARE(probe.frames, stats.framesRecorded);
        // The left-out frames keep their time: the file plays as long as it recorded.
        QVERIFY2(qAbs(probe.duration - seconds) < 0.5, qPrintable(QString::number(probe.duration)));
        const double kbPerSecond = sizeOf(path) / 1024.0 / seconds;
        QVERIFY2(kbPerSecond > 35 && kbPerSecond < 70, qPrintable(QString::number(kbPerSecond)));
    }

    // A file ended for the next one: the file is closed and whole at once, and the frames that
    // come before the next StartRecording open the next file, counted from its own start, so the
    // two hold every frame the camera made. A stop in between drops them: the next file holds
    // only frames made after its start.
    void endRecordingFileKeepsTheFramesForTheNext_data() {
        QTest::addColumn<bool>("stopInBetween");
        QTest::newRow("next file") << false;
        QTest::newRow("stopped in between") << true;
    }

    void endRecordingFileKeepsTheFramesForTheNext() {
        QFETCH(bool, stopInBetween);
        auto c = connected(0);
        const QString first = file("first.avi"), second = file("second.avi");
        c->SetRecordFileName(first);
        const camera::StreamStats before = c->Stats();
        c->StartRecording();
        const camera::StreamStats begun = c->Stats();
        QTRY_VERIFY(c->Stats().framesRecorded >= 10);
        c->EndRecordingFile();
        QCOMPARE(c->ViewState(), 1);
        QVERIFY(!c->RecordActive());
        const auto one = Probe(first);
        QVERIFY2(one.Clean(), qPrintable(one.errors));
        QCOMPARE(one.frames, c->Stats().framesRecorded - before.framesRecorded);
        if (stopInBetween) c->StopRecording();
        const qint64 made = c->Stats().framesMade;
        QTRY_VERIFY(c->Stats().framesMade >= made + 6);  // frames come while no file is open
        c->SetRecordFileName(second);
        const camera::StreamStats started = c->Stats();
        c->StartRecording();
        QTRY_VERIFY(c->Stats().framesRecorded >= started.framesRecorded + 10);
        const camera::StreamStats stopping = c->Stats();
        c->StopRecording();
        const camera::StreamStats after = c->Stats();
        const auto two = Probe(second);
        QVERIFY2(two.Clean(), qPrintable(two.errors));
        QCOMPARE(two.headerFrames, two.frames);  // no gap inside it either
        QCOMPARE(one.frames + two.frames, after.framesRecorded - before.framesRecorded);
        if (stopInBetween) {
            QVERIFY(two.frames <= after.framesMade - started.framesMade);
        } else {
            QVERIFY(two.frames > after.framesMade - started.framesMade);
            // Every frame the camera made from the start to the stop is in one of the files.
            QVERIFY(one.frames + two.frames >= stopping.framesMade - begun.framesMade);
        }
        QVERIFY(m_notices->All().isEmpty());
    }

    // The frames kept between two files, queue by queue: they go on in the recording's
    // sequence into the next file; more than the queue holds give the recording up.
    void framesKeptBetweenFiles_data() {
        QTest::addColumn<bool>("tooMany");
        QTest::newRow("within the queue") << false;
        QTest::newRow("more than the queue holds") << true;
    }

    void framesKeptBetweenFiles() {
        QFETCH(bool, tooMany);
        constexpr int kFps = 5;
        // Within: room is left in the queue for the two frames that follow the next Start.
        const qint64 held = camera::RecordingQueue::kQueueSeconds * kFps + (tooMany ? 1 : -2);
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QByteArray jpeg = camera::JpegCodec().Encode(picture, 75);
        const auto writer = [&](const QString& path) {
            auto w = std::make_unique<AviWriter>();
            if (!w->Open(path, 160, 120, kFps)) qFatal("cannot open %s", qPrintable(path));
            return w;
        };
        camera::RecordingQueue queue(nullptr);
        queue.Start(writer(file("a.avi")));
        const quint64 serial = queue.Recording().serial;
        qint64 number = 100;  // the recording's own count, not the file's
        for (int i = 0; i < 3; ++i) QCOMPARE(queue.Add(serial, jpeg, number++), camera::RecordingQueue::Push::Queued);
        queue.Hold()->Close();
        QVERIFY(queue.Recording().holding);
        QVERIFY(!queue.Hold());  // no file is open: the hold goes on
        QVERIFY(queue.Recording().holding);
        QCOMPARE(Probe(file("a.avi")).frames, qint64(3));
        auto push = camera::RecordingQueue::Push::Queued;
        for (qint64 i = 0; i < held; ++i) push = queue.Add(serial, jpeg, number++);
        QCOMPARE(push, tooMany ? camera::RecordingQueue::Push::Closed : camera::RecordingQueue::Push::Queued);
        QCOMPARE(queue.Recording().serial, tooMany ? 0 : serial);
        queue.Start(writer(file("b.avi")));
        QCOMPARE(queue.Recording().serial == serial, !tooMany);
        QVERIFY(!queue.Recording().holding);
        for (int i = 0; i < 2; ++i) queue.Add(queue.Recording().serial, jpeg, tooMany ? i : number++);
        queue.Take()->Close();
        const auto b = Probe(file("b.avi"));
        QVERIFY2(b.Clean(), qPrintable(b.errors));
        QCOMPARE(b.frames, tooMany ? 2 : held + 2);
        QCOMPARE(b.headerFrames, b.frames);  // counted from the file's first frame, without a gap
        QCOMPARE(queue.Totals().framesRecorded, b.frames + 3);
    }

    // A disk that fills up: seen coming, the recording stops with a whole file; failing under a
    // write, the half-written frame is cut off and the rest closed. Either way code 0.
    void fullDiskStopsTheRecordingWithCode0_data() {
        QTest::addColumn<bool>("seen");
        QTest::newRow("seen coming") << true;
        QTest::newRow("write fails") << false;
    }

    void fullDiskStopsTheRecordingWithCode0() {
        QFETCH(bool, seen);
        auto c = connected(1);
        const QString path = file("full.avi");
        AviWriter::SetDiskLimit(120 * 1024, seen);
        c->SetRecordFileName(path);
        c->StartRecording();
        QTRY_COMPARE(m_notices->Codes(kNotifyRecording), QList<qintptr>({0}));
        QCOMPARE(m_notices->All().first().wParam, qintptr(3));
        QCOMPARE(c->ViewState(), 1);
        QVERIFY(!c->RecordActive());
        QVERIFY(sizeOf(path) <= 120 * 1024);
        const auto probe = Probe(path);
        QVERIFY2(probe.Clean(), qPrintable(probe.errors));
        QVERIFY(probe.frames > 0);
        QCOMPARE(probe.frames, c->Stats().framesRecorded);
        // Seen coming, the header and the index name no frame that is not there.
        if (seen) QCOMPARE(probe.headerFrames, probe.frames);
    }

    void startWithoutAFileNameOrConnectionFails() {
        auto c = connected(0);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, c->StartRecording());
        c->SetRecordFileName(file("no/such/folder/x.avi"));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, c->StartRecording());
        QCOMPARE(c->ViewState(), 1);
        c->Disconnect();
        c->SetRecordFileName(file("x.avi"));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, c->StartRecording());
        QCOMPARE(c->ViewState(), 0);
    }

    // Every code the control posts while recording, how to cause it, and whether the
    // recording survives it. The closed file is always readable.
    void recordingEventCodes_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QList<qintptr>>("codes");
        QTest::addColumn<bool>("stillRecording");
        QTest::newRow("camera restarts") << "reboot" << QList<qintptr>{4, 1} << false;
        QTest::newRow("picture stalls") << "stall" << QList<qintptr>{6, 2} << false;
        QTest::newRow("picture size changes") << "resize" << QList<qintptr>{3} << false;
        QTest::newRow("frame rate changes") << "rate" << QList<qintptr>{3} << false;
        QTest::newRow("disk too slow") << "slow" << QList<qintptr>{5} << true;
    }

    void recordingEventCodes() {
        QFETCH(QString, cause);
        QFETCH(QList<qintptr>, codes);
        QFETCH(bool, stillRecording);
        auto c = connected(0);
        camsim::SimulatedDevice& device = *SimulatedNetwork::Instance().DeviceAt(kCamera);
        const QString path = file("event.avi");
        c->SetRecordFileName(path);
        c->StartRecording();
        QTRY_VERIFY(c->Stats().framesRecorded >= 3);
        if (cause == "reboot") {
            forms::SetSleepScale(0.02);  // off the network for 400 ms
            device.Reboot();
        } else if (cause == "stall") {
            device.SetPictureStalled(true);
            QTRY_COMPARE(m_notices->Codes(kNotifyRecording), QList<qintptr>{6});
            QCOMPARE(c->ViewState(), 1);
            device.SetPictureStalled(false);
        } else if (cause == "resize") {
            c->SetImageAdjustment(1, -1, -1, -1, -1, -1, -1);
        } else if (cause == "rate") {
            c->SetImageAdjustment(-1, -1, 15, -1, -1, -1, -1);
        } else {
            // Slower than the camera: the recording queue fills (seconds of frames), then frames
            // are left out.
            AviWriter::SetWriteDelay(250);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_notices->Codes(kNotifyRecording), codes, 10000);
        if (cause == "slow") QVERIFY(c->Stats().framesOverrun > 0);
        QCOMPARE(c->RecordActive(), stillRecording);
        QCOMPARE(c->ViewState(), stillRecording ? 2 : 1);
        AviWriter::SetWriteDelay(0);
        c->StopRecording();
        const auto probe = Probe(path);
        QVERIFY2(probe.Clean(), qPrintable(probe.errors));
        QVERIFY(probe.frames >= 3);

        // After a restart code the program starts a new recording, and it works.
        if (!stillRecording && codes.last() <= 3) {
            const QString next = file("next.avi");
            c->SetRecordFileName(next);
            c->StartRecording();
            const qint64 before = c->Stats().framesRecorded;
            QTRY_VERIFY(c->Stats().framesRecorded >= before + 3);
            c->StopRecording();
            QVERIFY(Probe(next).Clean());
        }
    }

    // Frames lost in a recording that goes on in a new file: each file's losses are told once,
    // the later files' as well as the first one's.
    void framesLostAreToldForEachFile() {
        auto c = connected(0);
        QList<qintptr> expected;
        for (const char* name : {"lost1.avi", "lost2.avi"}) {
            c->SetRecordFileName(file(name));
            c->StartRecording();
            QTRY_VERIFY(c->Stats().framesRecorded >= 3);
            const qint64 overrun = c->Stats().framesOverrun;
            // Longer than the recording queue holds: frames are left out, twice over.
            AviWriter::StallNextWrite((camera::RecordingQueue::kQueueSeconds + 1) * 1000);
            expected << camera::kRecFramesLost;
            QTRY_COMPARE_WITH_TIMEOUT(m_notices->Codes(kNotifyRecording), expected, 10000);
            QTRY_VERIFY(c->Stats().framesOverrun > overrun + 1);
            QTRY_VERIFY_WITH_TIMEOUT(!AviWriter::Stalling(), 5000);
            c->EndRecordingFile();
        }
        c->StopRecording();
        QCOMPARE(m_notices->Codes(kNotifyRecording), expected);
        for (const char* name : {"lost1.avi", "lost2.avi"}) QVERIFY(Probe(file(name)).Clean());
    }

    // The camera goes away, or the control is disconnected, while the frames of a recording are
    // kept for its next file: the kept frames are given up with the file before whole, and the
    // next StartRecording (on the camera back, or connected again) begins a recording of its own
    // that holds none of the frames from before. A camera gone is told as during a recording
    // (cut off, then back: the program starts it again); a disconnect, the program's own doing,
    // is not.
    void cameraGoneWhileFramesAreKept_data() {
        QTest::addColumn<bool>("disconnect");
        QTest::addColumn<QList<qintptr>>("codes");
        QTest::newRow("camera off the network") << false << QList<qintptr>{4, 1};
        QTest::newRow("disconnected") << true << QList<qintptr>{};
    }

    void cameraGoneWhileFramesAreKept() {
        QFETCH(bool, disconnect);
        QFETCH(QList<qintptr>, codes);
        auto c = connected(0);
        camsim::SimulatedDevice& device = *SimulatedNetwork::Instance().DeviceAt(kCamera);
        const QString first = file("kept1.avi"), second = file("kept2.avi");
        c->SetRecordFileName(first);
        c->StartRecording();
        QTRY_VERIFY(c->Stats().framesRecorded >= 5);
        c->EndRecordingFile();
        const qint64 made = c->Stats().framesMade;
        QTRY_VERIFY(c->Stats().framesMade >= made + 3);  // frames kept for the next file
        if (disconnect) {
            c->Disconnect();
            QCOMPARE(c->ViewState(), 0);
            c->Connect();
        } else {
            forms::SetSleepScale(0.02);  // off the network for 400 ms
            device.Reboot();
            QTRY_VERIFY(!device.Online());
            QTRY_VERIFY_WITH_TIMEOUT(device.Online(), 5000);
            forms::SetSleepScale(0);
            QTRY_COMPARE(m_notices->Codes(kNotifyRecording), codes);
        }
        QTRY_VERIFY(c->DataActivity() == 1);
        QCOMPARE(c->ViewState(), 1);
        const camera::StreamStats started = c->Stats();
        c->SetRecordFileName(second);
        c->StartRecording();
        QTRY_VERIFY(c->Stats().framesRecorded >= started.framesRecorded + 5);
        c->StopRecording();
        const camera::StreamStats after = c->Stats();
        const auto one = Probe(first), two = Probe(second);
        QVERIFY2(one.Clean(), qPrintable(one.errors));
        QVERIFY2(two.Clean(), qPrintable(two.errors));
        QVERIFY(two.frames <= after.framesMade - started.framesMade);
        QCOMPARE(m_notices->Codes(kNotifyRecording), codes);
    }

    // A disk that stalls one write for 2 s: the user-interface thread keeps answering (its
    // timer ticks, property writes that reach the stream return at once, frames keep coming),
    // and the frames made meanwhile wait in the recording queue: none is left out, and the file
    // has every frame the stream recorded.
    void stalledDiskLeavesTheUserInterfaceAnswering() {
        auto c = connected(2);
        const QString path = file("stall.avi");
        c->SetRecordFileName(path);
        c->StartRecording();
        QTRY_VERIFY(c->Stats().framesRecorded >= 5);
        AviWriter::StallNextWrite(2000);
        QTRY_VERIFY(AviWriter::Stalling());
        const camera::StreamStats before = c->Stats();

        int ticks = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(50);
        QElapsedTimer window;
        window.start();
        qint64 slowestCall = 0;
        int calls = 0;
        while (window.elapsed() < 1500 && AviWriter::Stalling()) {
            QTest::qWait(100);
            QElapsedTimer call;
            call.start();
            c->SetRotateAngle(calls++ % 2 ? 0 : 180);  // reaches the stream (SetSettings)
            c->Stats();
            slowestCall = qMax(slowestCall, call.elapsed());
        }
        timer.stop();
        const qint64 watched = window.elapsed();
        const camera::StreamStats during = c->Stats();

        // Against a 2 s stall these bounds are loose: a user-interface thread that waits on the
        // disk misses them by far.
        QVERIFY2(ticks >= watched / 50 / 3, qPrintable(QString("%1 ticks in %2 ms").arg(ticks).arg(watched)));
        QVERIFY2(slowestCall < 500, qPrintable(QString("a call took %1 ms").arg(slowestCall)));
        QVERIFY2(AviWriter::Stalling(), "the stall ended within the window watched");
        QVERIFY2(during.framesMade > before.framesMade, "the stream went on taking frames");
        QCOMPARE(during.framesRecorded, before.framesRecorded);  // the stall was real

        c->StopRecording();  // waits for the stall, and for the queued frames to be written
        const camera::StreamStats after = c->Stats();
        const auto probe = Probe(path);
        QVERIFY2(probe.Clean(), qPrintable(probe.errors));
        QCOMPARE(probe.frames, after.framesRecorded);
        QCOMPARE(after.framesOverrun, 0);
        // Gaps in the file: frames the camera connection itself lost (a machine too busy to
        // take them), never frames the disk could not take.
        qInfo("stall: %d timer ticks in %lld ms, slowest call %lld ms, %lld frames recorded, %lld gaps in the "
              "file, %lld frames left out for the disk",
              ticks, watched, slowestCall, after.framesRecorded, probe.headerFrames - probe.frames,
              after.framesOverrun);
        QVERIFY(probe.headerFrames - probe.frames <= after.framesDue - after.framesMade);
    }

    // A recording started while the camera sent nothing is not ended by the "pictures are back"
    // code that follows.
    void restartCodeLeavesANewRecordingAlone() {
        auto c = connected(0);
        camsim::SimulatedDevice& device = *SimulatedNetwork::Instance().DeviceAt(kCamera);
        c->SetRecordFileName(file("first.avi"));
        c->StartRecording();
        QTRY_VERIFY(c->Stats().framesRecorded >= 3);
        device.SetPictureStalled(true);
        QTRY_COMPARE(m_notices->Codes(kNotifyRecording), QList<qintptr>{6});
        c->SetRecordFileName(file("second.avi"));
        c->StartRecording();
        device.SetPictureStalled(false);
        QTRY_COMPARE(m_notices->Codes(kNotifyRecording), QList<qintptr>({6, 2}));
        QCOMPARE(c->ViewState(), 2);
        const qint64 before = c->Stats().framesRecorded;
        QTRY_VERIFY(c->Stats().framesRecorded >= before + 3);
        c->StopRecording();
        QVERIFY(Probe(file("first.avi")).Clean());
        QVERIFY(Probe(file("second.avi")).Clean());
    }

    // Disconnecting, or destroying the control, closes a running recording properly.
    void endingTheConnectionClosesTheFile_data() {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("disconnect") << false;
        QTest::newRow("destroy") << true;
    }

    void endingTheConnectionClosesTheFile() {
        QFETCH(bool, destroy);
        auto c = connected(0);
        const QString path = file("end.avi");
        c->SetRecordFileName(path);
        c->StartRecording();
        QTRY_VERIFY(c->Stats().framesRecorded >= 3);
        if (destroy) c.reset();
        else {
            c->Disconnect();
            QCOMPARE(c->ViewState(), 0);
            QVERIFY(!c->RecordActive());
        }
        const auto probe = Probe(path);
        QVERIFY2(probe.Clean(), qPrintable(probe.errors));
        QVERIFY(probe.frames >= 3);
    }
};

TARNEL_TEST_MAIN(TestCameraRecording)
#include "tst_cameraRecording.moc"
