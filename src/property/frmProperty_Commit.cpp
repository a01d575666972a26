#include "property/frmProperty.h"

#include "capture/CameraControls.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/TabControl.h"
#include "property/CommitChecks.h"
#include "property/SettingsWriter.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/RecordingPage.h"
#include "recording/RecordingStore.h"
#include "settings/CameraRecord.h"
#include "settings/CameraSetup.h"
#include "settings/RecordEdits.h"
#include "settings/modGlobal.h"
#include "setup/NetworkFields.h"
#include "setup/frmProgress.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <optional>

namespace {

const QString kSection = QStringLiteral("frmProperty");
const QString kAddressSection = QStringLiteral("frmChangeIPAddress");
const QString kTitle = QStringLiteral("Tarnel");
const QString kLineBreak = QStringLiteral("\r\n");

constexpr int kApplyPauseMs = 1000;
constexpr int kOKPauseMs = 3000;
constexpr int kRestartWaitMs = 25000;
constexpr int kLiveWriteMs = 3000;
constexpr int kBeforeReadBackMs = 5000;
constexpr int kAfterReadBackMs = 3000;

QString Lines(const QString& section, const QStringList& keys) {
    QStringList lines;
    for (const QString& key : keys) lines << LangText(section, key);
    return lines.join(kLineBreak);
}

// Runs a step on the record of the sheet's camera; a step that fails is skipped.
template <class Step>
void OnRecord(Step step) {
    TryStep([&step] { step(CameraRecordAt(ActiveCamera)); });
}

// One run of OK or Apply. Message boxes, the wait dialog and the read-back run the event loop,
// so the run checks after each that the sheet is still there.
class Commit {
public:
    Commit(frmProperty& sheet, bool apply) : s(sheet), alive(&sheet), apply(apply) {}

    void Run() {
        if (!CheckAddressFields()) return;
        AskAddressChange();
        if (!alive || !CheckAdminPassword() || !Validate()) return;
        general = s.General->Fields();
        ip = s.IPAssignment->Fields();
        OnRecord([this](CameraRecordData& rec) { recordBefore = rec; });
        StoreDialogValues();
        StoreRecordingTab();
        if (apply) StoreNameAndLocation();
        HandAccountToPreview();
        if (!PauseBeforeWrite() || !Write()) return NoteRecordChange();
        StoreAddress();
        if (commit::SearchesForAddress(ip)) FindCameraAgain();
        if (commit::AdminAccountChanged(general, s.FirstUser, s.FirstPwd)) PickUpCredential();
        NoteRecordChange();
        if (!alive) return;
        s.m_lChangeMask = 0;
        s.m_lImageChangeMask = 0;
        if (apply) {
            if (!ReadBack()) return;
        } else {
            s.Cancel = false;
            s.m_bNeedReload = true;
            s.m_bOKCommitted = true;
        }
        if (s.m_bProfileChanged) {
            s.m_bProfileChanged = false;
            CallHook(CaptureHooks().profileChanged);
        }
    }

private:
    camera::CameraControl& Preview() { return *s.Image->camPreview; }
    camera::CameraControl& Live() { return cam(s.m_iCtrlIndex); }

    int Tell(const QString& text, int style) { return forms::MsgBox(text, style, kTitle, alive ? &s : nullptr); }

    // The operator is put into the field: its tab in front, the focus in it, its text selected.
    void PutInto(int tabIndex, QLineEdit* box) {
        TryStep([&] { s.tab->SelectTab(tabIndex); });
        box->setFocus();
        box->selectAll();
    }

    bool CheckAddressFields() {
        IPAssignmentPage& p = *s.IPAssignment;
        NetworkFieldFault fault{NetworkField::Address, NetworkFaultKind::Empty, {"str_frmChangeIPAddress_Msg1"}};
        TryStep([&] {
            fault = CheckNetworkFields(p.txtSysIPAddress->text(), p.txtSysSubnetMask->text(),
                                       p.txtSysDefaultGateway->text(), ValueFaultText::OwnText);
        });
        if (fault.field == NetworkField::None) return true;
        Tell(Lines(kAddressSection, fault.messageKeys), forms::vbExclamation | forms::vbOKOnly);
        if (!alive) return false;
        QLineEdit* box = fault.field == NetworkField::Mask      ? p.txtSysSubnetMask
                         : fault.field == NetworkField::Gateway ? p.txtSysDefaultGateway
                                                                : p.txtSysIPAddress;
        PutInto(frmProperty::TabIPAssignment, box);
        return false;
    }

