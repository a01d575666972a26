#pragma once
// The main window: the program's start-up object. It starts and ends the program, shows the
// cameras in the explorer, keeps the camera tools in line with the selected camera and runs
// every toolbar and menu command.
#include <QList>
#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "util/RuntimeError.h"
#include "capture/Recording.h"
#include "platform/files/FileKind.h"

class QStatusBar;
namespace camera { class CameraControl; class CameraNotifyHook; }
namespace widgets { class ElidedLabel; class Explorer; class ToolBars; }
namespace toolstates { struct SelectedCamera; struct ToolWrite; }
struct ControlSetup;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Public members, as the other windows use them.
    bool m_bIsConfigDirty = false;
    bool m_Succeed = false;
    bool EndFlag = false;
    bool TerFlag = false;
    int16_t EndCount = 0;
    bool Factory = false;

    widgets::Explorer* explorer = nullptr;
    widgets::ToolBars* tbr = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    widgets::ElidedLabel* EventLine = nullptr;  // panel 1 of the status bar
    camera::CameraControl* camTemp = nullptr;
    camera::CameraControl* FileMailer1 = nullptr;
    camera::CameraControl* FileMailer2 = nullptr;
    camera::CameraControl* FileMailer3 = nullptr;
    camera::CameraControl* FileMailer4 = nullptr;
    QTimer timer1, tmrRecording, tmrMotion, tmrStop;
    // The "Save Image" dialog's file name: the program never sets it, so the dialog opens with
    // the name chosen last.
    QString cdlgSaveCaptureFileName;

    // Start-up (false when the start-up ended and the window is to be unloaded) and activation.
    bool Form_Load();
    void Form_Activate();
    bool FirstActivatePending() const { return m_bFirstActivate; }
    bool Untitled() const { return m_bUntitled; }

    // Explorer.
    void FillExplorer(bool bProfileLoaded);
    void ClearExplorer();
    void explorer_ItemRightClick();
    void Form_Resize();

    // Tool states.
    void UpdateToolStates();
    void explorer_SelectionChanged();
    void timer1_Timer() {
        UpdateToolStates();
        ShowArrivedData();
    }
    // An enabled camera's "No data" gives way once its picture comes in.
    void ShowArrivedData();

    // Camera connection and refresh.
    void UpdateCamInfo(int16_t iIndex);
    void RefreshAllCameras();

    // Cameras in the list: adding one found by the add-camera dialog, removing one (the later
    // cameras move down one slot; iCount 0 only disconnects it), and the property sheet of the
    // selected camera behind the administrator check, from the command or a double click.
    void AddCamera();
    void DeleteCamera(int16_t iRow, int16_t iCount);
    void CmdCameraProperty();
    void explorer_ItemDblClick();

    // The notification procedure installed on the window.
    qintptr CameraNotifyWndProc(int message, qintptr wParam, qintptr lParam);
    bool NotifyProcedureInstalled() const { return m_notifyHook != nullptr; }

    void SetCaptionFromProfile();

    // Commands: the one entry of every toolbar and menu click, and the profile commands.
    void tbr_ToolClick(const QString& id);
    void NewProfile();
    void OpenProfile();
    bool SaveProfile();    // true when the profile is saved (or had nothing to save)
    bool SaveProfileAs();  // true when saved
    // The save prompt: true to go on (saved, or No), false for Cancel or a save that failed.
    bool AskToSave();

    // Shutdown in two stages.
    void Form_QueryUnload(bool& cancel);
    void tmrStop_Timer();
    void Form_Unload();
    bool Unloaded() const { return m_unloaded; }
    // Hook run after the final unload (ends the event loop by default).
    std::function<void()> onUnloaded;

    // The event line (panel 1 of the status bar).
    void SetEventLine(const QString& text);
    QString EventLineText() const;

    // Recording of a camera slot: the start (start mode 0 by hand or on a restart request,
    // 1 schedule, 2 motion) leaves in m_Succeed whether the camera records; the stop puts the
    // row's icon back. Every step is guarded: a failing step is passed over.
    StartResult CmdCameraCaptureVideoStart(int16_t ClickIndex, int32_t lStartMode);
    void StopVideoCapture(int16_t slot);
    // Reports while the view window is hidden: the control stopped recording (the disk is
    // full), and the next recording file of a start was not opened.
    void HandleStopRecording(int iIndex);
    void HandleOpenAviFileFail(int iIndex);
    // The icon of a camera's row.
    void SetRowIcon(int row, int icon);
    // The row's text in every column whose key is key (a setting name, "SysStatus" for the status).
    void SetCell(int row, const QString& key, const QString& text);

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ApplyFormFonts();
    void FirstActivation(std::optional<RuntimeError>& failure);
    void LaterActivation();
    void WatchProgramWindows();
    toolstates::SelectedCamera ReadSelectedCamera(int row, bool forActivation);
    void ApplyToolWrites(const std::vector<toolstates::ToolWrite>& writes, int row);
    void SetToolEnabled(const char* id, bool enabled);
    void SetToolState(const char* id, int state);
    void SyncViewTool(const char* id, bool shown);
    void SetProfileToolbar(bool visible);
    void RebuildExplorer();
    void InstallNotifyProcedure();
    void RemoveNotifyProcedure();
    QString ProfileDialogFolder() const;
    std::optional<QString> AskProfileFile(bool save);
    void LeaveProfile();
    bool EnterProfile(const QString& path, const QString& language = QString());
    void StopCameraForClose(int slot);
    void CloseIfRequested();

    // The command table and the commands that have no procedure of their own elsewhere.
    struct Command;
    static const std::vector<Command>& Commands();
    void RunCommand(const QString& id, int16_t selected);
    void RunHeld(const Command& command, int16_t selected);
    bool CanOpenSheetOfRow();
    void OpenSheetOfRow(int16_t row);
    void CmdFileExit();
    void CmdViewToolbar();
    void CmdViewStatusBar();
    static void CmdViewList();
    bool SelectedCameraEnabled();
    // The camera commands on the selected camera.
    bool SelectionGuard();
    bool CanEnableSelected();
    void CmdCameraAddCamera(int16_t selected);
    void CmdCameraDelete(int16_t selected);
    void CmdCameraPropertyTool(int16_t selected);
    void CmdCameraEnable(int16_t selected);
    void CmdSnapshot(int16_t selected);
    void CmdEnableMotion(int16_t selected);
    void CmdTriggerOff(int16_t selected, int output);
    // Camera-list work behind the commands.
    static void GiveControlSetup(int ctrlIndex, const ControlSetup& s);
    void LogInNewCamera(int16_t slot);
    bool CheckAdministrator(int16_t slot);
    void ReconnectUnchanged(int16_t slot, int32_t motionMode);
    void CmdStartRecording(int16_t selected);
    void CmdStopRecording(int16_t selected);
    void SetRecordingTools(bool recording);
    void RunTimerPass(void (*pass)());
    bool CanShowView();
    void ShowView(int viewMode, int16_t selected);
    // The main window's own dialogs: columns, program options, about box.
    void CmdViewColumns();
    void CmdToolsOptions();
    static void CmdHelpAbout();

    bool m_bUntitled = false;
    bool m_bFirstActivate = false;
    bool m_profileToolbar = true;  // the toolbar setting of the profile loaded last
    QString m_lastProfileFolder;   // the folder of the profile file chosen last
    bool m_inActivate = false;
    bool m_unloaded = false;
    // A close requested while a command runs waits for the command's end: the command may still
    // reach the cameras and the view window, which the close takes down.
    int m_commandDepth = 0;
    bool m_closePending = false;
    // Set when another window of the program took the focus; the main window's next activation
    // is then a return to it (coming back from another application is none).
    bool m_returnFromProgramWindow = false;
    std::unique_ptr<camera::CameraNotifyHook> m_notifyHook;
};

// The one main window of the run (Object variable not set while there is none).
frmMain& MainWindow();
bool MainWindowLoaded();

// What stands under a name instead of a regular file, in the operator's words ("is a named pipe").
QString FileKindWords(files::FileKind kind);
// Lends the main window's event line, timer, rows, reports and mailers to the layers below it
// (see capture/WindowHooks.h); run at start-up.
void InstallMainWindowHooks();
