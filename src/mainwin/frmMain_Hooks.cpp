// What the main window lends the layers below it. Each hook finds the main window anew and does
// nothing while there is none, so the hooks stay right after the window has gone.
#include "capture/Recording.h"
#include "capture/WindowHooks.h"
#include "mainwin/frmMain.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/widgets/Explorer.h"
#include "settings/modGlobal.h"

void InstallMainWindowHooks() {
    WindowHooks& h = CaptureHooks();
    h.setEventLine = [](const QString& text) {
        if (MainWindowLoaded()) MainWindow().SetEventLine(text);
    };
    h.pauseToolStates = [] {
        if (!MainWindowLoaded()) return false;
        const bool running = MainWindow().timer1.isActive();
        MainWindow().timer1.stop();
        return running;
    };
    h.resumeToolStates = [] {
        if (MainWindowLoaded()) MainWindow().timer1.start();
    };
    h.profileChanged = [] {
        if (MainWindowLoaded()) MainWindow().m_bIsConfigDirty = true;
    };
    h.factoryReset = [] {
        if (MainWindowLoaded()) MainWindow().Factory = true;
    };
    h.setRowIcon = [](int slot, int icon) {
        if (MainWindowLoaded()) MainWindow().SetRowIcon(slot, icon);
    };
    h.setStatusCell = [](int slot, const QString& text) {
        if (MainWindowLoaded()) MainWindow().SetCell(slot, "SysStatus", text);
    };
    h.selectRow = [](int slot) {
        if (MainWindowLoaded()) MainWindow().explorer->ListPane().SetSelectedRow(slot);
    };
    h.startRecording = [](int slot, int32_t startMode) {
        if (!MainWindowLoaded()) return StartCameraRecording(slot, startMode, true);
        return MainWindow().CmdCameraCaptureVideoStart(static_cast<int16_t>(slot), startMode);
    };
    h.recordingStopped = [](int slot) {
        if (MainWindowLoaded()) MainWindow().HandleStopRecording(slot);
    };
    h.openFailure = [](int slot) {
        if (MainWindowLoaded()) MainWindow().HandleOpenAviFileFail(slot);
    };
    h.mainWindow = []() -> QWidget* { return MainWindowLoaded() ? &MainWindow() : nullptr; };
    h.mailer = [](int mailer) -> camera::CameraControl* {
        if (!MainWindowLoaded() || mailer < 1 || mailer > 4) return nullptr;
        frmMain& w = MainWindow();
        camera::CameraControl* const mailers[] = {w.FileMailer1, w.FileMailer2, w.FileMailer3, w.FileMailer4};
        return mailers[mailer - 1];
    };
    h.saveImageName = []() -> QString* { return MainWindowLoaded() ? &MainWindow().cdlgSaveCaptureFileName : nullptr; };
    // camnet.ini is written on its own after each camera change: nobody asked for that save, so
    // its failure goes to the event line rather than into a box.
    camsim::SimulatedNetwork::SetSaveFailureReport([](const QString& path, const QString& reason) {
        CallHook(CaptureHooks().setEventLine,
                 EventTimeText() + "  " + LangText("frmMain", "str_frmMain_CamnetNotSaved").arg(path, reason));
    });
}
