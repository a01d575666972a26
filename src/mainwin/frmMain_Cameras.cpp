// Cameras joining and leaving the list, and the property sheet behind the administrator check.
#include "mainwin/frmMain.h"

#include "capture/CameraList.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/Explorer.h"
#include "property/frmProperty.h"
#include "settings/CameraSetup.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"
#include "setup/frmAddCam.h"
#include "setup/frmCheckIDPwd.h"
#include "setup/frmCheckPassword.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"
#include "view/frmCam.h"
#include "capture/modWndProc.h"

#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

namespace {
void showWarning(const char* key, QWidget* owner) {
    forms::MsgBox(LangText("frmMain", key), forms::vbExclamation, "Tarnel", owner);
}

// The record of a camera the add-camera dialog found: the identity as the dialog holds it, and
// "Admin" or "User" for whether the log-in is the camera's administrator.
void StoreIdentity(CameraRecordData& rec, const CameraIdentity& id, bool isAdmin) {
    rec.NewLoginID() = val::Str(isAdmin ? "Admin" : "User");
    rec.SysMACAddress() = val::Str(id.MACAddress);
    rec.DevHWVersion() = val::Str(id.HWVersion);
    rec.DevROMVersion() = val::Str(id.ROMVersion);
    rec.DevFWVersion() = val::Str(id.FWVersion);
    rec.SysIPAddress() = val::Str(id.IPAddress);
    rec.DevUpTime() = val::Str(id.UpTime);
    rec.DevServerModel() = val::Str(id.ServerModel);
    rec.SysName() = val::Str(id.ServerName);
    rec.SysLocation() = val::Str(id.Location);
    rec.SysStatus() = val::Str(id.ServerStatus);
    rec.DevProtocol() = val::Str(id.Protocol);
}
}  // namespace

void frmMain::AddCamera() {
    if (NumOfCamera >= kMaxCameras) {
        showWarning("str_frmMain_Msg6", this);
        return;
    }
    frmAddCam& dialog = frmAddCamForm().get();
    if (!ShowModalAccepted(dialog, this) || dialog.IPAddress.isEmpty()) return;
    for (int i = 0; i < NumOfCamera; ++i) {
        if (dialog.MACAddress == CameraRecord[i].MacAddress()) {
            showWarning("str_frmMain_Msg7", this);
            return;
        }
    }
    if (NumOfCamera >= kMaxCameras) return;

    // The record is filled in the slot after the list; the camera counts only once it is complete.
    const int16_t n = NumOfCamera;
    for (int k = 0; k < kNumSettings; ++k) PutNewSetting(n, k, QVariant());
    CameraRecordData& rec = CameraRecord[n];
    rec.SetEnableState(CamEnabled);
    rec.CtrlIndex() = val::Int(cameralist::FindFreeControlSlot());
    // A control handed on from a deleted camera still holds that camera's rotation, bandwidth and
    // motion settings: it gets everything a loaded camera's control gets.
    ControlSetup setup = PrepareControlSetup(n);
    setup.NotifyWindow = this;
    GiveControlSetup(rec.ControlIndex(), setup);
    StoreIdentity(rec, dialog, dialog.IsAdmin);

    PointControlAt(*camTemp, rec.Address());
    camTemp->SetTargetMAC(rec.MacAddress());
    rec.LoginUser() = val::Str(dialog.m_sUserName);
    rec.LoginPassword() = val::Str(dialog.m_sPassword);
    camTemp->SetAccessUser(dialog.m_sUserName);
    camTemp->SetAccessCredential(dialog.m_sPassword);
    camTemp->Login();
    if (camTemp->LoginMode() == 0 || camTemp->LoginAccepted() == -1) {
        camTemp->SetAccessOption(0);
        TakeAdministrator(*camTemp);
        rec.SysGetImagePort() = val::Int(8481);
        const QString location = camTemp->GetParameter("SysLocation");
        if (!location.isEmpty()) rec.SysLocation() = val::Str(location);
    }
    qint16 sec = 0, min = 0, hour = 0, day = 0, month = 0, weekday = 0, year = 0;
    if (camTemp->GetDeviceTime(sec, min, hour, day, month, weekday, year) == -1)
        rec.SysRealTimeData() = cameralist::DeviceClockText(sec, min, hour, day, month, year);
    // What the dialog left empty takes its default.
    for (int k = 0; k < kNumSettings; ++k) {
        const QVariant value = rec[k];
        PutNewSetting(n, k, value);
    }
    stored::KeepWithinLimits(rec);
    LogInNewCamera(n);

    ++NumOfCamera;
    m_bIsConfigDirty = true;
    ClearExplorer();
    FillExplorer(false);
    explorer->ListPane().widget()->setFocus();
    explorer->ListPane().SetSelectedRow(NumOfCamera - 1);
    QTreeWidget* list = explorer->ListPane().widget();
    list->scrollToItem(list->topLevelItem(explorer->ListPane().SelectedRow()));
}

