// A camera's recording folder into which links named like its next files were planted: the
// recording goes on under free names and nothing is written where the links lead.
#include "capture/RecordingFixture.h"
#include "platform/camera/CameraControl.h"
#include "support/VideoSupport.h"
#include "util/modValue.h"
#include "capture/Recording.h"
#include "capture/RecordingFiles.h"
#include "capture/RecordingSupervisor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QDateTime kMonday(QDate(2026, 3, 2), QTime(10, 0, 0));
}

class TestRecordingLinks : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingFixture> f;

    frmMain& m() { return *f->main; }
    CameraRecordData& rec(int slot) { return CameraRecord[slot]; }
    QString outside() const { return f->home->file("outside"); }

private slots:
    void init() { f = std::make_unique<RecordingFixture>(); }
    void cleanup() { f.reset(); }

    // A recording by hand rolled over each minute, in a folder where every name of the next
    // three minutes is a link that leads out of it (to nothing, or to a file of the operator's).
    void linksNamedLikeTheNextFiles_data() {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("links that lead nowhere") << true;
        QTest::newRow("links to a file") << false;
    }
    void linksNamedLikeTheNextFiles() {
        QFETCH(bool, dangling);
        QVERIFY(f->startRecordingInto({{"127.0.1.1", 1}}));
        m().tmrRecording.stop();
        m().tmrMotion.stop();
        forms::MsgBoxLog().clear();
        rec(0)[cs::AVIFileMode] = val::Lng(1);
        rec(0)[cs::AVIFileTime] = val::Lng(1);
        const QString folder =
            recfiles::RecordingFolder(f->recPath(), recfiles::CameraFolderName(val::CStr(rec(0)[cs::SysName]), ""), false);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(outside()));
        f->home->write("outside/kept", "kept");
        for (int s = 0; s < 180; ++s) {
            const QString name = folder + "/" + recfiles::TimeStamp(kMonday.addSecs(s)) + ".avi";
            const QString target = dangling ? outside() + QString("/%1.avi").arg(s) : outside() + "/kept";
            QVERIFY(QFile::link(target, name));
        }

        forms::SetNow(kMonday);
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        QStringList files{cam(0).RecordFileName()};
        for (int n = 1; n <= 2; ++n) {
            QTRY_VERIFY(cam(0).Stats().framesRecorded >= 10 * n);
            forms::SetNow(kMonday.addSecs(60 * n));
            tmrRecording_Timer();
            QCOMPARE(cam(0).ViewState(), 2);
            files << cam(0).RecordFileName();
        }
        QTRY_VERIFY(cam(0).Stats().framesRecorded >= 30);
        m().StopVideoCapture(0);

        for (int n = 0; n < 3; ++n) {
            QCOMPARE(files[n], folder + "/" + recfiles::TimeStamp(kMonday.addSecs(60 * n)) + "-1.avi");
            QVERIFY(!QFileInfo(files[n]).isSymLink());
            const testsupport::ProbeResult probe = testsupport::Probe(files[n]);
            QVERIFY2(probe.Clean() && probe.frames > 0, qPrintable(files[n] + ": " + probe.errors));
        }
        // Not a byte outside: the links' targets were neither made nor written.
        QCOMPARE(QDir(outside()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"kept"});
        QCOMPARE(f->home->read("outside/kept"), QByteArray("kept"));
        // Every link is still there, as it was.
        for (int s = 0; s < 180; ++s)
            QVERIFY(QFileInfo(folder + "/" + recfiles::TimeStamp(kMonday.addSecs(s)) + ".avi").isSymLink());
    }
};

TARNEL_TEST_MAIN(TestRecordingLinks)
#include "tst_RecordingLinks.moc"
