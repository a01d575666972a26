// Alarm e-mail from a camera's motion (which also starts its recording) through the main
// window's four mailers to an SMTP server that the test starts on 127.0.0.1: the camera's gap,
// the busy mailers and the close's wait.
#include "capture/RecordingFixture.h"

#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "platform/camera/sim/PictureMaker.h"
#include "platform/camera/sim/SimulatedDevice.h"
#include "platform/mail/Mailer.h"
#include "support/SmtpPeer.h"
#include "util/modValue.h"
#include "capture/AlarmMail.h"

#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

using testsupport::SmtpPeer;

namespace {
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 0, 0));
const QString kLongAgo = "2026-12-12 09:00:00";

// An SMTP server on 127.0.0.1 that fails the mail: it refuses the message once it has it, cuts
// the connection after the greeting, or never says a word.
class FailingSmtp : public QTcpServer {
public:
    enum Mode { Refuse, Drop, Silent };
    explicit FailingSmtp(Mode mode) : m_mode(mode) {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) serve(s);
        });
    }
    QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

private:
    void serve(QTcpSocket* s) {
        if (m_mode == Silent) return;
        s->write("220 test server\r\n");
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
            while (s->canReadLine()) answer(s, s->readLine().trimmed());
        });
    }
    void answer(QTcpSocket* s, const QByteArray& line) {
        const QByteArray command = line.left(4).toUpper();
        if (m_mode == Drop) {
            s->abort();
        } else if (s->property("data").toBool()) {
            if (line != ".") return;
            s->setProperty("data", false);
            s->write("554 5.7.1 message refused\r\n");
        } else if (command == "DATA") {
            s->setProperty("data", true);
            s->write("354 go on\r\n");
        } else if (command == "QUIT") {
            s->write("221 bye\r\n");
            s->disconnectFromHost();
        } else {
            s->write("250 ok\r\n");
        }
    }
    const Mode m_mode;
};
}  // namespace