// The new camera's own control: pointed at it, logged in, the date stamp off, connected.
void frmMain::LogInNewCamera(int16_t slot) {
    CameraRecordData& rec = CameraRecord[slot];
    camera::CameraControl& c = CameraControlOf(slot);
    PointControlAt(c, rec.Address());
    c.SetTargetMAC(rec.MacAddress());
    LogInControl(c, rec.User(), rec.UserPassword(), 3);
    TakeAdministrator(c);
    c.SetDisplayDateMode(0);
    rec.DisplayDateMode() = val::Lng(c.DisplayDateMode());
    // The live picture goes out under the camera's own log-in, as at every other connect: under
    // the administrator ID taken above, a camera user's password would be refused.
    c.SetAccessUser(rec.User());
    c.SetAccessCredential(rec.UserPassword());
    c.Connect();
}

void frmMain::DeleteCamera(int16_t iRow, int16_t iCount) {
    TryStep([&] { CameraControlOf(iRow).Disconnect(); });
    if (iCount == 0 || NumOfCamera <= 0) return;
    std::vector<cameralist::MovedCamera> moved;
    if (!TryStep([&] { moved = cameralist::RemoveCameraSlot(iRow); })) return;
    // What the controls queued before the move names the old slots.
    TryStep([&] { notify::CameraRemoved(*this, iRow); });
    for (const cameralist::MovedCamera& m : moved) {
        TryStep([&] { cam(m.ctrlIndex).SetNotifyId(m.slot); });
        TryStep([&] { cam(m.ctrlIndex).SetSnapshotFile(EmailSnapshotPath(m.slot)); });
    }
    TryStep([this] { ClearExplorer(); });
    TryStep([this] { FillExplorer(false); });
    m_bIsConfigDirty = true;
}

// The operator may change the camera: its log-in is its administrator, or the operator proves
// to be. Sets the log-in the property sheet uses. False when the check was refused or cancelled.
bool frmMain::CheckAdministrator(int16_t slot) {
    const CameraRecordData& rec = CameraRecord[slot];
    if (val::CStr(rec.NewLoginID()) == "Admin") {
        ActiveLoginUser = rec.User();
        ActiveLoginPassword = rec.UserPassword();
        return true;
    }
    PointControlAt(*camTemp, rec.Address());
    camTemp->SetAccessOption(0);
    camTemp->SetFoundIndex(-1);
    camTemp->SetAccessUser(rec.User());
    camTemp->SetAccessCredential(rec.UserPassword());
    if (camTemp->LoginMode() == 1) {
        QPointer<frmCheckIDPwd> prompt = &frmCheckIDPwdForm().get();
        prompt->txtPassword->setText(QString());
        prompt->txtSysID->setText(QString());
        forms::ShowModal(*prompt, this);
        if (!prompt || prompt->Cancel) {
            frmCheckIDPwdForm().unload();
            return false;
        }
        camTemp->SetAccessUser(prompt->SysID);
        camTemp->SetAccessPassword(prompt->Password);
        camTemp->SetAccessCredential(QString());
        frmCheckIDPwdForm().unload();
    }
    if (camTemp->Login() != -1) {
        const char* key = camTemp->LoginMode() == 1 ? "str_frmMain_Msg20" : "str_frmMain_Msg21";
        forms::MsgBox(LangText("frmMain", key), forms::vbOKOnly, "Tarnel", this);
        return false;
    }
    if (camTemp->LoginMode() != 1) {
        QPointer<frmCheckPassword> check = &frmCheckPasswordForm().get();
        check->txtPassword->setText(QString());
        check->txtSysID->setText(QString());
        check->Password = camTemp->GetParameter("SysAdminPassword");
        check->ID = camTemp->GetParameter("SysAdminID");
        forms::ShowModal(*check, this);
        const bool cancelled = !check || check->Cancel;
        frmCheckPasswordForm().unload();
        if (cancelled) return false;
    }
    ActiveLoginUser = camTemp->GetParameter("SysAdminID");
    ActiveLoginPassword = camTemp->AccessCredential();
    return true;
}

