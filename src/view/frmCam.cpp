#include "view/frmCam.h"

#include "mainwin/ToolIds.h"
#include "mainwin/ToolStates.h"
#include "mainwin/frmMain.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/FormInstance.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/ToolBars.h"
#include "settings/CameraSetup.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"
#include "view/Recording.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QColor kActiveButton(0x00, 0xFF, 0x00);
}  // namespace

forms::FormInstance<frmCam>& frmCamForm() { return forms::Instance<frmCam>(); }

// The window counts as loaded from the start of its load on, even when a camera call of the
// load fails: the failure goes to the code whose access created it.
frmCam& CamWindow() {
    auto& instance = frmCamForm();
    // Once the close has begun the cameras are being taken down: a late access must not bring
    // the window (and its camera connections) back.
    if (!instance.loaded() && ClosingFlag) RaiseError(errObjectVariable);
    return instance.get();
}

bool CamWindowLoaded() { return frmCamForm().loaded(); }

bool CamWindowShown() { return CamWindowLoaded() && CamWindow().isVisible(); }

void UnloadCamWindow() { frmCamForm().unload(); }

camera::CameraControl& cam(int index) {
    if (index < 0 || index > 15) RaiseError(errSubscript);
    return *CamWindow().cam[index];
}

frmCam::frmCam() {
    setObjectName("frmCam");
    setWindowTitle("Tarnel");
    resize(960, 720);
    m_panes = new QWidget(this);
    m_grid = new QGridLayout(m_panes);
    m_grid->setSpacing(2);
    m_grid->setContentsMargins(2, 2, 2, 2);
    setCentralWidget(m_panes);
    for (int i = 0; i < 16; ++i) {
        cam[i] = new camera::CameraControl(m_panes);
        cam[i]->setObjectName(QString("cam%1").arg(i));
        cmdCam[i] = new QPushButton(QString::number(i + 1), m_panes);
        cmdCam[i]->setObjectName(QString("cmdCam%1").arg(i));
        cmdCam[i]->setFixedSize(22, 22);
        cmdCam[i]->setFont(QFont("Tahoma", 8));
        connect(cmdCam[i], &QPushButton::clicked, this, [this, i] {
            // Selecting a camera by its button belongs to the view commands.
            for (int s = 0; s < NumOfCamera; ++s)
                if (val::CInt(CameraRecord[s][cs::CtrlIndex]) == i) ActiveCamera = static_cast<int16_t>(s);
            HighlightButton(i);
        });
        // A start left waiting for this control's connection goes on once it is connected.
        connect(
            cam[i], &camera::CameraControl::ConnectionMade, this,
            [i] {
                for (int s = 0; s < NumOfCamera; ++s)
                    TryStep([&] {
                        if (val::CInt(CameraRecord[s][cs::CtrlIndex]) == i) RunPendingStart(s);
                    });
            },
            Qt::QueuedConnection);
    }
    camTemp = new camera::CameraControl(this);
    camTemp->hide();
    tbr = new widgets::ToolBars(this);
    connect(tbr, &widgets::ToolBars::ToolClick, this, &frmCam::tbr_ToolClick);
}

frmCam::~frmCam() = default;

void frmCam::setUpCamera(int slot) {
    auto& rec = CameraRecord[slot];
    camera::CameraControl& c = ::cam(val::CInt(rec[cs::CtrlIndex]));
    c.SetLoginMode(99);
    c.SetConnectMode(3);
    PointControlAt(c, val::CStr(rec[cs::SysIPAddress]));
    c.SetTargetMAC(val::CStr(rec[cs::SysMACAddress]));
    rec[cs::LastSendsec] = val::DateTimeText(forms::Now());
    LogInControl(c, val::CStr(rec[cs::LoginUser]), val::CStr(rec[cs::LoginPassword]));
    TakeAdministrator(c);
    if (val::CInt(rec[cs::CtrlEnable]) == CamEnabled) {
        if (c.LoginMode() == 0 || c.LoginAccepted() == -1) c.Connect();
    }
}

