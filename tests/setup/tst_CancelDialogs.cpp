#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/FormInstance.h"
#include "property/frmProperty.h"
#include "property/pages/IPAssignmentPage.h"
#include "settings/modGlobal.h"
#include "setup/frmAddCam.h"
#include "setup/frmLoginCam.h"
#include "support/FreshRun.h"
#include "util/modValue.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

enum Way { DefaultButton, CancelButton, CloseBox, EscKey };

// What the test needs of a dialog's two ways out.
struct Dialog {
    QDialog* window;
    QPushButton* defaultButton;
    QPushButton* cancelButton;
    std::function<bool()> cancel;
    bool clearsBusyFlag;
    // Whether the dialog is ready for the operator: the sheet first reads its camera, which on a
    // busy machine can still be going on when the dialog shows.
    std::function<bool()> ready = [] { return true; };
};

Dialog load(const QString& name) {
    if (name == "frmAddCam") {
        frmAddCam& d = frmAddCamForm().get();
        d.txtIPAddress->setText("127.0.1.1");  // a simulated camera that lets anyone in: Add goes through
        return {&d, d.cmdAdd, d.cmdCancel, [&d] { return d.Cancel; }, true};
    }
    if (name == "frmLoginCam") {
        frmLoginCam& d = frmLoginCamForm().get();
        return {&d, d.cmdOK, d.cmdCancel, [&d] { return d.Cancel; }, true};
    }
    // The sheet of a simulated camera that lets anyone in.
    CameraRecordAt(0).SysIPAddress() = val::Str("127.0.1.1");
    CameraRecordAt(0).CtrlIndex() = val::Int(0);
    frmProperty& d = frmPropertyForm().get();
    d.m_iActiveCamera = "0";
    // The camera's address as its reading shows it, which OK checks first.
    d.IPAssignment->txtSysIPAddress->setText("127.0.1.1");
    d.IPAssignment->txtSysSubnetMask->setText("255.255.255.0");
    d.FirstIPAddress = "127.0.1.1";
    return {&d, d.cmdOK, d.cmdCancel, [&d] { return d.Cancel; }, false,
            [&d] { return !d.m_bNeedReload && !QGuiApplication::overrideCursor(); }};
}

}  // namespace

// The ways out of the add-camera, camera log-in and property dialogs: the close box and Esc do
// exactly what Cancel does.
class TestCancelDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_run;
    std::unique_ptr<camera::CameraControl> m_control;

private slots:
    void init() {
        m_run = std::make_unique<testsupport::FreshRun>();
        m_control = std::make_unique<camera::CameraControl>();
        CaptureHooks().control = [this](int) -> camera::CameraControl& { return *m_control; };
    }
    void cleanup() {
        CaptureHooks().control = nullptr;
        frmAddCamForm().unload();
        frmLoginCamForm().unload();
        frmPropertyForm().unload();
        m_control.reset();
        m_run.reset();
    }

    void waysOut_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("way");
        for (const char* name : {"frmAddCam", "frmLoginCam", "frmProperty"}) {
            const QByteArray n(name);
            QTest::newRow(n + " default button") << QString(name) << int(DefaultButton);
            QTest::newRow(n + " Cancel") << QString(name) << int(CancelButton);
            QTest::newRow(n + " close box") << QString(name) << int(CloseBox);
            QTest::newRow(n + " Esc") << QString(name) << int(EscKey);
        }
    }
    void waysOut() {
        QFETCH(QString, dialog);
        QFETCH(int, way);
        const Dialog d = load(dialog);
        QCOMPARE(d.window->objectName(), dialog);
        QVERIFY(d.defaultButton->isDefault());
        QCOMPARE(d.cancelButton->objectName(), QString("cmdCancel"));
        BusyFlag = true;  // the opener set it
        if (way == DefaultButton) {
            // A cancelled earlier use must not stick.
            d.cancelButton->click();
            QVERIFY(d.cancel());
        }
        bool acted = false;
        std::function<void(QWidget*)> act = [&](QWidget* w) {
            if (w != d.window) return;
            if (!d.ready()) return testsupport::OnModal(act);
            acted = true;
            if (way == DefaultButton) d.defaultButton->click();
            if (way == CancelButton) d.cancelButton->click();
            if (way == CloseBox) d.window->close();
            if (way == EscKey) QTest::keyClick(d.window, Qt::Key_Escape);
        };
        testsupport::OnModal(act);
        forms::ShowModal(*d.window, nullptr);
        QVERIFY(acted);
        QVERIFY(!d.window->isVisible());
        QCOMPARE(d.cancel(), way != DefaultButton);
        QCOMPARE(BusyFlag, !d.clearsBusyFlag);
    }
};

TARNEL_TEST_MAIN(TestCancelDialogs)
#include "tst_CancelDialogs.moc"
