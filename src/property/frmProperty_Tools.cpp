// The Users and Tools tabs: they act on the camera at once, outside OK and Apply. Each command
// runs modal dialogs (the add-user dialog, waits, the upload); the sheet may go away meanwhile,
// so after each one the command checks that the sheet is still there and finds the camera's
// control anew.
#include "property/frmProperty.h"

#include "capture/CameraControls.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/FileDialog.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/PVListBox.h"
#include "platform/widgets/TabControl.h"
#include "property/CameraUsers.h"
#include "property/pages/InformationPage.h"
#include "property/pages/ToolsPage.h"
#include "property/pages/UsersPage.h"
#include "settings/CameraRecord.h"
#include "settings/CameraSetup.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "setup/frmAddUser.h"
#include "setup/frmProgress.h"
#include "setup/frmTFTPProgress.h"
#include "util/RuntimeError.h"
#include "util/StdErrorBox.h"
#include "util/modBitOps.h"
#include "util/modHelpFunc.h"
#include "util/modValue.h"

#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace {
const QString kSection = QStringLiteral("frmProperty");
const QString kTitle = QStringLiteral("Tarnel");
const QString kCrLf = QStringLiteral("\r\n");
constexpr int32_t kRestartWaitMs = 50000;
const QString kFirmwareDialogTitle = QStringLiteral("Open Firmware File");
// The language whose program refuses an image not named as the camera model's.
const QString kStrictLanguage = QStringLiteral("japanese");
const QString kWirelessImage = QStringLiteral("KTR5100W.BIN");
const QString kWiredImage = QStringLiteral("KTR5100.BIN");

QString Text(const char* key) { return LangText(kSection, QString::fromLatin1(key)); }

int Tell(QWidget* owner, const char* key, int style) { return forms::MsgBox(Text(key), style, kTitle, owner); }

// Runs one camera request of a command; a control that raises is reported with the standard
// error box titled with the command. False when it raised.
bool CameraStep(const char* command, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        forms::SetHourglass(false);
        ReportStdError(e, QString::fromLatin1(command));
        return false;
    }
}
}  // namespace

void frmProperty::ConnectToolButtons() {
    connect(Users->cmdAddUser, &QPushButton::clicked, this, &frmProperty::cmdAddUser_Click);
    connect(Users->cmdDeleteUser, &QPushButton::clicked, this, &frmProperty::cmdDeleteUser_Click);
    connect(Tools->cmdReset, &QPushButton::clicked, this, &frmProperty::cmdReset_Click);
    connect(Tools->cmdFactoryReset, &QPushButton::clicked, this, &frmProperty::cmdFactoryReset_Click);
    connect(Tools->cmdBrowse, &QPushButton::clicked, this, &frmProperty::cmdBrowse_Click);
    connect(Tools->cmdUpdateFirmware, &QPushButton::clicked, this, &frmProperty::cmdUpdateFirmware_Click);
}

// ---- users --------------------------------------------------------------------------------

// A cancelled dialog is let go at once; one refused by the sheet's rules stays loaded, so the
// next Add shows what was typed.
void frmProperty::cmdAddUser_Click() {
    const QPointer<frmProperty> self(this);
    const QPointer<frmAddUser> dialog = &frmAddUserForm().get();
    dialog->ListedUsers = Users->lstUser->ListCount();
    forms::ShowModal(*dialog, this);
    if (!self || !dialog) return;
    if (dialog->Cancel) {
        frmAddUserForm().unload();
        return;
    }
    const QString name = dialog->UserName;
    const QString password = dialog->Password;
    const bool outputControl = dialog->IsEnableOutputControl;

    QString protocol;
    TryStep([&] { protocol = cam(m_iCtrlIndex).Protocol(); });
    QStringList known;
    for (int i = 0; i < m_iUserCount && i < static_cast<int>(m_aUsers.size()); ++i) known << m_aUsers[i].UserName;
    switch (CheckCameraUser(name, known, CameraUserLimit(protocol))) {
    case CameraUserFault::TableFull:
        Tell(this, "str_frmProperty_Msg78", forms::vbCritical | forms::vbOKOnly);
        return;
    case CameraUserFault::Duplicate:
        forms::MsgBox("[ " + name + " ]" + kCrLf + Text("str_frmProperty_Msg1") + kCrLf + Text("str_frmProperty_Msg2"),
                      forms::vbCritical | forms::vbOKOnly, kTitle, this);
        return;
    case CameraUserFault::Reserved:
        Tell(this, "str_frmProperty_Msg3", forms::vbCritical | forms::vbOKOnly);
        return;
    case CameraUserFault::None:
        break;
    }
    frmAddUserForm().unload();

    int16_t flags = 0;
    if (outputControl) BitSetInteger(flags, 0);
    int added = 0;
    if (!CameraStep("cmdAddUser_Click", [&] { added = cam(m_iCtrlIndex).AddUser(name, password, flags); })) return;
    if (added == 0) {
        Tell(this, "str_frmProperty_Msg91", forms::vbCritical | forms::vbOKOnly);
        return;
    }
    if (m_iUserCount >= 0 && m_iUserCount < static_cast<int>(m_aUsers.size())) {
        m_aUsers[m_iUserCount] = UserEntry{name, password, flags};
        ++m_iUserCount;
    }
    RefreshUserList();
}

