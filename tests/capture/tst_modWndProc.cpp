// The main window's camera notification procedure: recordings restarted and reported, motion
// recordings started, what the close leaves of the notifications, and the answers to what it
// does not handle.
#include "capture/RecordingFixture.h"

#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "platform/camera/sim/SimulatedDevice.h"
#include "platform/widgets/Explorer.h"
#include "support/VideoSupport.h"
#include "util/modValue.h"
#include "capture/modWndProc.h"

#include <QDir>
#include <QFile>

using camera::kNotifyAlarmMail;
using camera::kNotifyMotion;
using camera::kNotifyRecording;
using camera::kNotifySnapshot;

namespace {
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 0, 0));
}

class TestModWndProc : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingFixture> f;

    frmMain& m() { return *f->main; }
    qintptr notify(int message, qintptr slot, qintptr code = 0) { return m().CameraNotifyWndProc(message, slot, code); }

    CameraRecordData& rec(int slot) { return CameraRecord[slot]; }
    QString recPath() const { return f->recPath(); }
    QString lastMotion(int slot) { return val::CStr(rec(slot)[cs::LastMotionTime]); }

    // Cameras recording into rec/ with the clock at kNow, the main window shown.
    bool startWithCameras(const RecordingFixture::Cameras& cameras = RecordingFixture::kTwoCameras) {
        if (!f->startRecordingInto(cameras)) return false;
        forms::SetNow(kNow);
        m().show();
        return true;
    }
    bool startSixCameras() { return startWithCameras(RecordingFixture::kSixCameras); }
    // Slot 0 records on motion, motion recordings kept apart.
    void recordOnMotion(int slot = 0) {
        rec(slot)[cs::RecordingActionMode] = val::Lng(2);
        rec(slot)[cs::UseMotionDetect] = val::Lng(1);
        KeepMotionFile = 1;
        LastMotionStart[slot] = kNow.addSecs(-60);
    }
    QString motionFolder(int slot) {
        return recPath() + "/" + val::CStr(rec(slot)[cs::SysName]) + "_MotionFiles";
    }
    QStringList recordings(const QString& folder) {
        return QDir(folder).entryList({"*.avi"}, QDir::Files, QDir::Name);
    }
    QString openFailureText(int slot) {
        return "10:00:00  " + LangText("frmMain", "str_frmMain_Msg24") + "  " +
               val::CStr(rec(slot)[cs::SysIPAddress]) + "  " + LangText("frmMain", "str_frmMain_Msg28");
    }