// The sheet did not open: the camera goes back to work as it was.
void frmMain::ReconnectUnchanged(int16_t slot, int32_t motionMode) {
    const CameraRecordData& rec = CameraRecord[slot];
    camera::CameraControl& c = CameraControlOf(slot);
    if (rec.EnableState() == CamEnabled) {
        c.SetAccessUser(rec.User());
        c.SetAccessCredential(rec.UserPassword());
        c.Connect();
    }
    c.SetMotionMode(motionMode);
}

void frmMain::CmdCameraProperty() {
    const int row = explorer->ListPane().SelectedRow();
    if (row <= -1 || row >= kMaxCameras) return;
    const auto m = static_cast<int16_t>(row);
    const CameraRecordData& rec = CameraRecordAt(m);
    {
        camera::CameraControl& c = CameraControlOf(m);
        const int32_t motionMode = c.MotionMode();
        c.SetMotionMode(0);
        c.Disconnect();
        forms::SetHourglass(true);
        forms::Sleep(3000);
        forms::SetHourglass(false);
        camTemp->Disconnect();
        if (!CheckAdministrator(m)) {
            ReconnectUnchanged(m, motionMode);
            return;
        }
    }
    const int16_t enableBefore = rec.EnableState();

    forms::SetHourglass(true);
    QPointer<frmProperty> sheet = &frmPropertyForm().get();
    sheet->m_iActiveCamera = QString::number(m);
    forms::SetHourglass(false);
    forms::ShowModal(*sheet, this);
    BusyFlag = true;
    if (sheet && !sheet->Cancel) {
        forms::SetHourglass(true);
        UpdateCamInfo(m);
        forms::SetHourglass(false);
    }
    forms::SetHourglass(true);
    frmPropertyForm().unload();
    // The camera stays as the sheet (or the refresh) left it: a camera the operator disabled, or
    // gave up on as not answering, is not connected behind his back.
    const int16_t enable = rec.EnableState();
    if (enable == CamEnabled) {
        camera::CameraControl& c = CameraControlOf(m);
        c.SetAccessUser(rec.User());
        c.SetAccessCredential(rec.UserPassword());
        c.Connect();
    }
    if (enable != enableBefore) m_bIsConfigDirty = true;
    RebuildExplorer();
    forms::SetHourglass(false);
    CameraControlOf(m).SetMotionMode(AlignMotionMode(m));
    BusyFlag = false;
}

// The double-click's command: the sheet of the row, for a camera that does not record (a broken
// one too, unlike the Properties tool).
bool frmMain::CanOpenSheetOfRow() {
    const auto count = explorer->ListPane().SelectedCount();
    const int row = explorer->ListPane().SelectedRow();
    return count >= 1 && row >= 0 && row <= NumOfCamera - 1 && CameraControlOf(row).ViewState() != camera::Recording;
}

void frmMain::OpenSheetOfRow(int16_t row) {
    const auto count = static_cast<int16_t>(explorer->ListPane().SelectedCount());
    timer1.stop();
    Factory = false;
    CmdCameraProperty();
    if (Factory) DeleteCamera(row, count);
    timer1.start();
}
