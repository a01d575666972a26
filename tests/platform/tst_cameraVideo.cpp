// The live picture of a camera control: a moving scene from the simulated camera, shown turned
// and mirrored as asked, with the date stamp and the image adjustments, and snapshots of it.
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStream.h"
#include "platform/camera/JpegCodec.h"
#include "platform/camera/LiveDecoder.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "support/TestSupport.h"
#include "support/VideoSupport.h"
#include "util/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <memory>

using camera::CameraControl;
using camera::JpegCodec;
using camera::kNotifySnapshot;
using camsim::SimulatedNetwork;
using testsupport::NoticeLog;

namespace {
const QString kCamera = "127.0.1.1";

// Mean absolute difference per channel of two images of the same size.
double difference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return 255;
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col])) +
                   qAbs(qBlue(p[col]) - qBlue(q[col]));
    }
    return static_cast<double>(sum) / (3.0 * x.width() * x.height());
}

double meanLuma(const QImage& image) {
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    qint64 sum = 0;
    for (int row = 0; row < g.height(); ++row)
        for (int col = 0; col < g.width(); ++col) sum += g.constScanLine(row)[col];
    return static_cast<double>(sum) / (g.width() * g.height());
}

// Share of pixels in rect that match a test.
template <typename Test>
double share(const QImage& image, const QRect& rect, Test test) {
    int hits = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) hits += test(image.pixel(x, y)) ? 1 : 0;
    return static_cast<double>(hits) / (rect.width() * rect.height());
}
}  // namespace

class TestCameraVideo : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;
    std::unique_ptr<NoticeLog> m_notices;

    std::unique_ptr<CameraControl> shown(int resolution, QSize size = {200, 200}) {
        testsupport::VideoDevice(kCamera, resolution);
        auto c = std::make_unique<CameraControl>();
        c->resize(size);
        c->show();
        c->SetRemoteHost(kCamera);
        c->SetNotifyWindow(m_notices->Window());
        c->SetNotifyId(5);
        c->Connect();
        return c;
    }

    // The next full frame the camera sends, decoded.
    static QImage nextFrame(CameraControl& c) {
        const QByteArray before = c.CurrentJpeg();
        if (!QTest::qWaitFor([&] { return !c.CurrentJpeg().isEmpty() && c.CurrentJpeg() != before; }, 3000))
            return {};
        JpegCodec codec;
        return codec.Decode(c.CurrentJpeg());
    }

