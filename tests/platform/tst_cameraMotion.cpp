// Motion detection in the live picture: an object crossing the scene is reported at the
// control's sensitivity, with the reactions its MotionMode asks for.
#include "platform/camera/CameraControl.h"
#include "platform/camera/MotionDetector.h"
#include "platform/camera/sim/PictureMaker.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "support/TestSupport.h"
#include "support/VideoSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <memory>

using camera::CameraControl;
using camera::kNotifyAlarmMail;
using camera::kNotifyMotion;
using camsim::SimulatedNetwork;
using testsupport::NoticeLog;

namespace {
const QString kCamera = "127.0.1.1";
}

class TestCameraMotion : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;
    std::unique_ptr<NoticeLog> m_notices;
    int m_beeps = 0;

    std::unique_ptr<CameraControl> watching(int resolution, int mode, int sensitivity) {
        testsupport::VideoDevice(kCamera, resolution);
        auto c = std::make_unique<CameraControl>();
        c->SetRemoteHost(kCamera);
        c->SetNotifyWindow(m_notices->Window());
        c->SetNotifyId(9);
        c->SetSnapshotFile(m_home->file("Email 9.jpg"));
        c->SetMotionSensitivity(sensitivity);
        c->SetMotionMode(mode);
        c->Connect();
        QTest::qWait(250);  // a few frames for the detector's reference
        return c;
    }

    camsim::SimulatedDevice& device() { return *SimulatedNetwork::Instance().DeviceAt(kCamera); }

    // Waits for one crossing to pass the picture.
    static void waitCrossing() { QTest::qWait(camsim::PictureMaker::kCrossingMs + 300); }

    // True as soon as motion is reported; false when a whole crossing passed without a report.
    bool motionReported() {
        return QTest::qWaitFor([this] { return m_notices->Count(kNotifyMotion) > 0; },
                               camsim::PictureMaker::kCrossingMs + 300);
    }

