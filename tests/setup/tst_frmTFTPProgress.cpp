#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/tftp/TftpClient.h"
#include "settings/modGlobal.h"
#include "setup/frmProgress.h"
#include "setup/frmTFTPProgress.h"
#include "support/FreshRun.h"
#include "support/ShownWindows.h"

#include <QDir>
#include <QProcess>
#include <unistd.h>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(UploadResult)

namespace {
QString Text(const char* key) { return LangText("frmTFTPProgress", key); }
// A loopback address where no camera is: a transfer sent there stays unanswered.
const QString kSilent = QStringLiteral("127.0.1.77");

// A firmware image of size bytes that carries version.
QByteArray Image(int size, const QByteArray& version) {
    QByteArray image = testsupport::RandomBytes(size);
    const QByteArray tag = "\nFWVersion=" + version + "\n";
    image.replace(64, tag.size(), tag);
    return image;
}

// The private copies of this run the dialog may have left, in the program folder or the
// temporary folder.
QStringList LeftCopies() {
    const QString mine = "tarnel-firmware-" + QString::number(QCoreApplication::applicationPid()) + "-*";
    return QDir(forms::ProgramFolder()).entryList({"tmp*"}, QDir::Files) +
           QDir(QDir::tempPath()).entryList({mine}, QDir::Files);
}
}  // namespace

// The firmware upload dialog against the simulated cameras: a whole upload with the restart wait,
// the bar, the time-out, a transfer error, and the images it refuses.
class TestFrmTFTPProgress : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_run;
    std::unique_ptr<camera::CameraControl> m_cam;

    // Puts the camera at address into upgrade mode, as the property sheet does before the upload.
    camera::CameraControl& UpgradeMode(const QString& address) {
        m_cam = std::make_unique<camera::CameraControl>();
        m_cam->SetRemoteHost(address);
        m_cam->Disconnect();
        if (!m_cam->PrepareUpgrade()) qFatal("no upgrade mode at %s", qPrintable(address));
        return *m_cam;
    }
    // Shows the dialog modally as the sheet does; atStart (when given) runs inside its modal loop
    // when the component reports the transfer's start. The result as read right after the show.
    UploadResult Upload(const QString& server, const QString& file,
                        std::function<void(frmTFTPProgress&)> atStart = {}) {
        frmTFTPProgress& d = frmTFTPProgressForm().get();
        d.TFTPServer = server;
        d.FirmwareFile = file;
        const QPointer<frmTFTPProgress> shown(&d);
        if (atStart) QObject::connect(d.tftp, &tftp::TftpClient::TransferStart, &d, [&d, atStart] { atStart(d); });
        forms::ShowModal(d, nullptr);
        return shown ? shown->Result : UploadResult::NotStarted;
    }

