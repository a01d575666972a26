// Recording by hand from the main window and the view window on the simulated cameras, the
// trigger outputs of motion starts, a start that waits for its connection, and the recording
// failure reports.
#include "capture/RecordingFixture.h"

#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedDevice.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "support/VideoSupport.h"
#include "util/modValue.h"
#include "capture/Recording.h"

#include <QDir>
#include <QGuiApplication>

namespace {
const QDateTime kNow(QDate(2026, 3, 4), QTime(5, 6, 7));
}

class TestRecording : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingFixture> f;

    frmMain& m() { return *f->main; }
    QString recPath() const { return f->recPath(); }
    int icon(int slot) { return m().explorer->ListPane().Row(slot).RowIcon(); }
    bool mainTool(const char* id) { return m().tbr->Tools(id).Enabled(); }
    CameraRecordData& rec(int slot) { return CameraRecord[slot]; }

    // The main window with cameras at 127.0.1.1 and 127.0.1.2 (enabled), recording into rec/.
    void startWithCameras(const RecordingFixture::Cameras& cameras = RecordingFixture::kTwoCameras) {
        QVERIFY(f->startRecordingInto(cameras));
        forms::MsgBoxLog().clear();
    }
    void select(int slot) { m().explorer->ListPane().SetSelectedRow(slot); }