void frmCam::Form_Load() {
    if (!cam[1]->ControlVersion().startsWith('4')) {
        forms::MsgBox(LangText("frmMain", "str_frmMain_Msg15"), forms::vbQuestion, "Tarnel");
        forms::EndProgram(0);
    }
    // A camera that does not answer stops its own set-up only: the cameras after it are still
    // logged in and connected, and the toolbar (the way back to the camera list) is still
    // loaded. The first refresh of the main window then reports the camera.
    for (int slot = 0; slot < NumOfCamera; ++slot) TryStep([&] { setUpCamera(slot); });
    tbr->LoadLayout(forms::ProgramFolder() + "/lang/" + CurrentLanguage + "_v.atb");
    const bool japanese = val::TextEquals(CurrentLanguage, "japanese");
    for (const char* id : {tool::Mirror, tool::CW, tool::CCW}) TryStep([&] { tbr->Tools(id).SetVisible(!japanese); });
    TryStep([&] { tbr->Tools(tool::Mirror).SetVisible(false); });
    for (const char* id : {tool::View9Cameras, tool::View16Cameras, tool::EnableMotion, tool::Trigger1OFF, tool::Trigger2OFF})
        TryStep([&] { tbr->Tools(id).SetVisible(true); });
}

int frmCam::ViewModeOf(const QString& id) {
    for (int mode = 0; mode < 4; ++mode)
        if (id == ViewModeTools[mode]) return mode;
    return -1;
}

int frmCam::PageCount(int viewMode, int cameras) {
    switch (viewMode) {
    case 0: return cameras;
    case 1: return (cameras + 3) / 4;
    case 2: return (cameras + 8) / 9;
    case 3: return (cameras + 15) / 16;
    default: return 0;
    }
}

int frmCam::PageOf(int viewMode, int slot) {
    switch (viewMode) {
    case 0: return slot;
    case 1: return slot / 4;
    case 2: return slot <= 8 ? 0 : 1;
    case 3: return 0;
    default: return -1;
    }
}

void frmCam::Form_Activate() {
    if (ActiveCamera > NumOfCamera - 1 || ActiveCamera < 0) ActiveCamera = 0;
    const int page = PageOf(ViewMode, ActiveCamera);
    if (page >= 0) Page = static_cast<int16_t>(page);
    HighlightButton(ActiveCamera);
    LayoutPanes(ViewMode, Page);
    cmdCam[ActiveCamera]->setFocus();
}

// The button of the active control is shown in green, the others plain.
void frmCam::HighlightButton(int index) {
    for (QPushButton* b : cmdCam) b->setPalette(QPalette());
    cmdCam[index]->setPalette(QPalette(kActiveButton));
}

// A plain grid of the page's controls; each pane shows its control with its button on top.
void frmCam::LayoutPanes(int viewMode, int page) {
    const int side = viewMode >= 0 && viewMode <= 3 ? viewMode + 1 : 1;
    const int perPage = side * side;
    for (int i = 0; i < 16; ++i) {
        m_grid->removeWidget(cam[i]);
        cam[i]->hide();
        cmdCam[i]->hide();
    }
    const int first = page * perPage;
    for (int k = 0; k < perPage; ++k) {
        const int index = first + k;
        if (index < 0 || index > 15) break;
        m_grid->addWidget(cam[index], k / side, k % side);
        cam[index]->show();
        cmdCam[index]->setParent(cam[index]);
        cmdCam[index]->move(2, 2);
        cmdCam[index]->show();
        cmdCam[index]->raise();
    }
}

void frmCam::NextPage() {
    if (Page < PageCount(ViewMode, NumOfCamera) - 1) {
        ++Page;
        LayoutPanes(ViewMode, Page);
    }
}

void frmCam::PreviousPage() {
    if (Page > 0) {
        --Page;
        LayoutPanes(ViewMode, Page);
    }
}

void frmCam::Form_Unload() {
    for (camera::CameraControl* c : cam) c->Disconnect();
}

void frmCam::tbr_ToolClick(const QString& id) {
    if (BusyFlag) return;
    if (id == tool::ViewList) {
        hide();
        if (onShowMainWindow) onShowMainWindow();
    } else if (id == tool::NextPage) {
        NextPage();
    } else if (id == tool::PreviousPage) {
        PreviousPage();
    } else if (id == tool::CameraCaptureVideoStart) {
        CmdCaptureVideoStart();
    } else if (id == tool::CameraCaptureVideoStop) {
        CmdCaptureVideoStop();
    } else if (const int mode = ViewModeOf(id); mode >= 0) {
        ViewMode = mode;
        const int page = PageOf(mode, ActiveCamera);
        Page = static_cast<int16_t>(page < 0 ? 0 : page);
        LayoutPanes(ViewMode, Page);
    }
}

