// The recording supervisor and the motion tick on the simulated cameras, tick by tick on the
// program's clock: roll-overs of real recordings, schedule starts and ends, a start that waits
// for its connection, failures of one camera, boxes of a pass, the motion recording end and the
// trigger-output cycles.
#include "capture/RecordingFixture.h"
#include "platform/camera/AviWriter.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedDevice.h"
#include "platform/widgets/Explorer.h"
#include "support/VideoSupport.h"
#include "util/modValue.h"
#include "capture/Recording.h"
#include "capture/RecordingFiles.h"
#include "capture/RecordingSupervisor.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {
const QDateTime kMonday(QDate(2026, 3, 2), QTime(10, 0, 0));  // a Monday
QDateTime at(const QString& text) { return QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss"); }
}  // namespace

class TestRecordingSupervisor : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingFixture> f;

    frmMain& m() { return *f->main; }
    int icon(int slot) { return m().explorer->ListPane().Row(slot).RowIcon(); }
    CameraRecordData& rec(int slot) { return CameraRecord[slot]; }
    camsim::SimulatedDevice& device(int slot) {
        return *camsim::SimulatedNetwork::Instance().DeviceAt(val::CStr(rec(slot)[cs::SysIPAddress]));
    }

    // The main window with enabled cameras at 127.0.1.1, 127.0.1.2, ... recording into rec/. Its
    // timers are stopped: the test ticks itself.
    void startWithCameras(int count = 1) {
        RecordingFixture::Cameras cameras;
        for (int i = 0; i < count; ++i) cameras << qMakePair(QString("127.0.1.%1").arg(i + 1), 1);
        QVERIFY(f->startRecordingInto(cameras));
        m().tmrRecording.stop();
        m().tmrMotion.stop();
        forms::MsgBoxLog().clear();
    }
    void tickAt(const QDateTime& t) {
        forms::SetNow(t);
        tmrRecording_Timer();
    }
    void motionTickAt(const QDateTime& t) {
        forms::SetNow(t);
        tmrMotion_Timer();
    }
    static int calls(int slot, const QString& call) { return int(cam(slot).CallLog().count(call)); }
    void waitForFrames(int slot, int frames) {
        const qint64 base = cam(slot).Stats().framesRecorded;
        QTRY_VERIFY_WITH_TIMEOUT(cam(slot).Stats().framesRecorded >= base + frames, 10000);
    }
    // Every file reads in ffprobe without a frame missing inside it; gives the frames of all.
    qint64 probeAll(const QStringList& files) {
        qint64 frames = 0;
        for (const QString& file : files) {
            const testsupport::ProbeResult p = testsupport::Probe(file);
            if (!p.Clean() || p.frames == 0 || p.frames != p.headerFrames) {
                qWarning() << file << p.errors << p.frames << p.headerFrames;
                return -1;
            }
            frames += p.frames;
        }
        return frames;
    }