void frmProperty::cmdDeleteUser_Click() {
    widgets::PVListBox* list = Users->lstUser;
    if (list->ListIndex() == -1 || list->ListCount() == 0) return;
    int row = -1;
    for (int r = 0; r < list->ListCount() && row < 0; ++r)
        if (list->RowSelected(r)) row = r;
    // A current row that is not selected, or a row the table does not hold, deletes nothing.
    if (row < 0 || row >= m_iUserCount) return;
    int deleted = 0;
    if (!CameraStep("cmdDeleteUser_Click", [&] { deleted = cam(m_iCtrlIndex).DeleteUser(static_cast<int16_t>(row)); }))
        return;
    if (deleted == 0) {
        Tell(this, "str_frmProperty_Msg91", forms::vbCritical | forms::vbOKOnly);
        return;
    }
    RemoveUserEntry(m_aUsers, m_iUserCount, row);
    RefreshUserList();
}

// ---- reboot and factory reset ---------------------------------------------------------------

namespace {
// Holds the operator while the camera restarts. False when the sheet went away meanwhile.
bool WaitForRestart(frmProperty* sheet) {
    const QPointer<frmProperty> self(sheet);
    TryStep([sheet] { ShowProgressWait(sheet, Text("str_frmProperty_reboot"), kRestartWaitMs); });
    return !self.isNull();
}
}  // namespace

// The camera's settings are read afresh after the restart, as the first activation reads them:
// nothing read counts as an edit, so the next OK does not restart the camera again.
void frmProperty::cmdReset_Click() {
    if (Tell(this, "str_frmProperty_Msg52", forms::vbQuestion | forms::vbYesNo) != forms::vbYes) return;
    if (!CameraStep("cmdReset_Click", [this] { cam(m_iCtrlIndex).Reboot(); })) return;
    if (!WaitForRestart(this)) return;
    if (!ReadDeviceSettings()) return;  // given up at the connection prompts: the sheet is hidden
    m_lChangeMask = 0;
    m_lImageChangeMask = 0;
}

void frmProperty::cmdFactoryReset_Click() {
    if (Tell(this, "str_frmProperty_Msg51", forms::vbQuestion | forms::vbYesNo) != forms::vbYes) return;
    TryStep([this] { PointControlAt(cam(m_iCtrlIndex), CameraRecordAt(ActiveCamera).Address()); });
    if (!CameraStep("cmdFactoryReset_Click", [this] { cam(m_iCtrlIndex).FactoryReset(); })) return;
    if (!WaitForRestart(this)) return;
    TryStep([this] { cam(m_iCtrlIndex).Disconnect(); });
    CallHook(CaptureHooks().factoryReset);
    CallHook(CaptureHooks().profileChanged);
    cmdCancel_Click();
}

// ---- firmware -----------------------------------------------------------------------------------

void frmProperty::cmdBrowse_Click() {
    const std::optional<QString> chosen =
        forms::GetOpenFileName(this, kFirmwareDialogTitle, QString(), forms::QtFileFilter(sBINFile));
    if (chosen) Tools->txtFirmwareFileName->setText(*chosen);
}