class TestAlarmMail : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingFixture> f;
    std::unique_ptr<SmtpPeer> m_peer;
    QString m_peerProblem;
    int m_mailsBefore = 0;  // mails the peer had received when the test began

    frmMain& m() { return *f->main; }
    CameraRecordData& rec(int slot) { return CameraRecord[slot]; }
    int mails() const { return m_peer ? m_peer->Count() - m_mailsBefore : 0; }
    int mail(int n) const { return m_mailsBefore + n; }
    bool anyBusy() const { return MailerBusy[0] || MailerBusy[1] || MailerBusy[2] || MailerBusy[3]; }

    void requirePeer() {
        if (!m_peerProblem.isEmpty()) QSKIP(qPrintable(m_peerProblem));
    }

    // Six cameras; slot 5 (127.0.1.3) is enabled and connected, the others disabled. Every
    // camera mails to the peer, its gap long passed, with the clock fixed at kNow.
    bool startSixCameras() {
        f->useCameras(RecordingFixture::kSixCameras);
        if (!f->startAndActivate()) return false;
        forms::SetNow(kNow);
        for (int slot = 0; slot < NumOfCamera; ++slot) {
            auto& r = rec(slot);
            r[cs::MailServer] = val::Str(m_peer ? m_peer->Server() : QString("127.0.0.1:9"));
            r[cs::MailTo] = val::Str(QString("guard%1@example.test").arg(slot));
            r[cs::MailFrom] = val::Str(QString("Camera %1 <cam%1@example.test>").arg(slot));
            r[cs::MailSubject] = val::Str(QString(" motion at camera %1").arg(slot));
            r[cs::SendNextTime] = val::Int(10);
            r[cs::LastSendsec] = val::Str(kLongAgo);
            f->home->write(QString("Email %1.jpg").arg(slot), "picture");  // a motion writes the real one
        }
        return true;
    }

    // The camera of slot 5 recording on motion, with the alarm e-mail bit.
    void mailOnMotion() {
        auto& r = rec(5);
        r[cs::AVIFilePath] = val::Str(f->recPath());
        r[cs::RecordingActionMode] = val::Lng(2);
        r[cs::UseMotionDetect] = val::Lng(1);
        r[cs::MotionDetectMode] = val::Lng(8);
        cam(5).SetMotionMode(AlignMotionMode(5));
    }
    camsim::SimulatedDevice& device5() { return *camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.3"); }
    // Waits for one object to cross the picture, every alarm it gave handled.
    static void waitCrossing() { QTest::qWait(camsim::PictureMaker::kCrossingMs + 500); }

private slots:
    void initTestCase() {
        m_peerProblem = SmtpPeer::Missing();
        if (!m_peerProblem.isEmpty()) return;
        m_peer = std::make_unique<SmtpPeer>();
        const QString problem = m_peer->Start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void init() {
        f = std::make_unique<RecordingFixture>();
        m_mailsBefore = m_peer ? m_peer->Count() : 0;
    }
    void cleanup() {
        f.reset();
        mail::Mailer::SetTimeoutsForTest(0, 0);
    }

    void gapPassed_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("sendNextTime");
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("passed");
        QTest::newRow("3 s of 10") << "2026-12-12 10:00:00" << 10 << 3 << false;
        QTest::newRow("10 s of 10") << "2026-12-12 10:00:00" << 10 << 10 << false;
        QTest::newRow("11 s of 10") << "2026-12-12 10:00:00" << 10 << 11 << true;
        QTest::newRow("same second, gap 0") << "2026-12-12 10:00:00" << 0 << 0 << false;
        QTest::newRow("next second, gap 0") << "2026-12-12 10:00:00" << 0 << 1 << true;
        QTest::newRow("past midnight") << "2026-12-11 23:59:55" << 10 << 300 << true;
        QTest::newRow("clock set back") << "2026-12-12 11:00:00" << 10 << 0 << true;
        QTest::newRow("slashed date") << "2026/12/12 10:00" << 10 << 5 << false;
    }
    void gapPassed() {
        QFETCH(QString, last);
        QFETCH(int, sendNextTime);
        QFETCH(int, secondsLater);
        QFETCH(bool, passed);
        QCOMPARE(alarmmail::GapPassed(last, sendNextTime, kNow.addSecs(secondsLater)), passed);
        QCOMPARE(testsupport::ErrorOf([] { alarmmail::GapPassed("no date", 10, kNow); }), int(errTypeMismatch));
    }

    // The mail of a slot, end to end: motion on the simulated camera, its alarm, the mailer, the
    // server. A second alarm within the camera's gap is dropped.
    void motionAlarmArrivesAsMail() {
        requirePeer();
        QVERIFY(startSixCameras());
        mailOnMotion();
        QTest::qWait(300);  // a few frames for the detector's reference
        device5().StartMotionEvent(40);
        QTRY_COMPARE_WITH_TIMEOUT(mails(), 1, 10000);
        QTRY_VERIFY(!anyBusy());
        QCOMPARE(m_peer->Text(mail(1), "subject"), "2026-12-12 10:00:00 motion at camera 5");
        // The motion started a recording first: the mail names its file.
        QCOMPARE(cam(5).ViewState(), 2);
        QVERIFY(cam(5).RecordFileName().startsWith(f->recPath() + "/"));
        QCOMPARE(m_peer->Text(mail(1), "text").trimmed(), cam(5).RecordFileName());
        QCOMPARE(m_peer->Text(mail(1), "rcpt"), QString("guard5@example.test"));
        QCOMPARE(m_peer->Text(mail(1), "from"), QString("cam5@example.test"));
        QCOMPARE(m_peer->Text(mail(1), "attachment1.name"), QString("Email 5.jpg"));
        QCOMPARE(m_peer->Read(mail(1), "attachment2"), QByteArray("<missing>"));
        const QImage picture = QImage::fromData(m_peer->Read(mail(1), "attachment1"), "JPEG");
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() >= 160);
        QCOMPARE(val::CStr(rec(5)[cs::LastSendsec]), QString("2026-12-12 10:00:00"));

        // Within the gap: the same crossing's later alarms, and a new motion 5 s later.
        waitCrossing();
        forms::SetNow(kNow.addSecs(5));
        device5().StartMotionEvent(40);
        waitCrossing();
        QCOMPARE(mails(), 1);
        QCOMPARE(val::CStr(rec(5)[cs::LastSendsec]), QString("2026-12-12 10:00:00"));
        // Past it, the next motion mails again.
        forms::SetNow(kNow.addSecs(11));
        device5().StartMotionEvent(40);
        QTRY_COMPARE_WITH_TIMEOUT(mails(), 2, 10000);
    }

    // Four mails in progress hold all four mailers; a fifth alarm is dropped, and each flag
    // clears when its own mail is done.
    void busyUntilTheMailIsDone() {
        requirePeer();
        QVERIFY(startSixCameras());
        for (int slot = 0; slot < 4; ++slot) QCOMPARE(DispatchAlarmMail(slot), slot + 1);
        QCOMPARE(MailerBusy, (MailerFlags{true, true, true, true}));
        QCOMPARE(DispatchAlarmMail(4), 0);
        QCOMPARE(val::CStr(rec(4)[cs::LastSendsec]), kLongAgo);
        QTRY_VERIFY_WITH_TIMEOUT(!anyBusy(), 10000);
        QCOMPARE(mails(), 4);
        QStringList to;
        for (int n = 1; n <= 4; ++n) to << m_peer->Text(mail(n), "rcpt");
        to.sort();
        QCOMPARE(to, (QStringList{"guard0@example.test", "guard1@example.test", "guard2@example.test",
                                  "guard3@example.test"}));
        // Once a mailer is idle again it takes the next alarm.
        QCOMPARE(DispatchAlarmMail(4), 1);
        QTRY_COMPARE_WITH_TIMEOUT(mails(), 5, 10000);
    }

    // A mailer still sending is never given a mail, and a camera inside its gap must not
    // clear the flag of the mail in progress.
    void busyMailerIsTestedFirst() {
        QVERIFY(startSixCameras());
        MailerBusy[1] = true;
        rec(5)[cs::LastSendsec] = val::Str(val::DateTimeText(kNow));  // inside the gap
        SendEMail(5, 2);
        QVERIFY(MailerBusy[1]);
        rec(5)[cs::LastSendsec] = val::Str(kLongAgo);  // gap passed
        SendEMail(5, 2);
        QVERIFY(MailerBusy[1]);
        QCOMPARE(val::CStr(rec(5)[cs::LastSendsec]), kLongAgo);
        QVERIFY(FileMailer(2).CallLog().isEmpty());
    }

    // A failure ends the sender quietly with its mailer idle; LastSendsec keeps what it reached.
    void failuresEndQuietly_data() {
        QTest::addColumn<QString>("lastSend");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("lastSendAfter");
        QTest::newRow("last send is no date") << "yesterday" << "guard@example.test" << "yesterday";
        QTest::newRow("no recipient") << kLongAgo << "" << "2026-12-12 10:00:00";
    }
    void failuresEndQuietly() {
        QFETCH(QString, lastSend);
        QFETCH(QString, to);
        QFETCH(QString, lastSendAfter);
        QVERIFY(startSixCameras());
        rec(5)[cs::LastSendsec] = val::Str(lastSend);
        rec(5)[cs::MailTo] = val::Str(to);
        QCOMPARE(DispatchAlarmMail(5), 1);
        QVERIFY(!anyBusy());
        QCOMPARE(val::CStr(rec(5)[cs::LastSendsec]), lastSendAfter);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    // A mail the server refuses, cut off or never answered: no box, but the event line names the
    // camera and why, the log keeps it, and the mailer is free again.
    void failedMailIsReported_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("why");
        QTest::newRow("refused") << int(FailingSmtp::Refuse) << "554";
        QTest::newRow("cut off") << int(FailingSmtp::Drop) << "";
        QTest::newRow("never answers") << int(FailingSmtp::Silent) << "did not answer in time";
    }
    void failedMailIsReported() {
        QFETCH(int, mode);
        QFETCH(QString, why);
        FailingSmtp server(static_cast<FailingSmtp::Mode>(mode));
        QVERIFY(server.isListening());
        QVERIFY(startSixCameras());
        rec(5)[cs::MailServer] = val::Str(server.Server());
        mail::Mailer::SetTimeoutsForTest(1500, 100);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Alarm mail of camera 127\\.0\\.1\\.3 not sent: .*" +
                                                              QRegularExpression::escape(why)));
        QCOMPARE(DispatchAlarmMail(5), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!anyBusy(), 10000);
        const QString line = m().EventLineText();
        QVERIFY2(line.contains("127.0.1.3  " + LangText("frmMain", "str_frmMain_MailFailed") + " "), qPrintable(line));
        QVERIFY2(line.contains(why), qPrintable(line));
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    // The mailer takes the camera's settings in a fixed order. The camera does not record: the
    // text says so, rather than naming a recording that ended before.
    void mailerPropertiesInOrder() {
        QVERIFY(startSixCameras());
        rec(2)[cs::MailAccNo] = val::Str(QString("account"));
        rec(2)[cs::MailPWD] = val::Str(QString("secret"));
        rec(2)[cs::MailSubject] = val::Str(QString());
        cam(2).SetRecordFileName("now.avi");
        mail::Mailer::SetTimeoutsForTest(500, 100);
        SendEMail(2, 3);
        const QString server = val::CStr(rec(2)[cs::MailServer]);
        QCOMPARE(FileMailer(3).CallLog(),
                 (QStringList{"MailServer=" + server, "MailAccount=account", "MailPassword=secret",
                              "MailTo=guard2@example.test", "MailFrom=Camera 2 <cam2@example.test>",
                              "MailSubject=2026-12-12 10:00:00",
                              "MailText=" + LangText("frmMain", "str_frmMain_MailNotRecording"), "AttachmentCount=1",
                              "Attachment(1)=" + f->home->file("Email 2.jpg"), "PrepareMail()", "SendMail()"}));
        QTRY_VERIFY_WITH_TIMEOUT(!MailerBusy[2], 10000);
    }

    // The close hides the window at once but unloads it only when the mail in progress is done.
    void closeWaitsForTheMailInProgress() {
        requirePeer();
        QVERIFY(startSixCameras());
        m().show();
        QCOMPARE(m().CameraNotifyWndProc(camera::kNotifyAlarmMail, 5, 0), qintptr(0));
        QVERIFY(MailerBusy[0]);
        m().close();
        QVERIFY(ClosingFlag);
        QVERIFY(!m().isVisible());
        m().tmrStop_Timer();
        QVERIFY(!f->unloaded);
        QVERIFY(m().tmrStop.isActive());
        // Alarms during the close are not mailed.
        QCOMPARE(m().CameraNotifyWndProc(camera::kNotifyAlarmMail, 4, 0), qintptr(0));
        QVERIFY(!MailerBusy[1]);

        QTRY_VERIFY_WITH_TIMEOUT(!MailerBusy[0], 10000);
        QCOMPARE(mails(), 1);
        m().tmrStop_Timer();
        QVERIFY(f->unloaded);
    }
};

TARNEL_TEST_MAIN(TestAlarmMail)
#include "tst_AlarmMail.moc"