private slots:
    void init() { f = std::make_unique<RecordingFixture>(); }
    void cleanup() { f.reset(); }

    // ---- roll-over ------------------------------------------------------------------------

    // A real recording rolled over at a 1 MB limit (774 KB units with dynamic recording): each
    // file ends once it reached the limit, the next one starts in the same tick, the way the
    // recording began is kept, and no frame goes missing between the files.
    void sizeRollOver_data() {
        QTest::addColumn<bool>("dynamic");
        QTest::addColumn<int>("startMode");
        QTest::newRow("by hand") << false << 0;
        QTest::newRow("motion, dynamic recording") << true << 2;
    }
    void sizeRollOver() {
        QFETCH(bool, dynamic);
        QFETCH(int, startMode);
        startWithCameras();
        KeepMotionFile = 1;
        rec(0)[cs::AVIFileMode] = val::Lng(0);
        rec(0)[cs::AVIFileSize] = val::Lng(1);
        rec(0)[cs::RecordingOptions] = val::Lng(dynamic ? 1 : 0);
        const qint64 limit = dynamic ? 792576 : 1048576;
        const camera::StreamStats before = cam(0).Stats();
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, startMode), StartResult::Started);
        QStringList files{cam(0).RecordFileName()};
        QElapsedTimer waited;
        waited.start();
        while (files.size() < 4 && waited.elapsed() < 30000) {
            QTest::qWait(50);
            const qint64 sizeBefore = QFileInfo(files.last()).size();
            tmrRecording_Timer();
            QCOMPARE(cam(0).ViewState(), 2);  // the next file starts in the same tick
            if (cam(0).RecordFileName() == files.last()) {
                QVERIFY(sizeBefore < limit + 200000);  // not left to grow far past the limit
                continue;
            }
            QVERIFY2(QFileInfo(files.last()).size() >= limit, qPrintable(files.last()));
            files << cam(0).RecordFileName();
            QCOMPARE(val::CLng(rec(0)[cs::AVIStartMode]), startMode);
            QCOMPARE(QFileInfo(files.last()).dir().dirName().endsWith("_MotionFiles"), startMode == 2);
            QCOMPARE(icon(0), 3);
        }
        QCOMPARE(files.size(), 4);
        waitForFrames(0, 5);
        m().StopVideoCapture(0);
        const camera::StreamStats after = cam(0).Stats();
        const qint64 recorded = probeAll(files);
        QVERIFY(recorded > 0);
        QCOMPARE(recorded, after.framesRecorded - before.framesRecorded);
        // Frames made while no file was open: at the start, the end and the three seams.
        QVERIFY2(after.framesMade - before.framesMade - recorded <= 8,
                 qPrintable(QString("%1 made, %2 recorded").arg(after.framesMade - before.framesMade).arg(recorded)));
    }

    // A time limit on the program's clock: the file ends in the first tick at the limit after
    // AVIOpenFileDate, and the next one is opened then.
    void timeRollOver_data() {
        QTest::addColumn<int>("minutes");
        QTest::newRow("1 minute") << 1;
        QTest::newRow("20 minutes") << 20;
    }
    void timeRollOver() {
        QFETCH(int, minutes);
        startWithCameras();
        rec(0)[cs::AVIFileMode] = val::Lng(1);
        rec(0)[cs::AVIFileTime] = val::Lng(minutes);
        forms::SetNow(kMonday);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        QStringList files{cam(0).RecordFileName()};
        for (int n = 1; n <= 2; ++n) {
            waitForFrames(0, 10);
            const QDateTime due = kMonday.addSecs(qint64(n) * minutes * 60);
            tickAt(due.addSecs(-1));
            QCOMPARE(cam(0).RecordFileName(), files.last());
            tickAt(due);
            QCOMPARE(cam(0).ViewState(), 2);
            QVERIFY(cam(0).RecordFileName() != files.last());
            QCOMPARE(val::CStr(rec(0)[cs::AVIOpenFileDate]), val::DateTimeText(due));
            files << cam(0).RecordFileName();
        }
        waitForFrames(0, 10);
        m().StopVideoCapture(0);
        QVERIFY(probeAll(files) > 0);
    }

    // Frames that come while the files are switched go into the next file, whatever wait the
    // switch keeps: a recording rolled over twice holds every frame the camera made while it
    // ran, each file without a gap inside it.
    void rollOverLosesNoFrame_data() {
        QTest::addColumn<double>("waitScale");
        QTest::newRow("no wait") << 0.0;
        QTest::newRow("half the wait") << 0.5;
        QTest::newRow("the full wait") << 1.0;
    }
    void rollOverLosesNoFrame() {
        QFETCH(double, waitScale);
        startWithCameras();
        rec(0)[cs::AVIFileMode] = val::Lng(1);
        rec(0)[cs::AVIFileTime] = val::Lng(1);
        forms::SetNow(kMonday);
        const camera::StreamStats before = cam(0).Stats();
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        const camera::StreamStats started = cam(0).Stats();
        QStringList files{cam(0).RecordFileName()};
        forms::SetSleepScale(waitScale);
        const auto noWaits = qScopeGuard([] { forms::SetSleepScale(0); });
        for (int n = 1; n <= 2; ++n) {
            waitForFrames(0, 10);
            tickAt(kMonday.addSecs(60 * n));
            QCOMPARE(cam(0).ViewState(), 2);
            QVERIFY(cam(0).RecordFileName() != files.last());
            files << cam(0).RecordFileName();
        }
        waitForFrames(0, 10);
        const camera::StreamStats stopping = cam(0).Stats();
        m().StopVideoCapture(0);
        const camera::StreamStats after = cam(0).Stats();
        const qint64 recorded = probeAll(files);
        QVERIFY(recorded > 0);
        QCOMPARE(recorded, after.framesRecorded - before.framesRecorded);
        // Every frame the camera made from the start to the stop is in a file.
        const qint64 made = stopping.framesMade - started.framesMade - (after.framesOverrun - before.framesOverrun);
        QVERIFY2(recorded >= made, qPrintable(QString("%1 made, %2 recorded").arg(made).arg(recorded)));
    }

    // ---- schedules ------------------------------------------------------------------------

    // A connected, idle camera on a schedule, tick by tick: each step is "time R" (recording by
    // the schedule after that tick), "time -" (not recording) or "time H" (stopped by hand).
    void schedule_data() {
        QTest::addColumn<bool>("byWeek");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("steps");
        const auto row = [](const char* name, bool byWeek, const char* start, const char* stop, int days,
                            const QStringList& steps) {
            QTest::newRow(name) << byWeek << QString(start) << QString(stop) << days << steps;
        };
        row("week 08-17 on mondays", true, "08:00:00", "17:00:00", 2,
            {"2026-03-02 07:59:59 -", "2026-03-02 08:00:00 R", "2026-03-02 12:00:00 R", "2026-03-02 17:00:00 R",
             "2026-03-02 17:00:01 -", "2026-03-02 17:00:02 -", "2026-03-05 08:00:00 -", "2026-03-05 08:02:00 -",
             "2026-03-09 08:04:59 R"});
        row("week 22-06 across midnight", true, "22:00:00", "06:00:00", 2,
            {"2026-03-02 21:59:59 -", "2026-03-02 22:00:00 R", "2026-03-03 00:30:00 R", "2026-03-03 06:00:00 R",
             "2026-03-03 06:00:01 -", "2026-03-03 22:00:00 -"});
        row("stopped by hand in the window", true, "08:00:00", "17:00:00", 2,
            {"2026-03-02 08:00:00 R", "2026-03-02 08:01:00 H", "2026-03-02 08:01:01 -", "2026-03-02 08:04:59 -",
             "2026-03-02 08:05:00 -", "2026-03-09 08:00:00 R"});
        row("week start = stop: never", true, "08:00:00", "08:00:00", 2,
            {"2026-03-02 08:00:00 -", "2026-03-02 08:00:01 -", "2026-03-03 12:00:00 -"});
        row("week stop missed", true, "08:00:00", "17:00:00", 2, {"2026-03-02 08:00:00 R", "2026-03-03 09:00:00 -"});
        row("date", false, "2026-03-02 08:00:00", "2026-03-02 09:00:00", 0,
            {"2026-03-02 07:59:59 -", "2026-03-02 08:00:00 R", "2026-03-02 08:59:59 R", "2026-03-02 09:00:00 -",
             "2026-03-02 09:00:01 -"});
        row("date stop missed", false, "2026-03-02 08:00:00", "2026-03-02 09:00:00", 0,
            {"2026-03-02 08:00:00 R", "2026-03-02 08:30:00 R", "2026-03-03 10:00:00 -"});
    }
    void schedule() {
        QFETCH(bool, byWeek);
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(int, days);
        QFETCH(QStringList, steps);
        startWithCameras();
        CameraRecordData& r = rec(0);
        r[cs::RecordingActionMode] = val::Lng(1);
        r[cs::AVIRecordingScheduleMode] = val::Lng(byWeek ? 1 : 0);
        if (byWeek) {
            r[cs::AVIStartTimeOfWeekMode] = start;
            r[cs::AVIStopTimeOfWeekMode] = stop;
            r[cs::AVIRecordingWeek] = val::Lng(days);
        } else {
            r[cs::AVIStartDateOfDateMode] = start.left(10);
            r[cs::AVIStartTimeOfDateMode] = start.mid(11);
            r[cs::AVIStopDateOfDateMode] = stop.left(10);
            r[cs::AVIStopTimeOfDateMode] = stop.mid(11);
        }
        QVERIFY(m().timer1.isActive());
        QString file;
        for (const QString& step : steps) {
            const QDateTime t = at(step.left(19));
            const QChar expect = step.back();
            if (expect == 'H') {
                forms::SetNow(t);
                m().StopVideoCapture(0);
                QCOMPARE(cam(0).ViewState(), 1);
                continue;
            }
            tickAt(t);
            const bool recording = expect == 'R';
            QVERIFY2(cam(0).ViewState() == (recording ? 2 : 1), qPrintable(step));
            QCOMPARE(icon(0), recording ? 3 : 1);
            if (recording) {
                QCOMPARE(val::CLng(r[cs::AVIStartMode]), 1);
                if (cam(0).RecordFileName() != file) {
                    // A new schedule recording: opened in this tick.
                    file = cam(0).RecordFileName();
                    QCOMPARE(val::CStr(r[cs::AVIOpenFileDate]), val::DateTimeText(t));
                }
            }
        }
        QVERIFY(m().timer1.isActive());
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    // A roll-over on the pass at which the schedule's stop time has come ends the recording: no
    // file is begun only to be closed a pass later. A roll-over a second before the stop goes
    // on into the next file.
    void rollOverAtTheScheduleStop_data() {
        QTest::addColumn<bool>("byWeek");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("nextFile");
        QTest::newRow("week, in the stop second") << true << "14:34:00" << false;
        QTest::newRow("date, at the stop time") << false << "14:34:00" << false;
        QTest::newRow("week, a second before the stop") << true << "14:34:01" << true;
    }
    void rollOverAtTheScheduleStop() {
        QFETCH(bool, byWeek);
        QFETCH(QString, stop);
        QFETCH(bool, nextFile);
        startWithCameras();
        CameraRecordData& r = rec(0);
        r[cs::AVIFileMode] = val::Lng(1);
        r[cs::AVIFileTime] = val::Lng(1);
        r[cs::RecordingActionMode] = val::Lng(1);
        r[cs::AVIRecordingScheduleMode] = val::Lng(byWeek ? 1 : 0);
        r[cs::AVIStartTimeOfWeekMode] = QString("14:32:00");
        r[cs::AVIStopTimeOfWeekMode] = stop;
        r[cs::AVIRecordingWeek] = val::Lng(2);
        r[cs::AVIStartDateOfDateMode] = QString("2026-03-02");
        r[cs::AVIStartTimeOfDateMode] = QString("14:32:00");
        r[cs::AVIStopDateOfDateMode] = QString("2026-03-02");
        r[cs::AVIStopTimeOfDateMode] = stop;
        const auto files = [] { return QFileInfo(cam(0).RecordFileName()).dir().entryList({"*.avi"}, QDir::Files); };
        tickAt(at("2026-03-02 14:32:00"));
        QCOMPARE(cam(0).ViewState(), 2);
        waitForFrames(0, 5);
        tickAt(at("2026-03-02 14:33:00"));
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(files().size(), 2);
        waitForFrames(0, 5);
        tickAt(at("2026-03-02 14:34:00"));
        QCOMPARE(cam(0).ViewState(), nextFile ? 2 : 1);
        QCOMPARE(icon(0), nextFile ? 3 : 1);
        QCOMPARE(files().size(), nextFile ? 3 : 2);
        const QDateTime end = at("2026-03-02 " + stop).addSecs(1);
        tickAt(end);
        tickAt(end.addSecs(1));
        QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(files().size(), nextFile ? 3 : 2);
        QVERIFY(!RecordingRestart[0]);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    // A schedule start on a camera that is not connected waits for it, and runs in the first
    // tick that finds it connected (once).
    void scheduleStartWaitsForTheConnection() {
        startWithCameras();
        cam(0).Disconnect();
        CameraRecordData& r = rec(0);
        r[cs::RecordingActionMode] = val::Lng(1);
        r[cs::AVIRecordingScheduleMode] = val::Lng(1);
        r[cs::AVIStartTimeOfWeekMode] = QString("10:00:00");
        r[cs::AVIStopTimeOfWeekMode] = QString("11:00:00");
        r[cs::AVIRecordingWeek] = val::Lng(127);
        tickAt(kMonday);
        QVERIFY(RecordingRestart[0]);
        QCOMPARE(cam(0).ViewState(), 0);
        tickAt(kMonday.addSecs(1));
        QVERIFY(RecordingRestart[0]);
        QCOMPARE(cam(0).ViewState(), 0);
        cam(0).Connect();
        tickAt(kMonday.addSecs(2));
        QCOMPARE(cam(0).ViewState(), 2);
        QVERIFY(!RecordingRestart[0]);
        QCOMPARE(val::CLng(r[cs::AVIStartMode]), 1);
        QCOMPARE(val::CStr(r[cs::AVIOpenFileDate]), val::DateTimeText(kMonday.addSecs(2)));
        QCOMPARE(icon(0), 3);
        QTest::qWait(50);  // the connection's own notice finds nothing waiting
        QCOMPARE(calls(0, "StartRecording()"), 1);
    }

    // The main window's timer runs the pass: a schedule that began a moment ago starts.
    void theMainWindowTimerRunsThePass() {
        startWithCameras();
        CameraRecordData& r = rec(0);
        const QTime now = QTime::currentTime();
        if (now > QTime(23, 50) || now < QTime(0, 5)) QSKIP("too close to midnight for a real-time schedule");
        r[cs::RecordingActionMode] = val::Lng(1);
        r[cs::AVIRecordingScheduleMode] = val::Lng(1);
        r[cs::AVIStartTimeOfWeekMode] = val::TimeText(now.addSecs(-2));
        r[cs::AVIStopTimeOfWeekMode] = val::TimeText(now.addSecs(600));
        r[cs::AVIRecordingWeek] = val::Lng(127);
        m().tmrRecording.start();
        QTRY_COMPARE_WITH_TIMEOUT(cam(0).ViewState(), 2, 5000);
        QCOMPARE(val::CLng(r[cs::AVIStartMode]), 1);
    }

    // ---- failures and boxes ---------------------------------------------------------------

    // One camera whose settings cannot be read fails its part of the pass: its recording ends,
    // the standard box tells of it once while the failure stands, and the other camera goes on.
    void oneCameraFailingLeavesTheOthersRecording() {
        startWithCameras(2);
        rec(0)[cs::AVIFileMode] = val::Lng(0);
        rec(1)[cs::AVIFileMode] = val::Lng(0);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        QCOMPARE(m().CmdCameraCaptureVideoStart(1, 0), StartResult::Started);
        rec(0)[cs::AVIFileSize] = QString("lots");          // fails while recording
        rec(0)[cs::RecordingActionMode] = QString("lots");  // fails while idle
        tickAt(kMonday);
        QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(icon(0), 1);
        QCOMPARE(cam(1).ViewState(), 2);
        QCOMPARE(icon(1), 3);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("tmrRecording_Timer"));
        QVERIFY(forms::MsgBoxLog().first().text.contains("13"));
        QVERIFY(m().timer1.isActive());
        tickAt(kMonday.addSecs(1));
        tickAt(kMonday.addSecs(2));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(cam(1).ViewState(), 2);
        // Mended, and broken again: a new failure, a new box.
        rec(0)[cs::RecordingActionMode] = val::Lng(0);
        tickAt(kMonday.addSecs(3));
        rec(0)[cs::RecordingActionMode] = QString("lots");
        tickAt(kMonday.addSecs(4));
        QCOMPARE(forms::MsgBoxLog().size(), 2);
        QCOMPARE(cam(1).ViewState(), 2);
    }

    // A roll-over whose next file is named but cannot be created (a folder stands in its place):
    // the recording ends there, told with the standard box, and the frames kept for that file
    // are given up: a start by hand right after it begins a recording of its own, its file
    // holding no frame from before its start.
    void aNextFileThatCannotStartGivesUpTheKeptFrames() {
        startWithCameras();
        rec(0)[cs::AVIFileMode] = val::Lng(1);
        rec(0)[cs::AVIFileTime] = val::Lng(1);
        forms::SetNow(kMonday);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        waitForFrames(0, 10);
        bool blocked = false;
        SetRecordingFreeSpace([&blocked](const QString&) {
            // Asked once the next file is named: a folder of that name takes its place.
            if (!blocked) blocked = QDir().mkdir(cam(0).RecordFileName());
            return 1e11;
        });
        tickAt(kMonday.addSecs(60));
        QVERIFY(blocked);
        QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(icon(0), 1);
        QVERIFY(!RecordingRestart[0]);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("tmrRecording_Timer"));
        SetRecordingFreeSpace([](const QString&) { return 1e11; });
        const qint64 made = cam(0).Stats().framesMade;
        QTRY_VERIFY(cam(0).Stats().framesMade >= made + 5);  // frames come while no file is open
        const camera::StreamStats started = cam(0).Stats();
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        waitForFrames(0, 10);
        m().StopVideoCapture(0);
        const camera::StreamStats after = cam(0).Stats();
        const testsupport::ProbeResult next = testsupport::Probe(cam(0).RecordFileName());
        QVERIFY2(next.Clean(), qPrintable(next.errors));
        QVERIFY2(next.frames <= after.framesMade - started.framesMade,
                 qPrintable(QString("%1 frames in the file, %2 made since its start")
                                .arg(next.frames)
                                .arg(after.framesMade - started.framesMade)));
    }

    // Two cameras roll over onto a disk without room. Every box of the pass lets a further tick
    // run (as a real box's event loop does): none of those ticks may act while the pass is in a
    // box, so no box stacks on another, each camera is stopped once and reported once.
    void ticksInsideBoxesOfThePass() {
        startWithCameras(2);
        for (int slot = 0; slot < 2; ++slot) {
            rec(slot)[cs::AVIFileMode] = val::Lng(1);
            rec(slot)[cs::AVIFileTime] = val::Lng(1);
        }
        forms::SetNow(kMonday);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        QCOMPARE(m().CmdCameraCaptureVideoStart(1, 0), StartResult::Started);
        UseOverWrite = 1;
        OverWriteMode = 1;
        SetRecordingFreeSpace([](const QString&) { return 1e6; });
        int depth = 0, deepest = 0;
        forms::SetMsgBoxResponder([&](const forms::MsgBoxRecord&) {
            ++depth;
            deepest = qMax(deepest, depth);
            if (depth < 4) tmrRecording_Timer();
            --depth;
            return int(forms::vbOK);
        });
        tickAt(kMonday.addSecs(60));
        QCOMPARE(deepest, 1);
        const QString noFile = LangText("frmMain", "str_frmMain_Msg24");
        QStringList texts = f->boxes();
        QCOMPARE(texts.size(), 4);
        QVERIFY(texts[0].startsWith("127.0.1.1\r\n"));  // the low-space box of the opening
        QVERIFY(texts[1].startsWith("127.0.1.2\r\n"));
        QCOMPARE(texts[2], noFile);
        QCOMPARE(texts[3], noFile);
        for (int slot = 0; slot < 2; ++slot) {
            QCOMPARE(cam(slot).ViewState(), 1);
            QCOMPARE(icon(slot), 1);
            QVERIFY(!RecordingRestart[slot]);
            QCOMPARE(calls(slot, "StopRecording()"), 1);
        }
        QCOMPARE(m().EventLineText(),
                 "10:01:00  " + noFile + "  127.0.1.2 " + LangText("frmMain", "str_frmMain_Msg25"));
        tickAt(kMonday.addSecs(61));
        QCOMPARE(f->boxes().size(), 4);
    }

    // The recording folder removed while two cameras record, whatever bounds the file: within a
    // tick no file of the program is a deleted one, each camera records into a new file in the
    // folder made again, the event line and one box per camera tell of it, and the new files
    // are whole.
    void removedRecordingFolder_data() {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("fileSize");
        QTest::newRow("size limit") << 0 << 100;
        QTest::newRow("no size limit") << 0 << 0;
        QTest::newRow("time limit") << 1 << 0;
        QTest::newRow("no limit") << 2 << 0;
    }
    void removedRecordingFolder() {
        QFETCH(int, fileMode);
        QFETCH(int, fileSize);
        startWithCameras(2);
        forms::SetNow(kMonday);
        for (int slot = 0; slot < 2; ++slot) {
            rec(slot)[cs::AVIFileMode] = val::Lng(fileMode);
            rec(slot)[cs::AVIFileSize] = val::Lng(fileSize);
            rec(slot)[cs::AVIFileTime] = val::Lng(60);
            QCOMPARE(m().CmdCameraCaptureVideoStart(slot, 0), StartResult::Started);
        }
        const QString before = cam(0).RecordFileName();
        waitForFrames(0, 5);
        QVERIFY(QDir(f->recPath()).removeRecursively());
        QVERIFY(!testsupport::OpenDeletedFiles(f->recPath()).isEmpty());
        tickAt(kMonday.addSecs(1));
        QCOMPARE(testsupport::OpenDeletedFiles(f->recPath()), QStringList());
        QStringList files;
        for (int slot = 0; slot < 2; ++slot) {
            QCOMPARE(cam(slot).ViewState(), 2);
            QCOMPARE(icon(slot), 3);
            QVERIFY(QFileInfo::exists(cam(slot).RecordFileName()));
            files << cam(slot).RecordFileName();
        }
        QVERIFY(files[0] != before);
        const QString gone = LangText("frmMain", "str_frmMain_FileGone");
        QVERIFY(m().EventLineText().contains("127.0.1.2  " + gone));
        QStringList boxes = f->boxes();
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes[0].startsWith("127.0.1.1\r\n" + gone));
        QVERIFY(boxes[1].startsWith("127.0.1.2\r\n" + gone));
        // Recording on into the new files: no new report.
        waitForFrames(0, 5);
        tickAt(kMonday.addSecs(2));
        QCOMPARE(f->boxes().size(), 2);
        QCOMPARE(cam(0).RecordFileName(), files[0]);
        for (int slot = 0; slot < 2; ++slot) m().StopVideoCapture(slot);
        QVERIFY(probeAll(files) > 0);
    }

    // A recording that stops while the 4-pane view window covers the list is told there as in
    // the list: the same box, and the text on the event line, still there once the operator is
    // back in the list. Stopped by a next file that cannot be opened, or by a full disk.
    void aStopWhileTheViewWindowIsShownIsTold_data() {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("no next file") << false;
        QTest::newRow("disk full") << true;
    }
    void aStopWhileTheViewWindowIsShownIsTold() {
        QFETCH(bool, diskFull);
        startWithCameras();
        rec(0)[cs::AVIFileMode] = val::Lng(1);
        rec(0)[cs::AVIFileTime] = val::Lng(1);
        forms::SetNow(kMonday);
        const auto noLimit = qScopeGuard([] { camera::AviWriter::SetDiskLimit(-1); });
        if (diskFull) camera::AviWriter::SetDiskLimit(200 * 1024);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        m().tbr_ToolClick("ID_View4Cameras");
        QVERIFY(CamWindow().isVisible());
        QVERIFY(!m().timer1.isActive());
        QString box, line;
        if (diskFull) {
            QTRY_COMPARE_WITH_TIMEOUT(forms::MsgBoxLog().size(), 1, 10000);
            const QString m1 = LangText("General", "str_Msg1"), m2 = LangText("General", "str_Msg2");
            box = "127.0.1.1\r\n" + m1 + "\r\n" + m2;
            line = "10:00:00  127.0.1.1  " + m1 + "  " + m2;
        } else {
            rec(0)[cs::PathOptions] = val::Lng(0);  // no usable path for the next file
            tickAt(kMonday.addSecs(60));
            const QString noFile = LangText("frmMain", "str_frmMain_Msg24");
            box = noFile;
            line = "10:01:00  " + noFile + "  127.0.1.1 " + LangText("frmMain", "str_frmMain_Msg25");
            QVERIFY(!m().timer1.isActive());  // the view window keeps it off
        }
        QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(icon(0), 1);
        QCOMPARE(f->boxes(), QStringList{box});
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
        QCOMPARE(m().EventLineText(), line);
        // A look at another layout, then back to the list: the text is still there.
        CamWindow().tbr_ToolClick("ID_View1Camera");
        CamWindow().tbr_ToolClick("ID_ViewList");
        QVERIFY(!CamWindow().isVisible());
        QCOMPARE(m().EventLineText(), line);
    }

    void controlNumberOfTheWrongKindIsReportedOnce() {
        startWithCameras();
        rec(0)[cs::CtrlIndex] = QString("0");
        tickAt(kMonday);
        tickAt(kMonday.addSecs(1));
        QCOMPARE(f->boxes(), QStringList{LangText("frmMain", "str_frmMain_Msg23") + "8"});
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbCritical));
        rec(0)[cs::CtrlIndex] = val::Int(0);
        tickAt(kMonday.addSecs(2));
        rec(0)[cs::CtrlIndex] = QString("0");
        tickAt(kMonday.addSecs(3));
        QCOMPARE(forms::MsgBoxLog().size(), 2);
    }

    // ---- motion recording end and trigger outputs -----------------------------------------

    // A motion recording ends 31 s after the last motion, not at 30 s; a recording by hand of a
    // camera in motion mode is left alone and its LastMotionTime follows the clock.
    void motionRecordingEnd_data() {
        QTest::addColumn<int>("startMode");
        QTest::newRow("motion start") << 2;
        QTest::newRow("by hand") << 0;
    }
    void motionRecordingEnd() {
        QFETCH(int, startMode);
        startWithCameras();
        rec(0)[cs::MotionDetectMode] = val::Lng(2);
        forms::SetNow(kMonday);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, startMode), StartResult::Started);
        rec(0)[cs::LastMotionTime] = val::DateTimeText(kMonday);
        motionTickAt(kMonday.addSecs(30));
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(val::CStr(rec(0)[cs::LastMotionTime]),
                 val::DateTimeText(startMode == 2 ? kMonday : kMonday.addSecs(30)));
        motionTickAt(kMonday.addMSecs(31500));
        QCOMPARE(cam(0).ViewState(), startMode == 2 ? 1 : 2);
        QCOMPARE(icon(0), startMode == 2 ? 1 : 3);
        QCOMPARE(val::CStr(rec(0)[cs::LastMotionTime]), val::DateTimeText(kMonday.addSecs(31)));
    }

    // On-time 1 s, interval 300 s, a motion recording that goes on (motion keeps coming): output
    // 1 is on for about a second at the start of every 300-second cycle, output 2 stays off.
    void triggerCycleOfAMotionRecording() {
        startWithCameras();
        rec(0)[cs::MotionDetectMode] = val::Lng(2);
        rec(0)[cs::Trigger1Enable] = val::Int(1);
        rec(0)[cs::Trigger1OnTime] = val::Int(1);
        rec(0)[cs::Trigger1Interval] = val::Int(300);
        forms::SetNow(kMonday);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 2), StartResult::Started);
        QCOMPARE(device(0).TriggerOutput(1), 1);
        QList<qint64> onAt{0}, offAt;
        int was = 1;
        for (qint64 ms = 500; ms <= 700000; ms += 500) {
            rec(0)[cs::LastMotionTime] = val::DateTimeText(kMonday.addMSecs(ms));
            motionTickAt(kMonday.addMSecs(ms));
            const int on = device(0).TriggerOutput(1);
            if (on != was) (on ? onAt : offAt) << ms;
            was = on;
            QCOMPARE(device(0).TriggerOutput(2), 0);
        }
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(onAt.size(), 3);
        QCOMPARE(offAt.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(offAt[i] - onAt[i] >= 500 && offAt[i] - onAt[i] <= 1000, qPrintable(QString::number(i)));
            if (i > 0) QVERIFY(onAt[i] - onAt[i - 1] >= 300000 && onAt[i] - onAt[i - 1] <= 301000);
        }
    }

    // A pulse that began in a motion recording lasts its full on-time after the recording ended,
    // also when the output was disabled meanwhile.
    void aPulseOutlastsItsRecording() {
        startWithCameras();
        rec(0)[cs::MotionDetectMode] = val::Lng(2);
        rec(0)[cs::Trigger1Enable] = val::Int(1);
        rec(0)[cs::Trigger1OnTime] = val::Int(10);
        forms::SetNow(kMonday);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 2), StartResult::Started);
        QCOMPARE(device(0).TriggerOutput(1), 1);
        forms::SetNow(kMonday.addSecs(2));
        m().StopVideoCapture(0);
        rec(0)[cs::Trigger1Enable] = val::Int(0);
        motionTickAt(kMonday.addSecs(10));
        QCOMPARE(device(0).TriggerOutput(1), 1);
        motionTickAt(kMonday.addSecs(11));
        QCOMPARE(device(0).TriggerOutput(1), 0);
        QCOMPARE(val::CStr(rec(0)[cs::LastMotionTime]), val::DateTimeText(kMonday.addSecs(11)));
    }

    // An output enabled while a motion recording runs has had no motion start to open its cycle:
    // the tick opens one and switches it on, and the camera after it is handled in the same tick.
    void anOutputEnabledDuringTheRecording() {
        startWithCameras(2);
        for (int slot = 0; slot < 2; ++slot) rec(slot)[cs::MotionDetectMode] = val::Lng(2);
        forms::SetNow(kMonday);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 2), StartResult::Started);
        QCOMPARE(m().CmdCameraCaptureVideoStart(1, 2), StartResult::Started);
        rec(0)[cs::LastMotionTime] = val::DateTimeText(kMonday.addSecs(40));
        rec(1)[cs::LastMotionTime] = val::DateTimeText(kMonday);
        rec(0)[cs::Trigger1Enable] = val::Int(1);
        QCOMPARE(Trigger1CycleStart[0], QString());
        motionTickAt(kMonday.addSecs(40));
        QCOMPARE(Trigger1CycleStart[0], val::DateTimeText(kMonday.addSecs(40)));
        QCOMPARE(device(0).TriggerOutput(1), 1);
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(cam(1).ViewState(), 1);  // its last motion was 40 s ago
    }

    // A failure at one camera is passed over quietly; the cameras after it are handled.
    void aFailingCameraLeavesTheMotionTickToTheOthers() {
        startWithCameras(2);
        for (int slot = 0; slot < 2; ++slot) rec(slot)[cs::MotionDetectMode] = val::Lng(2);
        forms::SetNow(kMonday);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 2), StartResult::Started);
        QCOMPARE(m().CmdCameraCaptureVideoStart(1, 2), StartResult::Started);
        rec(0)[cs::AVIStartMode] = QString("motion");  // cannot be read
        rec(1)[cs::LastMotionTime] = val::DateTimeText(kMonday);
        motionTickAt(kMonday.addSecs(31));
        QCOMPARE(cam(1).ViewState(), 1);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }
};

TARNEL_TEST_MAIN(TestRecordingSupervisor)
#include "tst_RecordingSupervisor.moc"