private slots:
    void init() {
        m_run = std::make_unique<testsupport::FreshRun>();
        m_run->UseLanguage();
    }
    void cleanup() {
        tftp::TftpClient::SetTimeoutsForTest(0, 0);
        frmTFTPProgressForm().unload();
        frmProgressForm().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_cam.reset();
        m_run.reset();
    }

    void hostWithoutPort_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::newRow("address alone") << "127.0.1.2" << "127.0.1.2";
        QTest::newRow("web port of the add-camera dialog") << "127.0.1.2:8080" << "127.0.1.2";
        QTest::newRow("blanks") << " 127.0.1.2 :80" << "127.0.1.2";
    }
    void hostWithoutPort() {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QCOMPARE(TftpHostOf(address), host);
    }

    void percentages_data() {
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("percent");
        QTest::newRow("half of 1 000 000") << qint64(500000) << qint64(1000000) << 50;
        QTest::newRow("all") << qint64(4096) << qint64(4096) << 100;
        QTest::newRow("12.5 to even") << qint64(1) << qint64(8) << 12;
        QTest::newRow("37.5 to even") << qint64(3) << qint64(8) << 38;
        QTest::newRow("beyond 32 bits") << qint64(3) * 1024 * 1024 * 1024 << qint64(6) * 1024 * 1024 * 1024 << 50;
        QTest::newRow("no size") << qint64(0) << qint64(0) << 0;
    }
    void percentages() {
        QFETCH(qint64, sent);
        QFETCH(qint64, size);
        QFETCH(int, percent);
        QCOMPARE(UploadPercent(sent, size), percent);
    }

    // The camera takes the image (the address handed over with a web port), restarts with its
    // version after the 50-second wait, and keeps it in camnet.ini; the private copy is gone.
    void wholeUpload() {
        camera::CameraControl& cam = UpgradeMode("127.0.1.1");
        const QByteArray image = Image(6000, "4.1.0");
        const QString file = m_run->write("fw/KTR5100.BIN", image);
        testsupport::ShownWindows windows;
        int32_t waitTime = 0;
        windows.onShow = [&](QWidget* w) {
            if (auto* wait = qobject_cast<frmProgress*>(w)) waitTime = wait->OpTime;
        };
        QString host, copy;
        QFile::Permissions permissions;
        int maximum = 0;
        const UploadResult result = Upload("127.0.1.1:8080", file, [&](frmTFTPProgress& d) {
            host = d.tftp->TftpHost();
            copy = d.LocalCopy();
            permissions = QFileInfo(copy).permissions();
            maximum = d.progressbar->maximum();
        });
        // The copy being sent lies in the temporary folder, outside the program folder, and is
        // the operator's alone.
        QCOMPARE(QFileInfo(copy).absolutePath(), QDir(QDir::tempPath()).absolutePath());
        QVERIFY(!copy.startsWith(forms::ProgramFolder() + '/'));
        QCOMPARE(permissions & (QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(permissions & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                 QFile::WriteUser | QFile::ExeUser),
                 QFile::Permissions());
        QCOMPARE(result, UploadResult::Sent);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(host, QString("127.0.1.1"));
        QCOMPARE(maximum, 6000);
        QVERIFY(!copy.isEmpty());
        QVERIFY(!QFile::exists(copy));
        QVERIFY(LeftCopies().isEmpty());
        QCOMPARE(windows.shown, QStringList({"frmTFTPProgress: Tarnel", "frmProgress: " + Text("str_frmTFTPProgress_reboot")}));
        QCOMPARE(waitTime, 50000);
        QVERIFY(!frmTFTPProgressForm().loaded());
        QVERIFY(!frmProgressForm().loaded());
        QCOMPARE(m_run->read("fw/KTR5100.BIN"), image);  // the operator's file is left alone

        QTRY_COMPARE(cam.ProbeHost(), -1);
        QCOMPARE(cam.FWVersion(), QString("4.1.0"));
        QVERIFY(m_run->read("camnet.ini").contains("FWVersion=4.1.0"));
    }

    // The bar counts bytes of the image's size; each report re-arms the 30-second time-out; 30
    // seconds without one interrupt the transfer with the message, and there is no restart wait.
    void barAndTimeOut() {
        const QString file = m_run->write("KTR5100.BIN", Image(1000000, "5.0"));
        testsupport::ShownWindows windows;
        QStringList labels;
        int maximum = 0, value = 0, remaining = 0, interval = 0;
        // Nobody answers at 127.0.1.77: the transfer waits for a first answer.
        const UploadResult result = Upload(kSilent, file, [&](frmTFTPProgress& d) {
            QCOMPARE(d.tftp->TftpAction(), 2);
            maximum = d.progressbar->maximum();
            labels << d.lblProgress->text();
            d.tftp_Transfer(500000);
            labels << d.lblProgress->text();
            value = d.progressbar->value();
            remaining = d.tmrTimeOut->remainingTime();
            interval = d.tmrTimeOut->interval();
            d.tftp_Transfer(1000000);
            labels << d.lblProgress->text();
            d.tmrTimeOut_Timer();
        });
        QCOMPARE(result, UploadResult::TimedOut);
        QCOMPARE(maximum, 1000000);
        QCOMPARE(value, 500000);
        QCOMPARE(labels, QStringList({"0%", "50%", "100%"}));
        QCOMPARE(interval, 30000);
        QVERIFY(remaining > 29000);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().text, Text("str_frmTFTPProgress_Msg2"));
        QCOMPARE(forms::MsgBoxLog().first().style, forms::vbCritical | forms::vbOKOnly);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Tarnel"));
        QCOMPARE(windows.count("frmProgress"), 0);
        QVERIFY(LeftCopies().isEmpty());
    }

    // A transfer error, then the component's end: one message, no restart wait, and the caller
    // can tell. Also when the end arrives while the message is still open.
    void errorThenEnd_data() {
        QTest::addColumn<bool>("boxOpenAtTheEnd");
        QTest::newRow("box answered at once") << false;
        QTest::newRow("end arrives while the box is open") << true;
    }
    void errorThenEnd() {
        QFETCH(bool, boxOpenAtTheEnd);
        tftp::TftpClient::SetTimeoutsForTest(300, 2000);
        const QString file = m_run->write("KTR5100.BIN", Image(3000, "6.0"));
        if (boxOpenAtTheEnd)
            forms::SetMsgBoxResponder([](const forms::MsgBoxRecord&) {
                QTest::qWait(200);  // the box's own loop runs on
                return int(forms::vbOK);
            });
        testsupport::ShownWindows windows;
        // 127.0.1.3 is not in upgrade mode: nobody takes the image.
        const UploadResult result = Upload("127.0.1.3", file);
        QCOMPARE(result, UploadResult::TransferFailed);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().text, Text("str_frmTFTPProgress_Msg2"));
        QCOMPARE(windows.count("frmProgress"), 0);
        QVERIFY(!frmTFTPProgressForm().loaded());
        QVERIFY(LeftCopies().isEmpty());
    }

    // Refused before anything is sent: the camera stays in upgrade mode with its version.
    void imagesRefusedAtTheStart_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<UploadResult>("result");
        QTest::newRow("missing") << "gone.bin" << "str_frmTFTPProgress_Msg1" << UploadResult::NoImage;
        QTest::newRow("empty") << "empty.bin" << "str_frmTFTPProgress_Msg1" << UploadResult::NoImage;
        QTest::newRow("a folder") << "fw" << "str_frmTFTPProgress_Msg1" << UploadResult::NoImage;
        QTest::newRow("copy cannot be made") << "KTR5100.BIN" << "str_frmTFTPProgress_Msg2"
                                             << UploadResult::CopyFailed;
    }
    void imagesRefusedAtTheStart() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(UploadResult, result);
        camera::CameraControl& cam = UpgradeMode("127.0.1.1");
        m_run->write("empty.bin", {});
        m_run->write("fw/other.bin", "x");
        m_run->write("KTR5100.BIN", Image(2000, "7.0"));
        const QString path = m_run->file(file);
        const QByteArray home = qgetenv("TARNEL_HOME");
        const QByteArray temporary = qgetenv("TMPDIR");
        if (result == UploadResult::CopyFailed) {
            qputenv("TARNEL_HOME", m_run->file("no/such/folder").toUtf8());
            qputenv("TMPDIR", "/proc");  // a folder where no file can be made, even by root
        }
        testsupport::ShownWindows windows;
        const UploadResult got = Upload("127.0.1.1", path);
        qputenv("TARNEL_HOME", home);
        if (temporary.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", temporary);
        QCOMPARE(got, result);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().text, Text(qPrintable(message)));
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbCritical));
        QCOMPARE(windows.count("frmProgress"), 0);
        QVERIFY(LeftCopies().isEmpty());
        QVERIFY(camsim::SimulatedNetwork::Instance().Device(0).InUpgradeMode());
        QCOMPARE(cam.FWVersion(), QString("3.82.14"));
    }

    // A run killed during an upload leaves its copy; the next upload removes it, and only copies
    // whose process has ended: a running process's copy, another program's file and a name that
    // carries no process id stay.
    void earlierCopiesGo() {
        const QString folder = m_run->file("temporary");
        QDir().mkpath(folder);
        qputenv("TMPDIR", folder.toUtf8());
        // The killed run's process id is read while it runs: a process that has ended has none.
        QProcess ended;
        ended.start("sleep", {"30"});
        QVERIFY(ended.waitForStarted());
        const qint64 killedRun = ended.processId();
        QVERIFY(killedRun > 0);
        QVERIFY(forms::ProcessRuns(killedRun));
        ended.kill();
        QVERIFY(ended.waitForFinished());
        QVERIFY(!forms::ProcessRuns(killedRun));
        const QString killed = m_run->write("temporary/tarnel-firmware-" + QString::number(killedRun) + "-a1B2c3.bin", "old");
        const QString gone = m_run->write("temporary/tarnel-firmware-2147483646-xyz.bin", "old");
        const QString running = m_run->write("temporary/tarnel-firmware-" + QString::number(::getppid()) + "-q.bin", "x");
        const QString other = m_run->write("temporary/tarnel-firmware.bin", "x");
        const QString foreign = m_run->write("temporary/notes-1-2.bin", "x");
        UpgradeMode("127.0.1.1");
        const UploadResult result = Upload("127.0.1.1", m_run->write("KTR5100.BIN", Image(2000, "8.1")));
        qunsetenv("TMPDIR");
        QCOMPARE(result, UploadResult::Sent);
        QVERIFY(!QFile::exists(killed));
        QVERIFY(!QFile::exists(gone));
        QVERIFY(QFile::exists(running));
        QVERIFY(QFile::exists(other));
        QVERIFY(QFile::exists(foreign));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);  // this upload's copy is gone too
    }

    // A later activation (after the dialog's own message box, say) does not start a second upload.
    void startsOnce() {
        camera::CameraControl& cam = UpgradeMode("127.0.1.1");
        const QString file = m_run->write("KTR5100.BIN", Image(2000, "8.0"));
        int starts = 0;
        QString firstCopy, laterCopy;
        const UploadResult result = Upload("127.0.1.1", file, [&](frmTFTPProgress& d) {
            if (++starts > 1) return;
            firstCopy = d.LocalCopy();
            QShowEvent again;
            QCoreApplication::sendEvent(&d, &again);
            QCoreApplication::processEvents();
            laterCopy = d.LocalCopy();
        });
        QCOMPARE(result, UploadResult::Sent);
        QCOMPARE(starts, 1);
        QCOMPARE(laterCopy, firstCopy);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QTRY_COMPARE(cam.ProbeHost(), -1);
        QCOMPARE(cam.FWVersion(), QString("8.0"));
    }
};

TARNEL_TEST_MAIN(TestFrmTFTPProgress)
#include "tst_frmTFTPProgress.moc"