    // A new address typed by hand is confirmed; any answer but OK puts the camera's address back.
    // The commit goes on either way.
    void AskAddressChange() {
        IPAssignmentPage& p = *s.IPAssignment;
        if (!p.optManuallyAssign->isChecked()) return;
        const QString typed = p.txtSysIPAddress->text();
        if (HostPart(typed) == HostPart(s.FirstIPAddress)) return;
        const int answer = Tell(LangText(kSection, QStringLiteral("str_frmProperty_Msg77")) + typed + QStringLiteral(" ?"),
                                forms::vbExclamation | forms::vbOKCancel);
        if (alive && answer != forms::vbOK) p.txtSysIPAddress->setText(s.FirstIPAddress);
    }

    bool CheckAdminPassword() {
        GeneralPage& p = *s.General;
        const QStringList fault =
            commit::AdminPasswordFault(p.txtSysAdminPassword->text(), p.txtSysAdminPasswordConfirm->text());
        if (fault.isEmpty()) return true;
        Tell(Lines(kSection, fault), forms::vbOKOnly);
        if (!alive) return false;
        p.txtSysAdminPasswordConfirm->clear();
        PutInto(frmProperty::TabGeneral, p.txtSysAdminPassword);
        return false;
    }

    // A failure inside the field rules counts as a field refused.
    bool Validate() {
        bool valid = false;
        TryStep([this, &valid] { valid = s.ValidateSettings(); });
        if (!alive) return false;
        if (!valid) s.Cancel = true;
        return valid;
    }

    // What the schedule and motion dialogs kept reaches the record now, a new sensitivity the
    // camera's control with it.
    void StoreDialogValues() {
        QList<int> stored;
        OnRecord([this, &stored](CameraRecordData& rec) { stored = s.m_recordDraft.Commit(rec); });
        if (!stored.contains(cs::MotionSensitivity)) return;
        OnRecord([this](CameraRecordData& rec) { Live().SetMotionSensitivity(val::CLng(rec.MotionSensitivity())); });
    }

    // Whatever the record took of what the profile keeps (the Recording tab, the dialogs' values,
    // the name and location, an address found again, a new log-in) must reach the saved profile,
    // or the next start brings the old values back.
    void NoteRecordChange() {
        bool changed = false;
        if (recordBefore)
            OnRecord([this, &changed](CameraRecordData& rec) { changed = OperatorSettingsDiffer(*recordBefore, rec); });
        recordBefore.reset();
        if (!changed) return;
        if (alive) s.m_bProfileChanged = true;
        else CallHook(CaptureHooks().profileChanged);
    }

    void StoreRecordingTab() {
        const sheet::RecordingFields r = s.Recording->Fields();
        RecordingTabValues v;
        v.limitTime = r.limitTime;
        v.limitFileSize = r.limitFileSize;
        // No option chosen (a mode the tab cannot show) keeps the stored one.
        v.action = pages::ChosenOption({s.Recording->optNone, s.Recording->optSchedule, s.Recording->optMotion});
        v.displayDate = s.Image->cboDisplayDate->currentIndex();
        v.byTime = r.byTime;
        v.bandwidth = r.kBytesPerSecond;
        v.dynamic = r.dynamic;
        v.pathSele = s.iPathSele;
        v.workingPath = s.iWorkingPath;
        for (int i = 0; i < 4; ++i) {
            // A row the list lacks keeps the stored folder.
            if (i < r.paths.size()) v.paths[static_cast<size_t>(i)] = r.paths[i].path;
            else OnRecord([&](CameraRecordData& rec) { v.paths[static_cast<size_t>(i)] = rec.RecordingPath(i + 1); });
        }
        const RecordingControl control{
            [this](int32_t value) { Live().SetDisplayDateMode(value); },
            [this](int32_t value) { Live().SetRecordKBytes(value); },
            [this](int32_t value) { Live().SetMotionMode(value); },
        };
        std::optional<RecordingListsShown> shown;
        OnRecord([&](CameraRecordData& rec) { shown = SaveRecordingSettings(rec, v, control); });
        if (!shown) return;
        if (s.Image->cboDisplayDate->currentIndex() != shown->displayDate)
            s.Image->cboDisplayDate->setCurrentIndex(shown->displayDate);
        if (s.Recording->cboKBytesPerSecond->currentIndex() != shown->bandwidth)
            s.Recording->cboKBytesPerSecond->setCurrentIndex(shown->bandwidth);
    }