// The close box returns to the camera list, as the toolbar's list command does; the window
// itself stays loaded until the program ends.
void frmCam::closeEvent(QCloseEvent* e) {
    e->ignore();
    tbr_ToolClick(tool::ViewList);
}

void frmCam::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) TryStep([this] { Form_Activate(); });
}

void frmCam::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    LayoutPanes(ViewMode, Page);
}

// ---- recording of the active camera -------------------------------------------------------

void frmCam::StartViewRecording() {
    m_bStartSucceeded = false;
    const StartResult result = StartCameraRecording(ActiveCamera, 0, false);
    m_bStartSucceeded = result == StartResult::Started || result == StartResult::AlreadyRecording;
}

void frmCam::StopViewRecording() { StopCameraRecording(ActiveCamera, false, false); }

// The frame of the recording tools for the active camera: the pointer busy and BusyFlag set
// while the tool runs (given back however it ends: a flag left set would drop every later click
// of both windows), the program's proxy settings and the camera's address on the probe control
// (the program keeps the proxy flag the control reports back), and nothing more for a camera
// that is not enabled. A failure goes to the standard error box under the name where.
void frmCam::RunRecordingTool(const char* where, const std::function<void(CameraRecordData&)>& body) {
    if (ActiveCamera < 0 || ActiveCamera > 15) return;
    forms::SetHourglass(true);
    BusyFlag = true;
    const auto restore = qScopeGuard([] {
        forms::SetHourglass(false);
        BusyFlag = false;
    });
    try {
        CameraRecordData& rec = CameraRecord[ActiveCamera];
        PointControlAt(*camTemp, val::CStr(rec[cs::SysIPAddress]));
        if (val::CInt(rec[cs::CtrlEnable]) != CamEnabled) return;
        body(rec);
    } catch (const std::exception& e) {
        forms::SetHourglass(false);
        ShowStdErrorBox(e, where);
    }
}

void frmCam::CmdCaptureVideoStart() {
    RunRecordingTool("StartViewRecording", [this](CameraRecordData&) {
        StartViewRecording();
        forms::Sleep(100);
        if (m_bStartSucceeded) {
            tbr->Tools(tool::CameraEnable).SetEnabled(false);
            tbr->Tools(tool::CameraCaptureVideoStart).SetEnabled(false);
            tbr->Tools(tool::CameraCaptureVideoStop).SetEnabled(true);
        } else {
            forms::SetHourglass(false);
            forms::MsgBox(LangText("General", "str_Msg2"), forms::vbExclamation, "Tarnel");
        }
    });
}

void frmCam::CmdCaptureVideoStop() {
    RunRecordingTool("StopViewRecording", [this](CameraRecordData& rec) {
        StopViewRecording();
        forms::Sleep(100);
        tbr->Tools(tool::CameraEnable).SetEnabled(true);
        tbr->Tools(tool::CameraCaptureVideoStop).SetEnabled(false);
        tbr->Tools(tool::CameraCaptureVideoStart).SetEnabled(true);
        rec[cs::AVIStartMode] = val::Lng(0);
    });
}

void frmCam::DiskSpaceFull(int iIndex) {
    const CameraRecordData& rec = CameraRecord.at(static_cast<size_t>(iIndex));
    SetCameraIcon(iIndex, toolstates::IconEnabled);
    forms::MsgBox(val::CStr(rec[cs::SysIPAddress]) + "\r\n" + LangText("General", "str_Msg1") + "\r\n" +
                      LangText("General", "str_Msg2"),
                  forms::vbExclamation, "Tarnel");
}

void frmCam::HandleOpenAviFileFail(int iIndex, int32_t ErrorNo) {
    const QString a = val::CStr(CameraRecord.at(static_cast<size_t>(iIndex))[cs::SysIPAddress]);
    const QString t = EventTimeText();
    QString text;
    switch (ErrorNo) {
    case 0: text = t + "  " + " Disk space is full !! " + "  " + a + "  " + " Recording has stopped ! "; break;
    case 1:
    case 2:
        text = t + "  " + " Recording fail ! " + a +
               " It will automatically disable the over-write function . ErrorNo:" + QString::number(ErrorNo);
        break;
    case 3: text = t + "  " + " Disk space is full ! " + a + " Recording fail "; break;
    default: return;
    }
    MainWindow().SetEventLine(text);
    if (ErrorNo == 1 || ErrorNo == 2) UseOverWrite = 0;
}
