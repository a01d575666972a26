// The main window's camera notification procedure: the recording events' status texts, what the
// close leaves of the notifications, and the answers to what it does not handle.
#include "mainwin/MainFixture.h"

#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "util/modValue.h"
#include "view/modWndProc.h"

using camera::kNotifyAlarmMail;
using camera::kNotifyMotion;
using camera::kNotifyRecording;
using camera::kNotifySnapshot;

class TestModWndProc : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    frmMain& m() { return *f->main; }
    qintptr notify(int message, qintptr slot, qintptr code = 0) { return m().CameraNotifyWndProc(message, slot, code); }

    bool startWithCameras() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}});
        return f->startAndActivate();
    }

private slots:
    void init() { f = std::make_unique<MainFixture>(); }
    void cleanup() { f.reset(); }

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