namespace {
// The image name the camera model's firmware has; an image named otherwise is refused in the
// strict language and sent elsewhere only when the operator confirms it.
bool FirmwareNameAccepted(QWidget* owner, const QString& path, bool wireless) {
    const QString expected = wireless ? kWirelessImage : kWiredImage;
    if (QFileInfo(path).fileName().toUpper() == expected) return true;
    if (CurrentLanguage == kStrictLanguage) {
        Tell(owner, wireless ? "str_frmProperty_Msg65" : "str_frmProperty_Msg66", forms::vbCritical | forms::vbOKOnly);
        return false;
    }
    return forms::MsgBox("[ " + QFileInfo(path).fileName() + " ]" + kCrLf + Text("str_frmProperty_Msg90"),
                         forms::vbQuestion | forms::vbYesNo, kTitle, owner) == forms::vbYes;
}

// The version a camera reports after an upload, and its model, to the record and the Information tab.
void ShowVersionAfterUpload(frmProperty& s, const QString& version) {
    TryStep([&s, &version] {
        camera::CameraControl& c = cam(s.m_iCtrlIndex);
        CameraRecordData& rec = CameraRecordAt(ActiveCamera);
        rec.DevFWVersion() = val::Str(version);
        rec.DevServerModel() = stored::Kept(cs::DevServerModel, val::Str(c.ServerModel()));
        sheet::InformationFields info = s.Information->Fields();
        info.serverModel = val::CStr(rec.DevServerModel());
        info.fwVersion = version;
        info.ipAddress = rec.Address();
        TryStep([&] { info.macAddress = MacToHex(rec.MacAddress()); });
        s.Information->Show(info);
    });
}

// What the operator is told after an upload the camera restarted from: nothing when it reports a
// new version. The upload itself cannot tell whether the camera took the image, so the same
// version as before is named as such, and a version that could not be read is said to be unread
// (the record's old value would claim a version the camera may no longer run).
QString FirmwareOutcomeText(const QString& versionBefore, const std::optional<QString>& versionNow) {
    if (!versionNow) return Text("str_frmProperty_FirmwareUnread");
    if (*versionNow != versionBefore) return {};
    // A camera may report a version of any length; the box names it, it does not hold it.
    constexpr int kShownVersion = 64;
    const QString shown =
        versionNow->size() > kShownVersion ? versionNow->left(kShownVersion) + QChar(0x2026) : *versionNow;
    return Text("str_frmProperty_Msg92") + kCrLf + shown;
}
}  // namespace

void frmProperty::cmdUpdateFirmware_Click() {
    const QString image = Tools->txtFirmwareFileName->text();
    if (!FirmwareNameAccepted(this, image, tab->TabEnabled(TabWireless))) return;
    if (!QFileInfo(image).isFile()) {
        Tell(this, "str_frmProperty_Msg53", forms::vbExclamation | forms::vbOKOnly);
        return;
    }
    TryStep([this] { cam(m_iCtrlIndex).Disconnect(); });
    bool ready = false;
    TryStep([&] { ready = cam(m_iCtrlIndex).PrepareUpgrade(); });
    if (!ready) {
        Tell(this, "str_frmProperty_Msg53", forms::vbExclamation | forms::vbOKOnly);
        forms::SetHourglass(false);
        return;
    }

    // What the camera ran before, to be compared with what it runs after its restart.
    const QString versionBefore = Information->Fields().fwVersion;
    const QPointer<frmProperty> self(this);
    UploadResult result = UploadResult::NotStarted;
    TryStep([&] {
        const QPointer<frmTFTPProgress> upload = &frmTFTPProgressForm().get();
        upload->TFTPServer = CameraRecordAt(ActiveCamera).Address();
        upload->FirmwareFile = image;
        forms::SetHourglass(true);
        forms::ShowModal(*upload, this);
        if (upload) result = upload->Result;  // read before the dialog's deferred unload
    });
    if (!self) return;

    // The camera is found again whatever became of the upload; only a camera that took the image
    // has a new version to show.
    TryStep([this] { PointControlAt(cam(m_iCtrlIndex), CameraRecordAt(ActiveCamera).Address()); });
    int answers = 0;
    TryStep([&] { answers = cam(m_iCtrlIndex).ProbeHost(); });
    if (answers != -1) {
        forms::SetHourglass(false);
        return;
    }
    TryStep([this] {
        camera::CameraControl& c = cam(m_iCtrlIndex);
        c.SetFoundIndex(-1);
        c.SetTargetMAC(c.MACAddress());
        c.Login();
        c.SetAccessOption(0);
    });
    if (result == UploadResult::Sent) {
        // Only a version the camera reported now reaches the record and the Information tab; one
        // that could not be read leaves both as they were. It is taken as the record keeps it, so
        // that it compares with the version shown before.
        std::optional<QString> versionNow;
        TryStep([&] {
            const QString reported = cam(m_iCtrlIndex).FWVersion();
            if (!reported.trimmed().isEmpty())
                versionNow = val::CStr(stored::Kept(cs::DevFWVersion, val::Str(reported)));
        });
        if (versionNow) ShowVersionAfterUpload(*this, *versionNow);
        const QString told = FirmwareOutcomeText(versionBefore, versionNow);
        if (!told.isEmpty()) {
            forms::SetHourglass(false);
            forms::MsgBox(told, forms::vbExclamation | forms::vbOKOnly, kTitle, this);
        }
    }
    forms::SetHourglass(false);
}