private slots:
    void init() { f = std::make_unique<RecordingFixture>(); }
    void cleanup() { f.reset(); }

    // A recording the camera ended (it dropped off, its pictures stalled, its picture size
    // changed) starts again as the kind it was, so a motion or schedule recording still ends.
    void restartKeepsTheStartMode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("startMode");
        QTest::addColumn<bool>("viewShown");
        QTest::addColumn<bool>("closing");
        QTest::newRow("code 3, by hand") << 3 << 0 << false << false;
        QTest::newRow("code 3, schedule") << 3 << 1 << false << false;
        QTest::newRow("code 3, motion") << 3 << 2 << false << false;
        QTest::newRow("code 1, motion") << 1 << 2 << false << false;
        QTest::newRow("code 2, schedule") << 2 << 1 << false << false;
        QTest::newRow("code 3, motion, view shown") << 3 << 2 << true << false;
    }
    void restartKeepsTheStartMode() {
        QFETCH(int, code);
        QFETCH(int, startMode);
        QFETCH(bool, viewShown);
        QFETCH(bool, closing);
        QVERIFY(startSixCameras());
        KeepMotionFile = 0;
        QCOMPARE(m().CmdCameraCaptureVideoStart(5, startMode), StartResult::Started);
        const QString first = cam(5).RecordFileName();
        cam(5).StopRecording();  // the control has closed the file, as it does before these codes
        if (viewShown) CamWindow().show();
        ClosingFlag = closing;
        m().SetEventLine("before");
        QCOMPARE(notify(kNotifyRecording, 5, code), qintptr(0));
        QCOMPARE(cam(5).ViewState(), 2);
        QCOMPARE(val::CLng(rec(5)[cs::AVIStartMode]), startMode);
        QVERIFY(cam(5).RecordFileName() != first);
        const QString status =
            viewShown ? QString("before") : "127.0.1.3" + LangText("General", notify::RecordingEventKey(code));
        QCOMPARE(m().EventLineText(), status);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        for (int slot = 0; slot < 5; ++slot) QCOMPARE(cam(slot).ViewState(), 0);
    }

    void restartModeOfAnOddStartMode_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("motion") << QVariant(2) << 2;
        QTest::newRow("schedule as text") << QVariant("1") << 1;
        QTest::newRow("empty") << QVariant() << 0;
        QTest::newRow("out of range") << QVariant(7) << 0;
        QTest::newRow("no number") << QVariant("motion") << 0;
    }
    void restartModeOfAnOddStartMode() {
        QFETCH(QVariant, stored);
        QFETCH(int, mode);
        QCOMPARE(notify::RestartMode(stored), mode);
    }

    // The real thing: the camera's picture size changes during a motion recording; the stream
    // closes the file and asks for a restart, and the motion recording goes on in a new file.
    void pictureSizeChangeRestartsAMotionRecording() {
        QVERIFY(startSixCameras());
        recordOnMotion(5);
        testsupport::VideoDevice("127.0.1.3", 0);
        QTRY_COMPARE(QImage::fromData(cam(5).CurrentJpeg()).width(), 160);
        QCOMPARE(m().CmdCameraCaptureVideoStart(5, 2), StartResult::Started);
        QTRY_VERIFY(cam(5).Stats().framesRecorded >= 3);
        forms::SetNow(kNow.addSecs(1));  // the new file's name
        testsupport::VideoDevice("127.0.1.3", 1);
        QTRY_COMPARE_WITH_TIMEOUT(recordings(motionFolder(5)).size(), 2, 10000);
        QTRY_COMPARE(cam(5).ViewState(), 2);
        QCOMPARE(val::CLng(rec(5)[cs::AVIStartMode]), 2);
        QCOMPARE(m().EventLineText(), "127.0.1.3" + LangText("General", "str_Msg7"));
    }

    // The control stopped recording (disk full): told the same way whichever window is shown,
    // with a box and on the event line.
    void recordingStoppedReport_data() {
        QTest::addColumn<bool>("viewShown");
        QTest::newRow("view hidden") << false;
        QTest::newRow("view shown") << true;
    }
    void recordingStoppedReport() {
        QFETCH(bool, viewShown);
        QVERIFY(startWithCameras());
        if (viewShown) CamWindow().show();
        m().SetEventLine("before");
        m().explorer->ListPane().Row(1).SetRowIcon(3);
        QCOMPARE(notify(kNotifyRecording, 1, 0), qintptr(0));
        const QString m1 = LangText("General", "str_Msg1");
        const QString m2 = LangText("General", "str_Msg2");
        QCOMPARE(f->boxes(), QStringList{"127.0.1.2\r\n" + m1 + "\r\n" + m2});
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
        QCOMPARE(m().explorer->ListPane().Row(1).RowIcon(), 1);
        QCOMPARE(m().EventLineText(), "10:00:00  127.0.1.2  " + m1 + "  " + m2);
    }

    // A restart or motion start whose file cannot be opened is reported where the operator looks.
    void startFailureIsReported_data() {
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("viewShown");
        QTest::newRow("restart, view hidden") << kNotifyRecording << false;
        QTest::newRow("restart, view shown") << kNotifyRecording << true;
        QTest::newRow("motion, view hidden") << kNotifyMotion << false;
        QTest::newRow("motion, view shown") << kNotifyMotion << true;
    }
    void startFailureIsReported() {
        QFETCH(int, message);
        QFETCH(bool, viewShown);
        QVERIFY(startWithCameras());
        recordOnMotion(1);
        rec(1)[cs::AVIStartMode] = val::Lng(1);
        rec(1)[cs::PathOptions] = val::Lng(0);  // no usable recording path
        if (viewShown) CamWindow().show();
        QCOMPARE(notify(message, 1, 2), qintptr(0));
        QCOMPARE(cam(1).ViewState(), 1);
        QCOMPARE(val::CLng(rec(1)[cs::AVIStartMode]), 1);
        const QString expected = viewShown ? "10:00:00   Disk space is full ! 127.0.1.2 Recording fail "
                                           : openFailureText(1);
        QCOMPARE(m().EventLineText(), expected);
        if (message == kNotifyMotion) QCOMPARE(lastMotion(1), QString("2026-12-12 10:00:00"));
    }

    // Two motions 5 s apart on an idle camera start one recording; both move the motion time.
    void motionStartsOneRecording() {
        QVERIFY(startWithCameras());
        recordOnMotion();
        QCOMPARE(notify(kNotifyMotion, 0), qintptr(0));
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(val::CLng(rec(0)[cs::AVIStartMode]), 2);
        QCOMPARE(QFileInfo(cam(0).RecordFileName()).absolutePath(), motionFolder(0));
        QCOMPARE(LastMotionStart[0], kNow);
        QCOMPARE(lastMotion(0), QString("2026-12-12 10:00:00"));
        QCOMPARE(m().explorer->ListPane().Row(0).RowIcon(), 3);

        cam(0).StopRecording();
        forms::SetNow(kNow.addSecs(5));
        QCOMPARE(notify(kNotifyMotion, 0), qintptr(0));
        QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(LastMotionStart[0], kNow);
        QCOMPARE(lastMotion(0), QString("2026-12-12 10:00:05"));
        QCOMPARE(recordings(motionFolder(0)).size(), 1);

        forms::SetNow(kNow.addSecs(11));
        QCOMPARE(notify(kNotifyMotion, 0), qintptr(0));
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(recordings(motionFolder(0)).size(), 2);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    // A motion while the camera records (here by hand) only moves the motion time.
    void motionWhileRecording() {
        QVERIFY(startWithCameras());
        recordOnMotion();
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        const QString file = cam(0).RecordFileName();
        forms::SetNow(kNow.addSecs(3));
        QCOMPARE(notify(kNotifyMotion, 0), qintptr(0));
        QCOMPARE(cam(0).RecordFileName(), file);
        QCOMPARE(val::CLng(rec(0)[cs::AVIStartMode]), 0);
        QCOMPARE(LastMotionStart[0], kNow.addSecs(-60));
        QCOMPARE(lastMotion(0), QString("2026-12-12 10:00:03"));
    }

    void motionLeavesOtherModesAlone_data() {
        QTest::addColumn<int>("actionMode");
        QTest::addColumn<int>("useMotionDetect");
        QTest::newRow("schedule mode") << 1 << 1;
        QTest::newRow("manual mode") << 0 << 1;
        QTest::newRow("motion detection off") << 2 << 0;
    }
    void motionLeavesOtherModesAlone() {
        QFETCH(int, actionMode);
        QFETCH(int, useMotionDetect);
        QVERIFY(startWithCameras());
        recordOnMotion();
        rec(0)[cs::RecordingActionMode] = val::Lng(actionMode);
        rec(0)[cs::UseMotionDetect] = val::Lng(useMotionDetect);
        const QString before = lastMotion(0);
        QCOMPARE(notify(kNotifyMotion, 0), qintptr(0));
        QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(lastMotion(0), before);
        QCOMPARE(LastMotionStart[0], kNow.addSecs(-60));
        QVERIFY(!QDir(recPath()).exists());
    }

    // The camera's own motion detection, end to end: an object crossing the picture starts a
    // motion recording.
    void simulatedMotionStartsARecording() {
        QVERIFY(startWithCameras());
        recordOnMotion(1);
        cam(1).SetMotionMode(AlignMotionMode(1));
        QTest::qWait(300);  // a few frames for the detector's reference
        camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.2")->StartMotionEvent(40);
        QTRY_COMPARE_WITH_TIMEOUT(cam(1).ViewState(), 2, 5000);
        QCOMPARE(val::CLng(rec(1)[cs::AVIStartMode]), 2);
        QCOMPARE(QFileInfo(cam(1).RecordFileName()).absolutePath(), motionFolder(1));
        QCOMPARE(lastMotion(1), QString("2026-12-12 10:00:00"));
        QCOMPARE(cam(0).ViewState(), 1);
    }

    // The camera records on motion, and an object crosses its picture as the start-up connects
    // it, in the very second of the start-up (the clock fixed there): the motion, handled while
    // the log-in box is still up, starts the recording at once.
    void motionAsTheCamerasConnectIsRecorded() {
        const QString profile = f->writeProfile({{"127.0.1.1", 1}});
        QFile file(profile);
        QVERIFY(file.open(QIODevice::Append));
        file.write("\tRecordingActionMode = s\"2\"\n\tUseMotionDetect = s\"1\"\n\tMotionDetectMode = s\"10\"\n"
                   "\tAVIFilePath = s\"" + recPath().toUtf8() + "\"\n");
        file.close();
        f->useProfile(profile);
        forms::SetNow(kNow);
        QVERIFY(f->startWith([this](frmLogin* login) {
            QCOMPARE(cam(0).ViewState(), 1);  // connected by the settings load
            QTest::qWait(300);                // a few frames for the detector's reference
            camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.1")->StartMotionEvent(40);
            QTRY_COMPARE_WITH_TIMEOUT(cam(0).ViewState(), 2, 5000);
            login->txtUserName->setText("admin");
            login->txtPassword->setText("admin");
            login->cmdOK->click();
        }));
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(LastMotionStart[0], kNow);
        QCOMPARE(val::CLng(rec(0)[cs::AVIStartMode]), 2);
        QVERIFY(cam(0).RecordFileName().startsWith(recPath() + "/"));
        m().Form_Activate();  // the start-up's refresh leaves the recording running
        QCOMPARE(cam(0).ViewState(), 2);
    }

    void recordingEventStatus_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("viewShown");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QString>("key");  // empty: the status line is not touched
        for (int code = 4; code <= 6; ++code) {
            const QString key = notify::RecordingEventKey(code);
            QTest::addRow("code %d", code) << code << false << false << key;
            QTest::addRow("code %d, view shown", code) << code << true << false << QString();
            QTest::addRow("code %d, closing", code) << code << false << true << key;
        }
        // While closing, a restart would bring back a recording the close has just stopped.
        for (int code = 1; code <= 3; ++code) {
            const QString key = notify::RecordingEventKey(code);
            QTest::addRow("code %d, closing", code) << code << false << true << key;
            QTest::addRow("code %d, closing, view shown", code) << code << true << true << key;
        }
        QTest::newRow("code 0, closing") << 0 << false << true << "str_Msg4";
        QTest::newRow("code 0, closing, view shown") << 0 << true << true << "str_Msg4";
        QTest::newRow("code 7") << 7 << false << false << QString();
        QTest::newRow("code -1") << -1 << false << false << QString();
    }
    void recordingEventStatus() {
        QFETCH(int, code);
        QFETCH(bool, viewShown);
        QFETCH(bool, closing);
        QFETCH(QString, key);
        QVERIFY(startWithCameras());
        if (viewShown) CamWindow().show();
        ClosingFlag = closing;
        m().SetEventLine("before");
        QCOMPARE(notify(kNotifyRecording, 1, code), qintptr(0));
        const QString expected = key.isEmpty() ? QString("before") : "127.0.1.2" + LangText("General", key);
        QCOMPARE(m().EventLineText(), expected);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(cam(1).ViewState() != 2);
        QVERIFY(cam(1).RecordFileName().isEmpty());
    }

    void statusTextsExist() {
        QVERIFY(startWithCameras());
        for (int code = 0; code <= 6; ++code) {
            const QString text = LangText("General", notify::RecordingEventKey(code));
            QVERIFY2(text.startsWith(' ') && text.size() > 2, qPrintable(notify::RecordingEventKey(code)));
        }
    }

    // From the close on, motion, snapshots and alarm mails are left alone.
    void closingLeavesTheOtherNotificationsAlone() {
        QVERIFY(startWithCameras());
        auto& rec = CameraRecord[0];
        rec[cs::CaptureFlag] = val::Bool(true);
        const QString picture = f->home->write("pending.tmp", "picture");
        rec[cs::TempFileName] = val::Str(picture);
        rec[cs::LastSendsec] = val::Str("2000-01-01 00:00:00");
        rec[cs::RecordingActionMode] = val::Lng(2);
        rec[cs::UseMotionDetect] = val::Lng(1);
        const QString lastMotion = val::CStr(rec[cs::LastMotionTime]);
        ClosingFlag = true;
        for (int message : {kNotifyMotion, kNotifySnapshot, kNotifyAlarmMail}) QCOMPARE(notify(message, 0), qintptr(0));
        QVERIFY(forms::FileDialogLog().isEmpty());
        QVERIFY(val::CBool(rec[cs::CaptureFlag]));
        QVERIFY(QFile::exists(picture));
        QCOMPARE(val::CStr(rec[cs::LastSendsec]), QString("2000-01-01 00:00:00"));
        QCOMPARE(MailerBusy, (MailerFlags{false, false, false, false}));
        QCOMPARE(val::CStr(rec[cs::LastMotionTime]), lastMotion);
        QCOMPARE(cam(0).ViewState(), 1);
    }

    // A slot outside the camera list or a message of no meaning changes nothing and shows nothing.
    void unknownSlotsAndMessages_data() {
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("slot");
        QTest::newRow("recording, slot 16") << kNotifyRecording << 16;
        QTest::newRow("recording, slot -1") << kNotifyRecording << -1;
        QTest::newRow("recording, slot past the list") << kNotifyRecording << 2;
        QTest::newRow("snapshot, slot 99") << kNotifySnapshot << 99;
        QTest::newRow("mail, slot 2") << kNotifyAlarmMail << 2;
        QTest::newRow("motion, slot 16") << kNotifyMotion << 16;
        QTest::newRow("WM_USER+4") << camera::WM_USER + 4 << 0;
        QTest::newRow("WM_PAINT") << 15 << 0;
    }
    void unknownSlotsAndMessages() {
        QFETCH(int, message);
        QFETCH(int, slot);
        QVERIFY(startWithCameras());
        m().SetEventLine("before");
        QCOMPARE(notify(message, slot, 4), qintptr(0));
        QCOMPARE(m().EventLineText(), QString("before"));
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(forms::FileDialogLog().isEmpty());
        QCOMPARE(MailerBusy, (MailerFlags{false, false, false, false}));
    }

    // The notifications reach the procedure as the controls post them.
    void postedNotificationReachesTheProcedure() {
        QVERIFY(startWithCameras());
        m().SetEventLine("before");
        cam(1).PostNotification(kNotifyRecording, 5);
        QTRY_COMPARE(m().EventLineText(), "127.0.1.2" + LangText("General", "str_Msg9"));
    }

    void motionStartGap_data() {
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("due");
        const QDateTime t(QDate(2026, 12, 12), QTime(10, 0, 0));
        QTest::newRow("5 s") << t << 5 << false;
        QTest::newRow("10 s") << t << 10 << false;
        QTest::newRow("11 s") << t << 11 << true;
        QTest::newRow("10 s back") << t << -10 << false;
        QTest::newRow("11 s back (clock set back)") << t << -11 << true;
        QTest::newRow("two days") << t << 2 * 86400 << true;
        QTest::newRow("never") << QDateTime() << 0 << true;
    }
    void motionStartGap() {
        QFETCH(QDateTime, last);
        QFETCH(int, secondsLater);
        QFETCH(bool, due);
        const QDateTime now = (last.isValid() ? last : QDateTime::currentDateTime()).addSecs(secondsLater);
        QCOMPARE(notify::MotionStartDue(last, now), due);
    }
};

TARNEL_TEST_MAIN(TestModWndProc)
#include "tst_modWndProc.moc"
