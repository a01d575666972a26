#pragma once
// What the tests of the set-up dialogs share: a fresh run with the English texts, the set-up
// windows unloaded after each test, and a script of actions on the modal dialogs a command opens
// one inside the other (log-in prompt, administrator check, address dialog).
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/MsgBox.h"
#include "setup/frmAddCam.h"
#include "setup/frmBrowseCam.h"
#include "setup/frmChangeIPAddress.h"
#include "setup/frmCheckPassword.h"
#include "setup/frmLoginCam.h"
#include "support/FreshRun.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace setuptest {

using testsupport::ModalScript;

// Types into the camera log-in dialog and presses OK.
inline std::function<void(QWidget*)> LogIn(const QString& user, const QString& password) {
    return [user, password](QWidget* w) {
        auto* d = static_cast<frmLoginCam*>(w);
        d->txtUserName->setText(user);
        d->txtPassword->setText(password);
        d->cmdOK->click();
    };
}
inline std::function<void(QWidget*)> CancelIt() {
    return [](QWidget* w) { static_cast<forms::CancelDialog*>(w)->cmdCancel_Click(); };
}

// The texts of the message boxes shown so far.
inline QStringList MsgTexts() {
    QStringList texts;
    for (const forms::MsgBoxRecord& r : forms::MsgBoxLog()) texts << r.text;
    return texts;
}

inline camsim::SimulatedNetwork& Net() { return camsim::SimulatedNetwork::Instance(); }

// The addresses of camnet.ini's factory devices. "Entrance" and "Gate" ask for no log-in and let
// anyone in; "Yard" asks for one and has the administrator admin / admin and the users guest and
// operator; "Stairs" asks for one and has the administrator admin / stairs; "Store room" is on
// another subnet, reached only by broadcast, administrator admin / store.
inline const QString kEntrance = "127.0.1.1";
inline const QString kYard = "127.0.1.2";
inline const QString kGate = "127.0.1.3";
inline const QString kStairs = "127.0.1.4";
inline const QString kStoreRoom = "127.0.2.10";

// The simulated device at that address.
inline camsim::SimulatedDevice& DeviceAt(const QString& address) {
    for (int i = 0; i < Net().DeviceCount(); ++i)
        if (Net().Device(i).Value("SysIPAddress").toString() == address) return Net().Device(i);
    qFatal("no simulated device at %s", qPrintable(address));
}

// The fresh run every test of these dialogs starts from.
class Fixture {
public:
    Fixture() : m_run(std::make_unique<testsupport::FreshRun>()) { m_run->UseLanguage(); }
    ~Fixture() {
        m_script.reset();
        frmAddCamForm().unload();
        frmBrowseCamForm().unload();
        frmChangeIPAddressForm().unload();
        frmCheckPasswordForm().unload();
        frmLoginCamForm().unload();
        m_run.reset();
    }
    ModalScript& Script() { return *m_script; }
    testsupport::FreshRun& Run() { return *m_run; }

private:
    std::unique_ptr<testsupport::FreshRun> m_run;
    std::unique_ptr<ModalScript> m_script = std::make_unique<ModalScript>();
};

}  // namespace setuptest
