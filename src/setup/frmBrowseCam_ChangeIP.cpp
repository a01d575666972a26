// Change IP of the search dialog: only the camera's administrator may give a found camera a new
// address. A camera that answers at its address is logged in to and its administrator account
// checked (frmCheckPassword); one that does not answer is reached by the control's broadcast
// log-in with the administrator account typed into the camera log-in dialog. The address dialog
// sends the new values; then the list is searched again and the camera's row selected.
#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/PVListBox.h"
#include "settings/modGlobal.h"
#include "setup/SetupCamera.h"
#include "setup/frmBrowseCam.h"
#include "setup/frmChangeIPAddress.h"
#include "setup/frmCheckPassword.h"
#include "setup/frmLoginCam.h"
#include "util/modHelpFunc.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

constexpr int kSettleMs = 5000;  // the camera comes back on the network with its new address

// What the address dialog starts from.
struct PresentAddress {
    QString ipAddress;
    QString macAddress;  // the shown form
    QString subnetMask;
    QString defaultGateway;
};

// The control's present view of the camera at RemoteHost (it answers there).
PresentAddress AnsweringCamera(const camera::CameraControl& control) {
    return {control.IPAddress(), MacToHex(control.MACAddress()), control.SubnetMask(), control.DefaultGateway()};
}

// A camera reached only by broadcast: its row's address and a plain class C mask, no gateway.
PresentAddress BroadcastCamera(const camera::CameraControl& control) {
    return {control.RemoteHost(), MacToHex(control.TargetMAC()), QStringLiteral("255.255.255.0"),
            QStringLiteral("0.0.0.0")};
}

// Points the control at the row's camera, by address and by MAC address.
void AimAt(camera::CameraControl& control, const QString& rowAddress, const QString& macText) {
    control.SetRemoteHost(rowAddress);
    control.SetTargetMAC(HexToMac(macText));
    control.SetLoginMode(0);
}

}  // namespace

void frmBrowseCam::ChangeAddress() {
    const int row = list->ListIndex();
    if (row < 0) return;
    const QString macText = list->CellText(row, ColumnMAC);
    const QString rowAddress = list->CellText(row, ColumnIPAddress);
    QPointer<frmBrowseCam> alive(this);

    forms::SetHourglass(true);
    GiveProxySettings(*camTemp);
    AimAt(*camTemp, rowAddress, macText);
    TakeProxyFlag(*camTemp);

    const bool answers = camTemp->ProbeHost() == -1;
    if (answers ? !CheckAdministrator() : !BroadcastAdministrator()) return;
    if (!alive) return;
    const PresentAddress present = answers ? AnsweringCamera(*camTemp) : BroadcastCamera(*camTemp);

    frmChangeIPAddress& dialog = frmChangeIPAddressForm().get();
    dialog.IPAddress = present.ipAddress;
    dialog.MACAddress = present.macAddress;
    dialog.SubnetMask = present.subnetMask;
    dialog.DefaultGateway = present.defaultGateway;
    if (!ShowModalAccepted(dialog, this)) return;
    const QString newAddress = dialog.IPAddress;

    QCoreApplication::processEvents();
    if (!alive) return;
    forms::SetHourglass(true);
    forms::Sleep(kSettleMs);
    forms::SetHourglass(false);
    QCoreApplication::processEvents();
    if (!alive) return;

    Search();
    Reselect(macText, newAddress);
    frmChangeIPAddressForm().unload();
    frmCheckPasswordForm().unload();
}

// The camera answers at its address: log in and have the operator type its administrator account.
bool frmBrowseCam::CheckAdministrator() {
    camTemp->SetFoundIndex(-1);
    camTemp->Login();
    camTemp->SetAccessOption(0);
    const QString adminPassword = camTemp->GetParameter(QStringLiteral("SysAdminPassword"));
    const QString adminID = camTemp->GetParameter(QStringLiteral("SysAdminID"));
    forms::SetHourglass(false);

    frmCheckPassword& check = frmCheckPasswordForm().get();
    check.txtSysID->clear();
    check.txtPassword->clear();
    check.Password = adminPassword;
    check.ID = adminID;
    return ShowModalAccepted(check, this);
}

// The camera does not answer at its address: the control reaches it by broadcast, with the
// administrator account when the camera asks for a log-in.
bool frmBrowseCam::BroadcastAdministrator() {
    switch (camTemp->BroadcastState()) {
    case 3: return true;
    case 2: break;
    default: forms::SetHourglass(false); return false;
    }
    forms::SetHourglass(false);
    const std::optional<CameraAccount> account = frmLoginCam::Ask(this, true);
    if (!account) return false;

    const int result = camTemp->BroadcastLogin(account->user, account->password);
    if (result == 3) return true;
    if (result == 2)
        forms::MsgBox(LangText(QStringLiteral("frmBrowseCam"), QStringLiteral("str_frmBrowseCam_Msg2")),
                      forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Tarnel"), this);
    return false;
}

// Selects the readdressed camera's row of the new list, or the first row when it is not found.
void frmBrowseCam::Reselect(const QString& macText, const QString& address) {
    const int count = list->ListCount();
    if (count == 0) return;
    for (int row = 0; row < count; ++row) {
        if (list->CellText(row, ColumnMAC) == macText && list->CellText(row, ColumnIPAddress) == address) {
            list->SetListIndex(row);
            return;
        }
    }
    list->SetListIndex(0);
}