    void StoreNameAndLocation() {
        OnRecord([this](CameraRecordData& rec) { rec.SysName() = val::Str(general.name); });
        OnRecord([this](CameraRecordData& rec) { rec.SysLocation() = val::Str(general.location); });
    }

    // The preview control takes the new administrator account; the record takes it only once the
    // camera has let the preview in with it (PickUpCredential).
    void HandAccountToPreview() {
        if (general.adminId != s.FirstUser) {
            TryStep([this] { Preview().SetAccessUser(general.adminId); });
            TryStep([this] { Preview().SetAccessCredential(QString()); });
        }
        if (general.adminPassword != s.FirstPwd) {
            TryStep([this] { Preview().SetAccessPassword(general.adminPassword); });
            TryStep([this] { Preview().SetAccessCredential(QString()); });
        }
    }

    bool PauseBeforeWrite() {
        if (apply) {
            for (QPushButton* b : {s.cmdApply, s.cmdOK, s.cmdCancel}) b->setEnabled(false);
            TryStep([this] { Preview().Disconnect(); });
            forms::SetHourglass(true);
            forms::Sleep(kApplyPauseMs);
            forms::SetHourglass(false);
            return true;
        }
        forms::SetHourglass(true);
        TryStep([this] { Preview().Disconnect(); });
        forms::Sleep(kOKPauseMs);
        forms::SetHourglass(false);
        s.hide();
        // Lets the window system take the hide and the cameras' reports run; what the operator
        // gave meanwhile stays queued until the commit has ended, or an Esc given after OK would
        // throw the OK away.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !alive.isNull();
    }

    // Everything with a restart and the restart wait, or the edited live groups, or nothing.
    bool Write() {
        choice = writer::ChooseWrite(s.m_lChangeMask, s.m_lImageChangeMask);
        if (choice.mode == 0) return true;
        forms::SetHourglass(true);
        TryStep([this] { result = commit::WriteDevice(s, choice.mode, choice.mask); });
        if (choice.mode == 2) forms::Sleep(kLiveWriteMs);
        forms::SetHourglass(false);
        // With no camera answering the commit nothing restarts: there is nothing to wait for.
        if (choice.mode == 1 && !result.commitUnanswered) WaitForRestart();
        if (!alive) return false;
        const QStringList warning = commit::WriteWarning(result, [](const QString& key) { return LangText(kSection, key); });
        if (!warning.isEmpty()) Tell(warning.join(kLineBreak), forms::vbExclamation | forms::vbOKOnly);
        return !alive.isNull();
    }

