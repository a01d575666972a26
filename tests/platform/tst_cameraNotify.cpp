// Camera notifications: posted by a control, delivered later by whatever event loop runs,
// a message box's included, in the order they were posted.
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "support/TestSupport.h"

#include <QMessageBox>
#include <QTimer>

using namespace camera;

namespace {
struct Received {
    int message;
    qintptr wParam;
    qintptr lParam;
    bool duringBox;
    bool operator==(const Received& o) const {
        return message == o.message && wParam == o.wParam && lParam == o.lParam && duringBox == o.duringBox;
    }
};
}  // namespace

class TestCameraNotify : public QObject {
    Q_OBJECT

private slots:
    void arriveAfterTheCallInOrder() {
        QObject window;
        QList<Received> got;
        CameraNotifyHook hook(&window, [&](int m, qintptr w, qintptr l) {
            got.append({m, w, l, false});
            return qintptr(0);
        });
        CameraControl cam;
        cam.SetNotifyWindow(&window);
        cam.SetNotifyId(7);
        cam.SetNotifyOption(200);
        cam.PostNotification(kNotifyRecording, 0);
        cam.PostNotification(kNotifyMotion, 0);
        cam.SetNotifyId(8);
        cam.PostNotification(kNotifyRecording, 5);
        cam.PostNotification(kNotifyAlarmMail, 0);
        QVERIFY(got.isEmpty());
        QTRY_COMPARE(got.size(), 4);
        QCOMPARE(got, QList<Received>({{1024, 7, 0, false}, {1025, 7, 0, false}, {1024, 8, 5, false},
                                       {1027, 8, 0, false}}));
    }

    void arriveWhileAMessageBoxRuns() {
        QWidget window;
        QList<Received> got;
        QMessageBox box(QMessageBox::Information, "Tarnel", "waiting", QMessageBox::Ok);
        CameraNotifyHook hook(&window, [&](int m, qintptr w, qintptr l) {
            got.append({m, w, l, QApplication::activeModalWidget() == &box});
            if (got.size() == 3) box.done(QMessageBox::Ok);
            return qintptr(0);
        });
        CameraControl cam;
        cam.SetNotifyWindow(&window);
        cam.SetNotifyId(3);
        QTimer::singleShot(0, &box, [&] {
            cam.PostNotification(kNotifySnapshot, 0);
            cam.PostNotification(kNotifyMotion, 0);
            cam.PostNotification(kNotifyRecording, 2);
        });
        QTimer::singleShot(5000, &box, [&] { box.done(QMessageBox::Cancel); });  // safety net only
        QCOMPARE(box.exec(), int(QMessageBox::Ok));
        QCOMPARE(got, QList<Received>({{1026, 3, 0, true}, {1025, 3, 0, true}, {1024, 3, 2, true}}));
    }

    void otherEventsPassAndRemovedHookSeesNothing() {
        QObject window;
        int seen = 0;
        auto hook = std::make_unique<CameraNotifyHook>(&window, [&](int, qintptr, qintptr) {
            ++seen;
            return qintptr(0);
        });
        QTimer timer(&window);  // the window's own events still arrive
        bool ticked = false;
        connect(&timer, &QTimer::timeout, &window, [&] { ticked = true; });
        timer.start(0);
        PostCameraNotify(&window, kNotifyMotion, 1, 0);
        QTRY_VERIFY(ticked && seen == 1);
        hook.reset();
        PostCameraNotify(&window, kNotifyMotion, 1, 0);
        QCoreApplication::processEvents();
        QCOMPARE(seen, 1);
    }

    void noWindowNoNotification() {
        CameraControl cam;
        cam.PostNotification(kNotifyMotion, 0);  // nothing to deliver to
        auto window = std::make_unique<QObject>();
        cam.SetNotifyWindow(window.get());
        window.reset();
        cam.PostNotification(kNotifyMotion, 0);  // the window is gone: dropped, no crash
        QCOMPARE(cam.NotifyWindow(), nullptr);
    }
};

TARNEL_TEST_MAIN(TestCameraNotify)
#include "tst_cameraNotify.moc"