private slots:
    void init() { f = std::make_unique<RecordingFixture>(); }
    void cleanup() { f.reset(); }

    // The operator's road: a camera that lost its connection is connected, records into a file
    // ffprobe reads, and the stop puts the row and the tools back.
    void mainWindowStartConnectsRecordsAndStops() {
        startWithCameras();
        cam(0).Disconnect();
        select(0);
        forms::SetNow(kNow);
        m().m_Succeed = false;
        m().tbr_ToolClick("ID_CameraCaptureVideoStart");
        QVERIFY(m().m_Succeed);
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(icon(0), 3);
        QCOMPARE(val::CStr(rec(0)[cs::AVIOpenFileDate]), QString("2026-03-04 05:06:07"));
        QCOMPARE(val::CLng(rec(0)[cs::AVIStartMode]), 0);
        QVERIFY(!mainTool("ID_CameraCaptureVideoStart"));
        QVERIFY(mainTool("ID_CameraCaptureVideoStop"));
        QCOMPARE(m().EventLineText(), QString());
        const QString file = cam(0).RecordFileName();
        QCOMPARE(file, recPath() + "/" + val::CStr(rec(0)[cs::SysName]) + "/20260304050607.avi");
        QCOMPARE(cam(0).NotifyId(), 0);
        QCOMPARE(cam(0).SnapshotFile(), forms::ProgramFolder() + "/Email 0.jpg");
        QTRY_VERIFY(cam(0).Stats().framesRecorded >= 10);

        m().tbr_ToolClick("ID_CameraCaptureVideoStop");
        QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(icon(0), 1);
        QVERIFY(mainTool("ID_CameraCaptureVideoStart"));
        QVERIFY(!mainTool("ID_CameraCaptureVideoStop"));
        QVERIFY(!BusyFlag);
        const testsupport::ProbeResult probe = testsupport::Probe(file);
        QVERIFY2(probe.Clean(), qPrintable(probe.errors));
        QVERIFY(probe.frames >= 10);
    }

    // A disabled camera is connected only for its recording (a restart or motion start asks for
    // it; the tool does not offer it).
    void disabledCameraIsDisconnectedAfterItsRecording() {
        startWithCameras({{"127.0.1.1", 0}});
        QCOMPARE(cam(0).ViewState(), 0);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(icon(0), 3);
        // The tools are not for a disabled camera: a click changes nothing.
        select(0);
        m().tbr_ToolClick("ID_CameraCaptureVideoStop");
        QCOMPARE(cam(0).ViewState(), 2);
        m().StopVideoCapture(0);
        QCOMPARE(cam(0).ViewState(), 0);
        QCOMPARE(icon(0), 0);
    }

    // A broken camera keeps its icon and its connection; a camera that does not record is left
    // alone.
    void stopFollowsCtrlEnable() {
        startWithCameras();
        QCOMPARE(m().CmdCameraCaptureVideoStart(1, 0), StartResult::Started);
        rec(1)[cs::CtrlEnable] = val::Int(CamBroken);
        m().SetRowIcon(1, 2);
        m().StopVideoCapture(1);
        QCOMPARE(cam(1).ViewState(), 1);
        QCOMPARE(icon(1), 2);
        // Nothing to stop: nothing changes.
        m().SetRowIcon(1, 3);
        m().StopVideoCapture(1);
        QCOMPARE(icon(1), 3);
    }

    void startOnARecordingCameraSetsTheResult() {
        startWithCameras();
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        const QString file = cam(0).RecordFileName();
        m().m_Succeed = false;
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 2), StartResult::AlreadyRecording);
        QVERIFY(m().m_Succeed);
        QCOMPARE(cam(0).RecordFileName(), file);
        QCOMPARE(val::CLng(rec(0)[cs::AVIStartMode]), 0);
    }

    void aFailedOpenChangesNeitherTheStartModeNorTheRow() {
        startWithCameras();
        rec(0)[cs::PathOptions] = val::Lng(0);
        rec(0)[cs::AVIStartMode] = val::Lng(1);
        rec(0)[cs::AVIOpenFileDate] = QString("2026-01-01 00:00:00");
        select(0);
        m().m_Succeed = true;
        m().tbr_ToolClick("ID_CameraCaptureVideoStart");
        QVERIFY(!m().m_Succeed);
        QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(val::CLng(rec(0)[cs::AVIStartMode]), 1);
        QCOMPARE(val::CStr(rec(0)[cs::AVIOpenFileDate]), QString("2026-01-01 00:00:00"));
        QCOMPARE(icon(0), 1);
        QCOMPARE(f->boxes(), QStringList{LangText("General", "str_Msg2")});
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
        QVERIFY(mainTool("ID_CameraCaptureVideoStart"));
        QVERIFY(!mainTool("ID_CameraCaptureVideoStop"));
        QVERIFY(!BusyFlag);
    }

    // A connection that is not there right after Connect: the start waits for it, says so at
    // once, and records when the control reports itself connected.
    void aStartWaitsForTheConnection() {
        startWithCameras();
        camsim::SimulatedDevice* device = camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.2");
        device->loginRequired = true;
        cam(1).Disconnect();
        rec(1)[cs::LoginPassword] = QString("wrong");
        QCOMPARE(m().CmdCameraCaptureVideoStart(1, 2), StartResult::WaitingForConnection);
        QVERIFY(!m().m_Succeed);
        QCOMPARE(cam(1).ViewState(), 0);
        QVERIFY(RecordingRestart[1]);
        QCOMPARE(icon(1), 1);

        device->loginRequired = false;
        cam(1).Connect();
        QCOMPARE(cam(1).ViewState(), 1);  // the start follows from the event loop
        QTRY_COMPARE(cam(1).ViewState(), 2);
        QVERIFY(!RecordingRestart[1]);
        QCOMPARE(icon(1), 3);
        QCOMPARE(val::CLng(rec(1)[cs::AVIStartMode]), 2);
        QVERIFY(cam(1).RecordFileName().startsWith(recPath() + "/" + val::CStr(rec(1)[cs::SysName]) + "_MotionFiles/"));
    }

    void aStopDropsAWaitingStart() {
        startWithCameras();
        RecordingRestart[0] = true;
        m().StopVideoCapture(0);
        QVERIFY(!RecordingRestart[0]);
        cam(0).Disconnect();
        cam(0).Connect();
        QTest::qWait(50);
        QCOMPARE(cam(0).ViewState(), 1);
    }

    // ---- the view window's tools --------------------------------------------------------------

    void viewWindowStartAndStop() {
        startWithCameras();
        m().tbr_ToolClick("ID_View4Cameras");
        frmCam& view = CamWindow();
        ActiveCamera = 1;
        emit view.tbr->ToolClick("ID_CameraCaptureVideoStart");
        QVERIFY(view.StartSucceeded());
        QCOMPARE(cam(1).ViewState(), 2);
        QCOMPARE(icon(1), 3);
        QVERIFY(!view.tbr->Tools("ID_CameraCaptureVideoStart").Enabled());
        QVERIFY(view.tbr->Tools("ID_CameraCaptureVideoStop").Enabled());
        QVERIFY(!view.tbr->Tools("ID_CameraEnable").Enabled());
        QVERIFY(!BusyFlag);
        emit view.tbr->ToolClick("ID_CameraCaptureVideoStop");
        QCOMPARE(cam(1).ViewState(), 1);
        QCOMPARE(icon(1), 1);
        QVERIFY(view.tbr->Tools("ID_CameraCaptureVideoStart").Enabled());
        QVERIFY(!view.tbr->Tools("ID_CameraCaptureVideoStop").Enabled());
        QVERIFY(!BusyFlag);
        // A file that cannot be opened: the box, and the flags cleared.
        rec(1)[cs::PathOptions] = val::Lng(0);
        emit view.tbr->ToolClick("ID_CameraCaptureVideoStart");
        QVERIFY(!view.StartSucceeded());
        QCOMPARE(f->boxes(), QStringList{LangText("General", "str_Msg2")});
        QVERIFY(!BusyFlag);
    }

    // A failing step of the view window's start or stop must not leave BusyFlag (every later
    // click of both windows dropped) or the hourglass behind.
    void viewWindowFailuresClearTheFlagsAndAreReported_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("start") << "ID_CameraCaptureVideoStart" << "StartViewRecording";
        QTest::newRow("stop") << "ID_CameraCaptureVideoStop" << "StopViewRecording";
    }
    void viewWindowFailuresClearTheFlagsAndAreReported() {
        QFETCH(QString, id);
        QFETCH(QString, title);
        startWithCameras();
        frmCam& view = CamWindow();
        ActiveCamera = 0;
        rec(0)[cs::CtrlIndex] = val::Int(99);  // no such control
        emit view.tbr->ToolClick(id);
        QVERIFY(!BusyFlag);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, title);
        rec(0)[cs::CtrlIndex] = val::Int(0);
    }

    // ---- motion starts and the trigger outputs ---------------------------------------------

    void motionStartsFollowTheTriggerCycle() {
        startWithCameras();
        camsim::SimulatedDevice* device = camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.1");
        rec(0)[cs::Trigger1Enable] = val::Int(1);
        rec(0)[cs::Trigger1OnTime] = val::Int(10);
        rec(0)[cs::Trigger1Interval] = val::Int(300);
        const auto motionStart = [&](int seconds) {
            forms::SetNow(kNow.addSecs(seconds));
            QCOMPARE(m().CmdCameraCaptureVideoStart(0, 2), StartResult::Started);
            QCOMPARE(val::CLng(rec(0)[cs::AVIStartMode]), 2);
            m().StopVideoCapture(0);
        };
        motionStart(0);  // a cycle opens now: the output goes on
        QCOMPARE(Trigger1CycleStart[0], QString("2026-03-04 05:06:07"));
        QVERIFY(Trigger1Armed[0]);
        QCOMPARE(device->TriggerOutput(1), 1);
        motionStart(40);  // past the on-time: off, and the cycle goes on
        QCOMPARE(device->TriggerOutput(1), 0);
        QCOMPARE(Trigger1CycleStart[0], QString("2026-03-04 05:06:07"));
        Trigger1Armed[0] = false;  // the operator's trigger-off tool in this cycle
        cam(0).SetTriggerOutput1(0);
        motionStart(5);
        QCOMPARE(device->TriggerOutput(1), 0);
        motionStart(301);  // a new cycle
        QCOMPARE(Trigger1CycleStart[0], QString("2026-03-04 05:11:08"));
        QVERIFY(Trigger1Armed[0]);
        QCOMPARE(device->TriggerOutput(1), 1);
        // Output 2 is not enabled: untouched.
        QCOMPARE(Trigger2CycleStart[0], QString());
        QCOMPARE(device->TriggerOutput(2), 0);
    }

    // ---- failure reports --------------------------------------------------------------------

    void stopReportOfTheMainWindow_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("toolsTouched");
        QTest::newRow("the selected camera") << 1 << true;
        QTest::newRow("another camera") << 0 << false;
        QTest::newRow("nothing selected") << -1 << false;
    }
    void stopReportOfTheMainWindow() {
        QFETCH(int, selected);
        QFETCH(bool, toolsTouched);
        startWithCameras();
        select(selected);
        m().SetRowIcon(1, 3);
        m().tbr->Tools("ID_CameraCaptureVideoStart").SetEnabled(false);
        m().tbr->Tools("ID_CameraCaptureVideoStop").SetEnabled(true);
        forms::SetNow(kNow);
        m().HandleStopRecording(1);
        QCOMPARE(icon(1), 1);
        QCOMPARE(mainTool("ID_CameraCaptureVideoStart"), toolsTouched);
        QCOMPARE(mainTool("ID_CameraCaptureVideoStop"), !toolsTouched);
        const QString m1 = LangText("General", "str_Msg1");
        const QString m2 = LangText("General", "str_Msg2");
        QVERIFY(!m1.isEmpty() && !m2.isEmpty());
        QCOMPARE(m().EventLineText(), "05:06:07  127.0.1.2  " + m1 + "  " + m2);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QCOMPARE(box.text, "127.0.1.2\r\n" + m1 + "\r\n" + m2);
        QCOMPARE(box.icon(), int(forms::vbExclamation));
        QCOMPARE(box.buttons(), int(forms::vbOKOnly));
        QCOMPARE(box.title, QString("Tarnel"));
    }

    // The view window's stop report: the main window's box and event line text, the main
    // window's tools left alone.
    void stopReportOfTheViewWindow() {
        startWithCameras();
        select(0);
        m().SetRowIcon(0, 3);
        m().tbr->Tools("ID_CameraCaptureVideoStart").SetEnabled(false);
        forms::SetNow(kNow);
        CamWindow().DiskSpaceFull(0);
        QCOMPARE(icon(0), 1);
        QVERIFY(!mainTool("ID_CameraCaptureVideoStart"));
        const QString m1 = LangText("General", "str_Msg1");
        const QString m2 = LangText("General", "str_Msg2");
        QCOMPARE(m().EventLineText(), "05:06:07  127.0.1.1  " + m1 + "  " + m2);
        QCOMPARE(f->boxes(), QStringList{"127.0.1.1\r\n" + m1 + "\r\n" + m2});
    }

    void openFailureReportOfTheMainWindow() {
        startWithCameras();
        forms::SetNow(kNow);
        UseOverWrite = 1;
        m().HandleOpenAviFileFail(1);
        QCOMPARE(m().EventLineText(), "05:06:07  " + LangText("frmMain", "str_frmMain_Msg24") + "  127.0.1.2  " +
                                          LangText("frmMain", "str_frmMain_Msg28"));
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(UseOverWrite, 1);
    }

    void openFailureReportsOfTheViewWindow_data() {
        QTest::addColumn<int>("errorNo");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("useOverWrite");
        QTest::newRow("0") << 0 << "05:06:07   Disk space is full !!   127.0.1.2   Recording has stopped ! " << 1;
        QTest::newRow("1") << 1
                           << "05:06:07   Recording fail ! 127.0.1.2 It will automatically disable the over-write "
                              "function . ErrorNo:1"
                           << 0;
        QTest::newRow("2") << 2
                           << "05:06:07   Recording fail ! 127.0.1.2 It will automatically disable the over-write "
                              "function . ErrorNo:2"
                           << 0;
        QTest::newRow("3") << 3 << "05:06:07   Disk space is full ! 127.0.1.2 Recording fail " << 1;
        QTest::newRow("4") << 4 << "before" << 1;
    }
    void openFailureReportsOfTheViewWindow() {
        QFETCH(int, errorNo);
        QFETCH(QString, status);
        QFETCH(int, useOverWrite);
        startWithCameras();
        forms::SetNow(kNow);
        UseOverWrite = 1;
        m().SetEventLine("before");
        CamWindow().HandleOpenAviFileFail(1, errorNo);
        QCOMPARE(m().EventLineText(), status);
        QCOMPARE(UseOverWrite, useOverWrite);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }
};

TARNEL_TEST_MAIN(TestRecording)
#include "tst_Recording.moc"
