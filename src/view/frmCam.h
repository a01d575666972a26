#pragma once
// The camera view window: the 16 camera controls (the live connection of every camera), shown
// in 1, 4, 9 or 16 panes with a button per control, and a toolbar of its own. Created by the
// first access to its control array, it stays loaded, shown or hidden, until the program ends.
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "mainwin/ToolIds.h"
#include "platform/forms/FormInstance.h"

class QPushButton;
class QGridLayout;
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
    // The view mode a command id chooses, -1 for any other id.
    static int ViewModeOf(const QString& id);
    // The number of pages of a view mode for the cameras of the profile.
    static int PageCount(int viewMode, int cameras);
    // The page that shows a camera slot in a view mode (-1: keep the page).
    static int PageOf(int viewMode, int slot);

    void LayoutPanes(int viewMode, int page);
    void NextPage();
    void PreviousPage();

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

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void tbr_ToolClick(const QString& id);
    void CmdCaptureVideoStart();
    void CmdCaptureVideoStop();
    void RunRecordingTool(const char* where, const std::function<void(CameraRecordData&)>& body);
    void setUpCamera(int slot);
    void HighlightButton(int index);
    QWidget* m_panes = nullptr;
    QGridLayout* m_grid = nullptr;
    bool m_bStartSucceeded = false;
};

// The view window's control of a slot 0..15; the first access creates the window (and runs its
// load). An index outside 0..15 raises Subscript out of range (9).
camera::CameraControl& cam(int index);
frmCam& CamWindow();
forms::FormInstance<frmCam>& frmCamForm();
bool CamWindowLoaded();
// The view window is loaded and shown: the recording reports then go to it instead of the main
// window.
bool CamWindowShown();
void UnloadCamWindow();
