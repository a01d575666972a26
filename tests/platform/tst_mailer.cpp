// The mailer against a real SMTP server (the system Python's aiosmtpd, started on 127.0.0.1 by
// the test), a server that never answers, and its checks before a send.
#include "platform/camera/CameraControl.h"
#include "platform/mail/Mailer.h"
#include "support/FreshRun.h"
#include "support/SmtpPeer.h"
#include "util/RuntimeError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <memory>

using mail::Mailer;
using testsupport::SmtpPeer;

class tst_mailer : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::FreshRun> m_home;
    std::unique_ptr<SmtpPeer> m_peer;
    QString m_peerProblem;
    int m_mails = 0;  // mails the peer has received so far

    void requirePeer() {
        if (!m_peerProblem.isEmpty()) QSKIP(qPrintable(m_peerProblem));
    }

    // Waits for the send to end and for the peer to have saved the mail.
    void expectDelivered(QSignalSpy& done) {
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().at(1).toString(), QString());
        QCOMPARE(done.first().at(0).toBool(), true);
        ++m_mails;
        QVERIFY(m_peer->Has(m_mails));
    }

private slots:
    void initTestCase() {
        m_peerProblem = SmtpPeer::Missing();
        if (!m_peerProblem.isEmpty()) return;
        m_peer = std::make_unique<SmtpPeer>();
        const QString problem = m_peer->Start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init() { m_home = std::make_unique<testsupport::FreshRun>(false); }
    void cleanup() {
        Mailer::SetTimeoutsForTest(0, 0);
        m_home.reset();
    }

    void alarmMailArrives_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("recipients");
        QTest::addColumn<QString>("receivedSubject");

        const QString path = "/data/rec/cam 3/2026-12-12 10-00-00.avi";
        QTest::newRow("plain") << "guard@example.test" << "2026-12-12 10:00:00Motion at the gate" << path
                               << QStringList{"guard@example.test"} << "2026-12-12 10:00:00Motion at the gate";
        const QString longSubject = "2026-12-12 10:00:00Bewegung im Gäßchen vor dem Tor – カメラ 3 は動きを検知しました";
        QTest::newRow("several recipients, long subject not in ASCII")
            << "Guard <guard@example.test>; boss@example.test, " << longSubject << "Aufnahme: /Überwachung/Tor.avi"
            << QStringList{"guard@example.test", "boss@example.test"} << longSubject;
        // A line break in a setting must not start a header of its own.
        QTest::newRow("line break in the subject")
            << "guard@example.test" << "Alarm\r\nBcc: thief@example.test" << "" << QStringList{"guard@example.test"}
            << "Alarm  Bcc: thief@example.test";
        QTest::newRow("empty subject and text") << "guard@example.test" << "" << "" << QStringList{"guard@example.test"}
                                                << "";
    }

    void alarmMailArrives() {
        requirePeer();
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(QStringList, recipients);
        QFETCH(QString, receivedSubject);
        const QByteArray picture = testsupport::RandomBytes(48 * 1024 + 3);
        Mailer mailer;
        mailer.SetMailServer(m_peer->Server());
        mailer.SetMailAccount("");
        mailer.SetMailTo(to);
        mailer.SetMailFrom("Tarnel <tarnel@example.test>");
        mailer.SetMailSubject(subject);
        mailer.SetMailText(text);
        mailer.SetAttachmentCount(1);
        mailer.SetAttachment(1, m_home->write("Email 3.jpg", picture));
        QSignalSpy done(&mailer, &Mailer::SendDone);

        mailer.PrepareMail();
        mailer.SendMail();
        QVERIFY(mailer.Busy());
        expectDelivered(done);
        QVERIFY(!mailer.Busy());

        QCOMPARE(m_peer->Text(m_mails, "from"), QString("tarnel@example.test"));
        QCOMPARE(m_peer->Text(m_mails, "rcpt").split('\n'), recipients);
        QCOMPARE(m_peer->Text(m_mails, "subject"), receivedSubject);
        QVERIFY(!m_peer->Text(m_mails, "headers").split('\n').contains("bcc"));
        QCOMPARE(m_peer->Text(m_mails, "text"), text);
        QCOMPARE(m_peer->Read(m_mails, "attachment1"), picture);
        QCOMPARE(m_peer->Text(m_mails, "attachment1.name"), QString("Email 3.jpg"));
        QCOMPARE(m_peer->Text(m_mails, "attachment1.type"), QString("image/jpeg"));
    }

    // A camera control serving as a mailer, driven the way the alarm sender drives it.
    void cameraControlAsMailer() {
        requirePeer();
        const QByteArray picture = testsupport::RandomBytes(5000);
        const QString snapshot = m_home->write("Email 0.jpg", picture);
        camera::CameraControl mailer;
        QSignalSpy done(&mailer.Mailer(), &Mailer::SendDone);
        mailer.SetMailServer(m_peer->Server());
        mailer.SetMailAccount("");
        mailer.SetMailPassword("");
        mailer.SetMailTo("guard@example.test");
        mailer.SetMailFrom("cam@example.test");
        mailer.SetMailSubject("2026-12-12 10:00:00Gate");
        mailer.SetMailText("rec.avi");
        mailer.SetAttachmentCount(1);
        mailer.SetAttachment(1, snapshot);
        mailer.PrepareMail();
        mailer.SendMail();
        expectDelivered(done);
        QCOMPARE(mailer.CallLog(), (QStringList{"MailServer=" + m_peer->Server(), "MailAccount=", "MailPassword=",
                                                "MailTo=guard@example.test", "MailFrom=cam@example.test",
                                                "MailSubject=2026-12-12 10:00:00Gate", "MailText=rec.avi",
                                                "AttachmentCount=1", "Attachment(1)=" + snapshot, "PrepareMail()",
                                                "SendMail()"}));
        QCOMPARE(m_peer->Text(m_mails, "subject"), QString("2026-12-12 10:00:00Gate"));
        QCOMPARE(m_peer->Read(m_mails, "attachment1"), picture);
    }

    void prepareMailRefuses_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("attachment");  // "" leaves the slot empty
        QTest::addColumn<int>("error");
        QTest::newRow("no recipient") << "127.0.0.1:2525" << "" << "snap.jpg" << int(errInvalidCall);
        QTest::newRow("only separators") << "127.0.0.1:2525" << " ; , " << "snap.jpg" << int(errInvalidCall);
        QTest::newRow("attachment missing") << "127.0.0.1:2525" << "a@example.test" << "gone.jpg"
                                            << int(errFileNotFound);
        QTest::newRow("attachment not set") << "127.0.0.1:2525" << "a@example.test" << "" << int(errFileNotFound);
        QTest::newRow("attachment is a folder") << "127.0.0.1:2525" << "a@example.test" << "." << int(errFileNotFound);
        QTest::newRow("no server") << " " << "a@example.test" << "snap.jpg" << int(errInvalidCall);
        QTest::newRow("port too large") << "127.0.0.1:65536" << "a@example.test" << "snap.jpg" << int(errInvalidCall);
        QTest::newRow("port not a number") << "127.0.0.1:smtp" << "a@example.test" << "snap.jpg"
                                           << int(errInvalidCall);
        QTest::newRow("server off the loopback network")
            << "smtp.example.com" << "a@example.test" << "snap.jpg" << int(errPermissionDenied);
    }

    void prepareMailRefuses() {
        QFETCH(QString, server);
        QFETCH(QString, to);
        QFETCH(QString, attachment);
        QFETCH(int, error);
        m_home->write("snap.jpg", "jpeg");
        Mailer mailer;
        // A mail prepared before must not go out after a preparation that failed.
        mailer.SetMailServer("127.0.0.1:2525");
        mailer.SetMailTo("earlier@example.test");
        mailer.PrepareMail();

        mailer.SetMailServer(server);
        mailer.SetMailTo(to);
        mailer.SetAttachmentCount(1);
        if (!attachment.isEmpty()) mailer.SetAttachment(1, m_home->file(attachment));
        QCOMPARE(testsupport::ErrorOf([&] { mailer.PrepareMail(); }), error);
        QCOMPARE(testsupport::ErrorOf([&] { mailer.SendMail(); }), int(errInvalidCall));
        QVERIFY(!mailer.Busy());
    }

    void attachmentIndexes() {
        Mailer mailer;
        QCOMPARE(testsupport::ErrorOf([&] { mailer.SetAttachmentCount(-1); }), int(errInvalidCall));
        mailer.SetAttachmentCount(2);
        mailer.SetAttachment(2, "b.jpg");
        QCOMPARE(mailer.Attachment(1), QString());
        QCOMPARE(mailer.Attachment(2), QString("b.jpg"));
        QCOMPARE(testsupport::ErrorOf([&] { mailer.SetAttachment(0, "x.jpg"); }), int(errSubscript));
        QCOMPARE(testsupport::ErrorOf([&] { mailer.SetAttachment(3, "x.jpg"); }), int(errSubscript));
        mailer.SetAttachmentCount(1);
        QCOMPARE(testsupport::ErrorOf([&] { (void)mailer.Attachment(2); }), int(errSubscript));
        QCOMPARE(testsupport::ErrorOf([&] { mailer.SendMail(); }), int(errInvalidCall));  // nothing prepared
    }

    // A server that takes the connection and never says a word.
    void silentServerDoesNotBlock() {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString server = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
        const QString snapshot = m_home->write("snap.jpg", "jpeg");
        const auto prepared = [&](Mailer& m) {
            m.SetMailServer(server);
            m.SetMailTo("guard@example.test");
            m.SetAttachmentCount(1);
            m.SetAttachment(1, snapshot);
            m.PrepareMail();
        };

        Mailer::SetTimeoutsForTest(700, 0);
        Mailer mailer;
        QSignalSpy done(&mailer, &Mailer::SendDone);
        prepared(mailer);
        mailer.SendMail();
        QVERIFY(mailer.Busy());
        prepared(mailer);
        QCOMPARE(testsupport::ErrorOf([&] { mailer.SendMail(); }), int(errDeviceIO));  // one send at a time
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().at(0).toBool(), false);
        QVERIFY2(done.first().at(1).toString().contains("did not answer in time"),
                 qPrintable(done.first().at(1).toString()));
        QVERIFY(!mailer.Busy());

        // With the full time-out, ending the program while the send hangs waits only briefly.
        Mailer::SetTimeoutsForTest(0, 300);
        auto hanging = std::make_unique<Mailer>();
        prepared(*hanging);
        hanging->SendMail();
        QTest::qWait(200);
        QElapsedTimer clock;
        clock.start();
        hanging.reset();
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }
};

TARNEL_TEST_MAIN(tst_mailer)
#include "tst_mailer.moc"
