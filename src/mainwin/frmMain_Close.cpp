// The close in two stages: stop every camera and hide, then unload once no mail is being sent.
#include "mainwin/frmMain.h"

#include "mainwin/frmAbout.h"
#include "mainwin/frmColumns.h"
#include "mainwin/frmOptions.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"
#include "property/frmProperty.h"
#include "recording/frmFilePath.h"
#include "recording/frmMotionSetting.h"
#include "recording/frmNewFolder.h"
#include "recording/frmSchedule.h"
#include "recording/frmSelectDir.h"
#include "setup/frmAddCam.h"
#include "setup/frmAddUser.h"
#include "setup/frmBrowseCam.h"
#include "setup/frmChangeIPAddress.h"
#include "setup/frmCheckPassword.h"
#include "setup/frmLoginCam.h"
#include "setup/frmProgress.h"
#include "setup/frmTFTPProgress.h"
#include "view/frmCam.h"

#include <QApplication>
#include <QCloseEvent>

namespace {
// Windows unloaded with the main window; each registers itself while it is loaded.
QList<std::function<void()>>& otherWindowUnloaders();
}

bool frmMain::AskToSave() {
    if (!m_bIsConfigDirty) return true;
    const int answer = forms::MsgBox(LangText("frmMain", "str_frmMain_Msg2"),
                                     forms::vbQuestion | forms::vbYesNoCancel, "Tarnel", this);
    if (answer == forms::vbCancel) return false;
    if (answer == forms::vbYes) return SaveProfile();
    return true;
}

// Each camera call on its own: one failing camera must not stop the close of the others.
void frmMain::StopCameraForClose(int slot) {
    const int index = CameraRecord[slot].ControlIndex();
    TryStep([&] { cam(index).SetMotionMode(0); });
    TryStep([&] { cam(index).StopRecording(); });
    TryStep([&] { cam(index).Disconnect(); });
}

void frmMain::Form_QueryUnload(bool& cancel) {
    if (m_bFirstActivate) {
        cancel = true;
        return;
    }
    if (TerFlag || EndFlag) return;
    // Cancel keeps the changes marked, so a later close asks again; a save that was cancelled
    // or failed keeps the window open.
    if (!AskToSave()) {
        cancel = true;
        return;
    }
    ClosingFlag = true;
    for (int slot = 0; slot < NumOfCamera; ++slot) StopCameraForClose(slot);
    timer1.stop();
    tmrRecording.stop();
    tmrMotion.stop();
    tmrStop.start();
    cancel = true;
    hide();
}

void frmMain::tmrStop_Timer() {
    const bool busy = MailerBusy[0] || MailerBusy[1] || MailerBusy[2] || MailerBusy[3];
    if (!busy) {
        tmrStop.stop();
        TerFlag = true;
        close();
        return;
    }
    ++EndCount;
    if (EndCount > 30) {
        tmrStop.stop();
        EndFlag = true;
        close();
    }
}

void frmMain::Form_Unload() {
    for (int slot = 0; slot < NumOfCamera; ++slot) {
        const int index = CameraRecord[slot].ControlIndex();
        TryStep([&] { cam(index).SetTriggerOutput1(0); });
        TryStep([&] { cam(index).SetTriggerOutput2(0); });
        TryStep([&] { cam(index).Disconnect(); });
    }
    for (auto& unload : otherWindowUnloaders()) TryStep(unload);
    RemoveNotifyProcedure();
    m_unloaded = true;
    if (EndFlag) forms::EndProgram(259);
    if (onUnloaded) onUnloaded();
    else QCoreApplication::quit();
}

void frmMain::closeEvent(QCloseEvent* e) {
    if (m_unloaded) {
        e->accept();
        return;
    }
    if (m_commandDepth > 0) {
        m_closePending = true;
        e->ignore();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel) {
        e->ignore();
        return;
    }
    e->accept();
    Form_Unload();
}

namespace {
template <class T>
std::function<void()> unloader(forms::FormInstance<T>& (*instance)()) {
    return [instance] {
        if (instance().loaded()) instance().unload();
    };
}

// The program's other windows, in the order the final unload takes them; one that was never
// loaded is not loaded for this.
QList<std::function<void()>>& otherWindowUnloaders() {
    static QList<std::function<void()>> list{
        unloader(&frmAddCamForm),         unloader(&frmAddUserForm),      unloader(&frmBrowseCamForm),
        unloader(&frmCamForm),           unloader(&frmChangeIPAddressForm), unloader(&frmCheckPasswordForm),
        unloader(&frmFilePathForm),       unloader(&frmLoginCamForm),     unloader(&frmMotionSettingForm),
        unloader(&frmNewFolderForm),      unloader(&frmProgressForm),     unloader(&frmPropertyForm),
        unloader(&frmScheduleForm),       unloader(&frmSelectDirForm),    unloader(&frmTFTPProgressForm),
        unloader(&frmAboutForm),          unloader(&frmColumnsForm),      unloader(&frmOptionsForm),
    };
    return list;
}
}  // namespace