private slots:
    void init() {
        testsupport::ResetVideoTest(m_home, m_notices);
        m_beeps = 0;
        CameraControl::SetAlarmBeep([this] { ++m_beeps; });
    }

    void cleanupTestCase() { CameraControl::SetAlarmBeep(nullptr); }

    void mode9BeepsWritesTheSnapshotAndAsksForMail() {
        // A picture left readable by all (by an older version) becomes the owner's alone.
        m_home->write("Email 9.jpg", "older");
        QVERIFY(testsupport::OpenToAll(m_home->file("Email 9.jpg")));
        auto c = watching(1, 9, 16);
        device().StartMotionEvent(40);
        QTRY_VERIFY(m_notices->Count(kNotifyAlarmMail) >= 1);
        QVERIFY(m_beeps >= 1);
        QCOMPARE(m_beeps, m_notices->Count(kNotifyMotion));
        const QList<testsupport::Notice> first = m_notices->All().mid(0, 2);
        QCOMPARE(first, QList<testsupport::Notice>({{kNotifyMotion, 9, 0}, {kNotifyAlarmMail, 9, 0}}));
        QImageReader snapshot(m_home->file("Email 9.jpg"));
        QCOMPARE(snapshot.format(), QByteArray("jpeg"));
        QCOMPARE(snapshot.read().size(), QSize(320, 240));
        QCOMPARE(testsupport::PermissionsOf(m_home->file("Email 9.jpg")), 0600);
        // While the object crosses, the motion is reported again at most once a second.
        waitCrossing();
        QVERIFY(m_notices->Count(kNotifyMotion) <= 3);
    }

    // The e-mail picture is written anew and renamed over its name: a link planted under the
    // name is replaced, and nothing is written where it leads.
    void theMailPictureReplacesALinkNeverItsTarget_data() {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("dangling link") << true;
        QTest::newRow("link to a file") << false;
    }
    void theMailPictureReplacesALinkNeverItsTarget() {
        QFETCH(bool, dangling);
        const QString outside = m_home->write("outside/kept.jpg", "kept");
        const QString target = dangling ? m_home->file("outside/missing.jpg") : outside;
        QVERIFY(QFile::link(target, m_home->file("Email 9.jpg")));
        auto c = watching(1, 8, 16);
        device().StartMotionEvent(40);
        QTRY_VERIFY(m_notices->Count(kNotifyAlarmMail) >= 1);
        QVERIFY(!QFileInfo(m_home->file("Email 9.jpg")).isSymLink());
        QCOMPARE(QImageReader(m_home->file("Email 9.jpg")).format(), QByteArray("jpeg"));
        QVERIFY(!QFileInfo::exists(m_home->file("outside/missing.jpg")));
        QCOMPARE(m_home->read("outside/kept.jpg"), QByteArray("kept"));
    }

    // Only the reactions of the mode's bits; mode 0 none at all.
    void reactionsFollowTheModeBits_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("motion");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<bool>("mail");
        QTest::newRow("0 off") << 0 << false << false << false;
        QTest::newRow("1 beep") << 1 << true << true << false;
        QTest::newRow("2 record") << 2 << true << false << false;
        QTest::newRow("8 mail") << 8 << true << false << true;
    }

    void reactionsFollowTheModeBits() {
        QFETCH(int, mode);
        QFETCH(bool, motion);
        QFETCH(bool, beep);
        QFETCH(bool, mail);
        auto c = watching(0, mode, 16);
        device().StartMotionEvent(60);
        QCOMPARE(motionReported(), motion);
        QCOMPARE(m_beeps > 0, beep);
        QCOMPARE(m_notices->Count(kNotifyAlarmMail) > 0, mail);
        QCOMPARE(QFile::exists(m_home->file("Email 9.jpg")), mail);
    }

    // A small object is seen only by a sensitive detector, a large one by every detector, and
    // the scene's own movement (clock, dial, cloud) by none.
    void sensitivity_data() {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<int>("objectSize");
        QTest::addColumn<bool>("reported");
        QTest::newRow("160x120 quiet scene, 30") << 0 << 30 << 0 << false;
        QTest::newRow("160x120 small object, 30") << 0 << 30 << 15 << true;
        QTest::newRow("160x120 small object, 1") << 0 << 1 << 15 << false;
        QTest::newRow("160x120 large object, 1") << 0 << 1 << 60 << true;
        QTest::newRow("640x480 small object, 30") << 2 << 30 << 15 << true;
        QTest::newRow("640x480 small object, 1") << 2 << 1 << 15 << false;
    }

    void sensitivity() {
        QFETCH(int, resolution);
        QFETCH(int, sensitivity);
        QFETCH(int, objectSize);
        QFETCH(bool, reported);
        auto c = watching(resolution, 1, sensitivity);
        if (objectSize > 0) device().StartMotionEvent(objectSize);
        QCOMPARE(motionReported(), reported);
    }

    void scheduledEventsComeFromCamnetIni() {
        m_home->write("camnet.ini", "[Device1]\r\nMACAddress=0.13.136.16.1.1\r\nSysIPAddress=127.0.1.1\r\n"
                                    "ImageResolution=0\r\nMotionSchedule=1\r\n");
        SimulatedNetwork::Reload();
        QCOMPARE(device().motionScheduleSecs, 1);
        auto c = watching(0, 1, 16);
        QTRY_VERIFY_WITH_TIMEOUT(m_notices->Count(kNotifyMotion) > 0, 3000);
        // Written back with the device.
        device().StartMotionEvent();  // no change to the lasting state
        SimulatedNetwork::Instance().Save();
        QVERIFY(m_home->read("camnet.ini").contains("MotionSchedule=1\r\n"));
    }

    void thresholdFallsWithSensitivity() {
        int previous = 1000;
        for (int s = 1; s <= 30; ++s) {
            QVERIFY(camera::MotionDetector::Threshold(s) < previous);
            previous = camera::MotionDetector::Threshold(s);
        }
        QCOMPARE(camera::MotionDetector::Threshold(0), camera::MotionDetector::Threshold(1));
        QCOMPARE(camera::MotionDetector::Threshold(99), camera::MotionDetector::Threshold(30));
    }
};

TARNEL_TEST_MAIN(TestCameraMotion)
#include "tst_cameraMotion.moc"