    // The wait dialog stands over the other windows as a modal one does, but its loop handles none
    // of the operator's input: a key, a close box or a click given meanwhile acts once the commit
    // has ended, not inside it.
    void WaitForRestart() {
        const QPointer<frmProgress> wait = &frmProgressForm().get();
        wait->setWindowTitle(LangText(kSection, QStringLiteral("str_frmProperty_reboot")));
        wait->OpTime = kRestartWaitMs;
        if (wait->parentWidget() != &s) wait->setParent(&s, wait->windowFlags());
        wait->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        QObject::connect(wait, &QDialog::finished, &loop, &QEventLoop::quit);
        wait->show();
        if (wait && wait->isVisible()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    // A new address typed by hand is the camera's once the camera took it.
    void StoreAddress() {
        if (choice.mode == 0 || !ip.manual) return;
        if (HostPart(ip.ipAddress) == HostPart(s.FirstIPAddress)) return;
        OnRecord([this](CameraRecordData& rec) {
            rec.SysIPAddress() =
                val::Str(writer::StoredAddressAfterWrite(rec.Address(), ip.ipAddress, ip.manual, result));
        });
    }

    // One search of the network; the first camera found with this camera's MAC address gives the
    // address. None found leaves the stored address.
    void FindCameraAgain() {
        forms::SetHourglass(true);
        QString mac;
        OnRecord([&mac](CameraRecordData& rec) { mac = rec.MacAddress(); });
        TryStep([this] { Live().SearchCameras(); });
        int found = 0;
        TryStep([this, &found] { found = Live().FoundCount(); });
        for (int i = 0; i < found; ++i) {
            bool same = false;
            TryStep([this, i, &mac, &same] {
                Live().SetFoundIndex(i);
                same = Live().MACAddress() == mac;
            });
            if (!same) continue;
            TryStep([this] {
                const QString address = Live().IPAddress();
                OnRecord([&address](CameraRecordData& rec) { rec.SysIPAddress() = val::Str(address); });
            });
            break;
        }
        // The control speaks for the camera at its address again, not for a search result.
        TryStep([this] { Live().SetFoundIndex(-1); });
        forms::SetHourglass(false);
    }

    // The new administrator account counts once the camera lets the preview in with it; until
    // then the program keeps logging in with the old one, and the operator is told.
    void PickUpCredential() {
        QString address;
        OnRecord([&address](CameraRecordData& rec) { address = rec.Address(); });
        TryStep([this, &address] { PointControlAt(Preview(), address); });
        TryStep([this] { Preview().SetAccessUser(general.adminId); });
        TryStep([this] { Preview().SetAccessPassword(general.adminPassword); });
        TryStep([this] { Preview().SetAccessCredential(QString()); });
        int accepted = 0;
        TryStep([this, &accepted] { accepted = Preview().Login(); });
        if (accepted != -1) {
            Tell(LangText(kSection, QStringLiteral("str_frmProperty_LoginKept")), forms::vbExclamation | forms::vbOKOnly);
            return;
        }
        QString credential;
        TryStep([this, &credential] { credential = Preview().AccessCredential(); });
        OnRecord([this, &credential](CameraRecordData& rec) {
            if (val::CStr(rec.NewLoginID()) != QLatin1String("Admin")) return;
            rec.LoginUser() = val::Str(general.adminId);
            rec.LoginPassword() = val::Str(credential);
        });
        if (apply) {
            // The sheet logs in as the administrator: the read-back needs the new account.
            ActiveLoginUser = general.adminId;
            ActiveLoginPassword = credential;
        }
    }

    // The tabs show the camera as it is now; the reading marks no edit.
    bool ReadBack() {
        forms::SetHourglass(true);
        s.m_bLoading = true;
        forms::Sleep(kBeforeReadBackMs);
        TryStep([this] { s.ReadDeviceSettings(); });
        forms::SetHourglass(false);
        if (!alive) return false;
        s.m_bLoading = false;
        forms::Sleep(kAfterReadBackMs);
        for (QPushButton* b : {s.cmdApply, s.cmdOK, s.cmdCancel}) b->setEnabled(true);
        if (s.tab->SelectedKey() == QLatin1String("Image")) TryStep([this] { Preview().Connect(); });
        return true;
    }

    frmProperty& s;
    QPointer<frmProperty> alive;
    const bool apply;
    sheet::GeneralFields general;
    sheet::IPAssignmentFields ip;
    writer::WriteChoice choice;
    writer::WriteResult result;
    std::optional<CameraRecordData> recordBefore;  // the record as the commit found it
};

}  // namespace

void frmProperty::ConnectCommitButtons() {
    connect(cmdOK, &QPushButton::clicked, this, &frmProperty::cmdOK_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmProperty::cmdApply_Click);
}

namespace {
// One OK or Apply at a time. A click on OK or Apply given during a commit's waits stays queued
// and reaches the sheet when the commit lets events run (after OK's pause, in the wait dialog):
// it must not start a second commit inside the first.
bool g_committing = false;

void RunCommit(frmProperty& sheet, bool apply) {
    if (g_committing) return;
    const QScopedValueRollback<bool> running(g_committing, true);
    Commit(sheet, apply).Run();
}
}  // namespace

void frmProperty::cmdOK_Click() { RunCommit(*this, false); }

void frmProperty::cmdApply_Click() { RunCommit(*this, true); }
