#pragma once
// The camera view window: the 16 camera controls (the live connection of every camera), shown
// in 1, 4, 9 or 16 panes with a button per control, and a toolbar of its own. Created by the
// first access to its control array, it stays loaded, shown or hidden, until the program ends.
#include "capture/CameraControls.h"
#include "capture/ToolIds.h"
#include "platform/forms/FormInstance.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QPushButton;
namespace camera { class CameraControl; }
struct CameraRecordData;
namespace widgets { class ToolBars; }

class frmCam : public QMainWindow {
    Q_OBJECT
public:
    frmCam();
    ~frmCam() override;

    std::array<camera::CameraControl*, 16> cam{};
    std::array<QPushButton*, 16> cmdCam{};
    widgets::ToolBars* tbr = nullptr;
    camera::CameraControl* camTemp = nullptr;
    int32_t ViewMode = 0;
    int16_t Page = 0;

    // Load: version check, every camera's set-up and log-in, connects, the toolbar layout.
    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    // The toolbar commands of the view modes 0 to 3 (1, 4, 9 and 16 panes), in both windows.
    static constexpr const char* ViewModeTools[4] = {tool::View1Camera, tool::View4Cameras, tool::View9Cameras,
                                                     tool::View16Cameras};

    // Arranges the client area for one page of a view mode (see view/PaneLayout.h).
    void LayoutPanes(int viewMode, int page);
    void NextPage();
    void PreviousPage();
    // A camera alone in one pane (the left click of the "zemta" variant).
    void ZoomCameraButton(int index);
    // Makes the camera of a button the active one, sets the camera tools from its state and
    // opens the camera pop-up menu.
    void SelectCameraButton(int index);
    // The camera tools from the active camera's state, without the pop-up menu: run whenever a
    // camera's state changes, so a camera that began recording by schedule or motion cannot be
    // disabled from a tool that still shows it idle.
    void RefreshCameraTools();
    // The command entry of the toolbar and of the camera pop-up menu.
    void tbr_ToolClick(const QString& id);

    // Hook for the toolbar's "ID_ViewList" and the main window's return.
    std::function<void()> onShowMainWindow;

    // Recording of the active camera by hand; a failure goes to the caller. The start's result
    // (true: the camera records) is StartSucceeded().
    void StartViewRecording();
    void StopViewRecording();
    bool StartSucceeded() const { return m_bStartSucceeded; }
    // Reports while the window is shown: the control stopped recording (the disk is full), and
    // the next recording file was not opened (ErrorNo 0 to 3).
    void DiskSpaceFull(int iIndex);
    void HandleOpenAviFileFail(int iIndex, int32_t ErrorNo);

    // The area the panes share (the client area below the toolbar).
    QWidget* PaneArea() const { return m_panes; }

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Command;
    static const std::vector<Command>& Commands();
    void RunCommand(const QString& id);
    void cmdCam_Click(int index);
    void cmdCam_MouseUp(int index, Qt::MouseButton button);
    void ShowViewMode(int mode, int page);
    void CmdCameraEnable();
    void CmdCaptureVideoStart();
    void CmdCaptureVideoStop();
    void CmdMirror();
    void CmdRotate(bool clockwise);
    void CmdEnableMotion();
    void RunRecordingTool(const char* where, const std::function<void(CameraRecordData&)>& body);
    void SetStatusTexts(const char* key);
    void SetToolEnabled(const char* id, bool enabled);
    void setUpCamera(int slot);
    void LoadLayoutFile();
    void HighlightButton(int index);
    void ActivateShownCamera();
    void MarkActiveCamera();
    QWidget* m_panes = nullptr;
    bool m_bStartSucceeded = false;
};

// The view window; the first access creates it (and runs its load). Its controls are reached
// through cam() and CameraControlOf() (capture/CameraControls.h).
frmCam& CamWindow();
forms::FormInstance<frmCam>& frmCamForm();
bool CamWindowLoaded();
// The view window is loaded and shown: the recording reports then go to it instead of the main
// window.
bool CamWindowShown();
void UnloadCamWindow();
// Lends the view window's controls, reports and camera tools to the layers below it (see
// capture/WindowHooks.h); run at start-up.
void InstallViewWindowHooks();