private slots:
    void init() {
        testsupport::ResetVideoTest(m_home, m_notices);
    }

    void picturesArriveAndMove() {
        auto c = shown(1);
        QCOMPARE(c->DataActivity(), 1);
        QTRY_VERIFY(!c->CurrentImage().isNull());
        const QImage first = nextFrame(*c);
        QCOMPARE(first.size(), QSize(320, 240));
        // Small panes get a scaled decode, not the whole picture.
        QVERIFY(c->CurrentImage().width() < 320 && c->CurrentImage().width() >= 200);
        QTest::qWait(1100);
        const QImage later = nextFrame(*c);
        QVERIFY2(difference(first, later) > 0.05, "the scene moves");
        QCOMPARE(c->DataActivity(), 1);

        // A camera that stops sending shows no data activity after a while.
        SimulatedNetwork::Instance().DeviceAt(kCamera)->SetPictureStalled(true);
        QTRY_COMPARE_WITH_TIMEOUT(c->DataActivity(), 0, 3000);
        c->Disconnect();
        QCOMPARE(c->DataActivity(), 0);
        QVERIFY(c->CurrentImage().isNull());
    }

    // Every connection runs on a thread of its own, which Disconnect and the control's end stop.
    void connectionsLeaveNoThreads() {
        const auto threads = [] {  // the connection threads of the process, by their name
            int count = 0;
            const QString tasks = QStringLiteral("/proc/self/task/");
            for (const QString& t : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile name(tasks + t + "/comm");
                count += name.open(QIODevice::ReadOnly) && name.readAll().startsWith("camera ") ? 1 : 0;
            }
            return count;
        };
        const int before = threads();
        auto a = shown(0);
        auto b = shown(0);
        QTRY_VERIFY(!a->CurrentJpeg().isEmpty() && !b->CurrentJpeg().isEmpty());
        QCOMPARE(threads(), before + 2);
        // The threads have ended when these return; the system lets go of them a moment later.
        a->Disconnect();
        QTRY_COMPARE(threads(), before + 1);
        b.reset();
        QTRY_COMPARE(threads(), before);
        a->Connect();  // and a control connects again
        QTRY_VERIFY(!a->CurrentJpeg().isEmpty());
    }

    // A picture counts as shown at its first paint. A pane off the page of the view window
    // (moved beyond the window's area, where it is never painted) gets no pictures decoded at
    // all; brought into view it shows the newest frame, even from a camera that holds still.
    void displayCountersFollowThePaints_data() {
        QTest::addColumn<bool>("inView");
        QTest::newRow("pane in view") << true;
        QTest::newRow("pane beyond the window's area") << false;
    }

    void displayCountersFollowThePaints() {
        QFETCH(bool, inView);
        testsupport::VideoDevice(kCamera, 0);
        QWidget window;
        window.resize(200, 200);
        auto* c = new CameraControl(&window);
        c->setGeometry(inView ? 0 : 200, 0, 200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        c->SetRemoteHost(kCamera);
        c->Connect();
        QTRY_VERIFY_WITH_TIMEOUT(c->Stats().framesMade >= 20, 5000);
        SimulatedNetwork::Instance().DeviceAt(kCamera)->SetPictureStalled(true);
        QTest::qWait(250);  // the last frame reaches the pane (and a pane in view paints it)
        const camera::StreamStats s = c->Stats();
        QVERIFY(s.makeNs > 0);
        QCOMPARE(s.framesReplaced, 0);  // a picture is decoded only once the one before was painted
        if (inView) {
            QVERIFY(s.framesShown >= 5);
            QVERIFY(s.displayNs > 0);
        } else {
            QCOMPARE(s.framesShown, 0);
            QCOMPARE(s.displayNs, 0);
            QVERIFY(c->CurrentImage().isNull());
        }
        // Painting a picture shown already counts nothing; the pane brought into view gets the
        // newest frame decoded and counts it at its first paint.
        const QByteArray newest = c->CurrentJpeg();
        c->move(0, 0);
        c->repaint();
        const qint64 expected = s.framesShown + (inView ? 0 : 1);
        QTRY_COMPARE(c->Stats().framesShown, expected);
        c->repaint();
        QCOMPARE(c->Stats().framesShown, expected);
        QCOMPARE(c->Stats().framesReplaced, 0);
        JpegCodec codec;
        const QImage picture = c->CurrentImage();
        const QImage want = codec.Decode(newest).scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(difference(picture, want) < 6, qPrintable(QString::number(difference(picture, want))));
    }

    // A pane that does not paint (its paints are held back here) gets no newer picture decoded;
    // once it paints, the next one comes.
    void noDecodeWhileThePictureWaitsForAPaint() {
        auto c = shown(0);
        QTRY_VERIFY(!c->CurrentImage().isNull());
        struct HoldPaints : QObject {
            bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Paint; }
        } hold;
        c->installEventFilter(&hold);
        c->update();
        QTest::qWait(150);  // a picture decoded before the filter was in place is taken meanwhile
        const qint64 key = c->CurrentImage().cacheKey();
        const camera::StreamStats before = c->Stats();
        QTRY_VERIFY(c->Stats().framesMade >= before.framesMade + 10);
        QCOMPARE(c->CurrentImage().cacheKey(), key);
        QCOMPARE(c->Stats().framesShown, before.framesShown);
        c->removeEventFilter(&hold);
        c->update();
        QTRY_VERIFY(c->CurrentImage().cacheKey() != key);
        QTRY_VERIFY(c->Stats().framesShown >= before.framesShown + 2);
        QCOMPARE(c->Stats().framesReplaced, 0);
    }

    // The frames of all the controls reach the user-interface thread together: one event of the
    // live decoder per paint tick, within which each control with something new gets its frame.
    // No camera thread wakes the user interface for a frame of its own.
    void framesOfAllControlsComeInOneEventPerTick() {
        struct Watch : QObject {
            int batches = 0, frames = 0, outside = 0;
            bool inBatch = false;
            bool eventFilter(QObject* o, QEvent* e) override {
                const bool frame = e->type() == camera::StreamEvent::Type() &&
                                   static_cast<camera::StreamEvent*>(e)->kind == camera::StreamEvent::Frame;
                if (frame) {
                    ++frames;
                    outside += inBatch ? 0 : 1;
                } else {
                    inBatch = o == &camera::LiveDecoder::Instance();
                    batches += inBatch ? 1 : 0;
                }
                return false;
            }
        } watch;
        QWidget window;
        window.resize(400, 200);
        QList<CameraControl*> controls;
        testsupport::VideoDevice(kCamera, 1);
        for (int i = 0; i < 3; ++i) {  // three connections to the one camera, each a stream of its own
            auto* c = new CameraControl(&window);
            c->setGeometry(130 * i, 0, 120, 90);
            c->SetRemoteHost(kCamera);
            controls << c;
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (CameraControl* c : controls) c->Connect();
        for (CameraControl* c : controls) QTRY_VERIFY(!c->CurrentImage().isNull());
        qApp->installEventFilter(&watch);
        QElapsedTimer elapsed;
        elapsed.start();
        QTest::qWait(1000);
        qApp->removeEventFilter(&watch);
        const qint64 ticks = elapsed.elapsed() / camera::LiveDecoder::kTickMs + 2;
        QVERIFY2(watch.frames >= 3 * 15, qPrintable(QString::number(watch.frames)));
        QCOMPARE(watch.outside, 0);
        QVERIFY2(watch.batches <= ticks, qPrintable(QStringLiteral("%1 > %2").arg(watch.batches).arg(ticks)));
        QVERIFY2(watch.batches < watch.frames, "controls share the ticks' events");
    }

    // The decode scale per pane, of 1/8, 1/4, 1/2 and 1: one whose size comes within a few
    // pixels of the picture fitted into the pane (keeping its proportions) is drawn as it is;
    // otherwise the smallest that covers the fitted size, resampled down once.
    void decodeScaleFollowsThePane_data() {
        QTest::addColumn<QSize>("camera");
        QTest::addColumn<QSize>("pane");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("denom");
        QTest::addColumn<bool>("asDecoded");
        const QSize vga(640, 480);
        QTest::newRow("80x60 exactly 1/8") << vga << QSize(80, 60) << 1 << 8 << true;
        QTest::newRow("80 square: the picture is 80x60") << vga << QSize(80, 80) << 1 << 8 << true;
        QTest::newRow("83x62 near 1/8") << vga << QSize(83, 62) << 1 << 8 << true;
        QTest::newRow("77x58 near 1/8 (a pixel of overhang)") << vga << QSize(77, 58) << 1 << 8 << true;
        QTest::newRow("90x68 past 1/8: 1/4 shrunk") << vga << QSize(90, 68) << 1 << 4 << false;
        QTest::newRow("160x120 exactly 1/4") << vga << QSize(160, 120) << 1 << 4 << true;
        QTest::newRow("240x170, sixteen panes: 1/2 shrunk") << vga << QSize(240, 170) << 1 << 2 << false;
        QTest::newRow("240x180, 3/8 of the picture: 1/2 shrunk") << vga << QSize(240, 180) << 1 << 2 << false;
        QTest::newRow("320x240 exactly 1/2") << vga << QSize(320, 240) << 1 << 2 << true;
        QTest::newRow("480x341, four panes: full shrunk") << vga << QSize(480, 341) << 1 << 1 << false;
        QTest::newRow("960x680, one pane: full enlarged") << vga << QSize(960, 680) << 1 << 1 << false;
        QTest::newRow("no pane: full") << vga << QSize() << 1 << 1 << false;
        QTest::newRow("160x120 camera, 80x60 pane") << QSize(160, 120) << QSize(80, 60) << 1 << 2 << true;
        QTest::newRow("turned sixteen panes: 170x240 area") << vga << QSize(170, 240) << 1 << 2 << false;
        QTest::newRow("turned 480x640 area, 3/4 of the picture: full shrunk") << vga << QSize(480, 640) << 1 << 1 << false;
        QTest::newRow("323x243 near 1/2") << vga << QSize(323, 243) << 1 << 2 << true;
        QTest::newRow("320x240 camera, 320x240 pane: full") << QSize(320, 240) << QSize(320, 240) << 1 << 1 << true;
    }

    void decodeScaleFollowsThePane() {
        QFETCH(QSize, camera);
        QFETCH(QSize, pane);
        QFETCH(int, num);
        QFETCH(int, denom);
        QFETCH(bool, asDecoded);
        const JpegCodec::Scale scale = JpegCodec::DisplayScale(camera, pane);
        QCOMPARE(scale.num * denom, num * scale.denom);
        QCOMPARE(JpegCodec::NearFit(JpegCodec::ScaledSize(camera, scale), pane), asDecoded);
    }

    // The pane shows the newest frame turned counter-clockwise by RotateAngle, then mirrored.
    // A pane resized while the camera holds still draws the picture it has, scaled to the new size.
    void paneShowsThePictureTurnedAndMirrored_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<QSize>("paneBefore");
        for (int angle : {0, 90, 180, 270})
            for (bool mirror : {false, true})
                QTest::addRow("%d%s", angle, mirror ? " mirrored" : "") << angle << mirror << QSize(240, 240);
        QTest::newRow("0, resized from 200x200") << 0 << false << QSize(200, 200);
        QTest::newRow("90 mirrored, resized from 150x150") << 90 << true << QSize(150, 150);
    }

    void paneShowsThePictureTurnedAndMirrored() {
        QFETCH(int, angle);
        QFETCH(bool, mirror);
        QFETCH(QSize, paneBefore);
        auto c = shown(1, paneBefore);
        QTRY_VERIFY(!c->CurrentImage().isNull());
        SimulatedNetwork::Instance().DeviceAt(kCamera)->SetPictureStalled(true);  // hold the picture still
        QTest::qWait(250);
        c->resize(240, 240);
        c->SetRotateAngle(angle);
        c->SetMirror(mirror ? 1 : 0);
        const QImage image = c->CurrentImage();
        const QImage expected = image.transformed(QTransform().rotate(-angle)).mirrored(mirror, false);
        const QSize fitted = expected.size().scaled(240, 240, Qt::KeepAspectRatio);
        const QRect box(QPoint((240 - fitted.width()) / 2, (240 - fitted.height()) / 2), fitted);
        const QImage pane = c->grab().toImage();
        const QImage drawn = pane.copy(box.adjusted(2, 2, -2, -2));
        const QImage want = expected.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .copy(QRect(QPoint(0, 0), fitted).adjusted(2, 2, -2, -2));
        QVERIFY2(difference(drawn, want) < 12, qPrintable(QString::number(difference(drawn, want))));
        // Outside the picture the pane is black.
        const QRect outside = angle % 180 ? QRect(0, 0, box.left(), 240) : QRect(0, 0, 240, box.top());
        QVERIFY(share(pane, outside, [](QRgb p) { return qGray(p) < 8; }) > 0.95);
    }

    // The stamp at the bottom left: none, on a black box, or yellow text over the scene.
    void dateStamp_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("blackBox");
        QTest::addColumn<bool>("yellowText");
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("opaque") << 1 << true << false;
        QTest::newRow("transparent") << 2 << false << true;
    }

    void dateStamp() {
        QFETCH(int, mode);
        QFETCH(bool, blackBox);
        QFETCH(bool, yellowText);
        auto c = shown(2);
        c->SetDisplayDateMode(mode);
        nextFrame(*c);
        const QImage frame = nextFrame(*c);
        const QRect stamp(2, 480 - 22, 200, 20);
        const double black = share(frame, stamp, [](QRgb p) { return qGray(p) < 30; });
        const double yellow =
            share(frame, stamp, [](QRgb p) { return qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) < 110; });
        QCOMPARE(black > 0.4, blackBox);
        QCOMPARE(yellow > 0.02, yellowText);
    }

    // ViewWidth and ViewHeight give the size the picture is drawn at (and decoded for).
    void viewSizeSetsThePictureSize() {
        auto c = shown(1, {240, 240});
        c->SetViewWidth(120);
        c->SetViewHeight(90);
        QTest::qWait(250);
        nextFrame(*c);
        QVERIFY(c->CurrentImage().width() >= 120 && c->CurrentImage().width() < 320);
        const QImage pane = c->grab().toImage();
        QRect lit;
        for (int y = 0; y < pane.height(); ++y)
            for (int x = 0; x < pane.width(); ++x)
                if (qGray(pane.pixel(x, y)) > 8) lit |= QRect(x, y, 1, 1);
        QVERIFY2(qAbs(lit.width() - 120) <= 2 && qAbs(lit.height() - 90) <= 2,
                 qPrintable(QString("%1x%2").arg(lit.width()).arg(lit.height())));
    }

    void imageAdjustmentChangesThePicture() {
        auto c = shown(0);
        const double normal = meanLuma(nextFrame(*c));
        c->SetImageAdjustment(-1, -1, -1, 120, -1, -1, -1);
        QTest::qWait(250);
        nextFrame(*c);
        const double bright = meanLuma(nextFrame(*c));
        QVERIFY2(bright > normal + 50, qPrintable(QString("%1 -> %2").arg(normal).arg(bright)));
        c->SetImageAdjustment(-1, -1, -1, 64, 1, -1, -1);
        QTest::qWait(250);
        nextFrame(*c);
        const QImage flat = nextFrame(*c);
        QVERIFY(difference(flat, QImage(flat.size(), QImage::Format_RGB32)) > 0);
        QVERIFY(qAbs(meanLuma(flat) - 128) < 10);  // no contrast left: all near mid-grey

        // Hue turned half-way round: the blue sky turns orange.
        const auto skyBlueness = [](const QImage& f) {
            const QRgb p = f.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0);
            return qBlue(p) - qRed(p);
        };
        c->SetImageAdjustment(-1, -1, -1, 64, 64, -1, -1);
        QTest::qWait(250);
        nextFrame(*c);
        QVERIFY(skyBlueness(nextFrame(*c).copy(0, 20, 100, 30)) > 30);
        c->SetImageAdjustment(-1, -1, -1, -1, -1, 128, -1);
        QTest::qWait(250);
        nextFrame(*c);
        QVERIFY(skyBlueness(nextFrame(*c).copy(0, 20, 100, 30)) < -30);
    }

    void captureToFileWritesTheCameraPicture_data() {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QSize>("size");
        QTest::newRow("160x120") << 0 << QSize(160, 120);
        QTest::newRow("640x480") << 2 << QSize(640, 480);
    }

    void captureToFileWritesTheCameraPicture() {
        QFETCH(int, resolution);
        QFETCH(QSize, size);
        auto c = shown(resolution);
        // Asked before the first frame: written when it comes.
        const QString path = m_home->file("snap.tmp");
        c->CaptureToFile(path);
        QTRY_COMPARE(m_notices->All(), QList<testsupport::Notice>({{kNotifySnapshot, 5, 0}}));
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.read().size(), size);
        // A picture on its way to the operator's Save Image dialog is for the owner only, also
        // written over a file readable by all (both the pending and the immediate write).
        const QString again = m_home->file("again.jpg");
        m_home->write("again.jpg", "older");
        QVERIFY(testsupport::OpenToAll(again));
        c->CaptureToFile(again);
        QVERIFY(QFile::exists(again));
        QTRY_COMPARE(m_notices->Count(kNotifySnapshot), 2);
        QCOMPARE(testsupport::PermissionsOf(path), 0600);
        QCOMPARE(testsupport::PermissionsOf(again), 0600);
    }

    void captureFailsWithoutAConnectionOrAFolder() {
        CameraControl c;
        c.SetRemoteHost(kCamera);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, c.CaptureToFile(m_home->file("x.jpg")));
        c.Connect();
        QTRY_VERIFY(!c.CurrentJpeg().isEmpty());
        QVERIFY_THROWS_EXCEPTION(RuntimeError, c.CaptureToFile(m_home->file("no/folder/x.jpg")));
        QTest::qWait(50);
        QVERIFY(m_notices->All().isEmpty());
    }
};

TARNEL_TEST_MAIN(TestCameraVideo)
#include "tst_cameraVideo.moc"
