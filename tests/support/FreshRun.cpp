#include "support/FreshRun.h"

#include "capture/WindowHooks.h"
#include "mainwin/frmMain.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/FileDialog.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/ini/IniFile.h"
#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"
#include "view/frmCam.h"

namespace testsupport {

namespace {
const FreshRun* g_live = nullptr;
}  // namespace

FreshRun::FreshRun(bool withResources) : TestHome(withResources) {
    // An older run still alive would give TARNEL_HOME back to its own predecessor under this one.
    if (g_live) qFatal("FreshRun: the previous run still lives; destroy it before making the next");
    g_live = this;
    ResetAllGlobals();
    forms::ScriptMsgBoxAnswers({});
    forms::MsgBoxLog().clear();
    forms::ClearFileDialogAnswers();
    forms::FileDialogLog().clear();
    ProfileHooks() = ProfileWindows{};
    // The windows' hooks as the program installs them at start-up (each finds its window anew).
    CaptureHooks() = WindowHooks{};
    InstallMainWindowHooks();
    InstallViewWindowHooks();
    forms::ClearNow();
    forms::SetSleepScale(0);
    camsim::SimulatedNetwork::Reload();
}

FreshRun::~FreshRun() {
    CancelPendingModals();
    UnloadCamWindow();
    ProfileHooks() = ProfileWindows{};
    forms::ClearFileDialogAnswers();
    forms::ClearNow();
    forms::SetSleepScale(0);
    g_live = nullptr;
}

void FreshRun::UseLanguage(const QString& language, const QString& file) {
    CurrentLanguage = language;
    LanguageIni().SetFileName(file.isEmpty() ? LanguageFilePath(language) : this->file(file));
    LanguageIni().Load();
}

}  // namespace testsupport
