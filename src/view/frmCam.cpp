#include "view/frmCam.h"

#include "mainwin/CameraList.h"
#include "mainwin/ToolIds.h"
#include "mainwin/ToolStates.h"
#include "mainwin/frmMain.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "platform/forms/FormInstance.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/ToolBars.h"
#include "settings/CameraSetup.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"
#include "view/PaneLayout.h"
#include "view/Recording.h"
#include "view/Snapshot.h"
#include "platform/widgets/Explorer.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QColor kActiveButton(0x00, 0xFF, 0x00);
constexpr int kButtonSide = 23;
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

int CtrlIndexOfSlot(int slot) {
    try {
        const int32_t index = val::CLng(CameraRecordAt(slot)[cs::CtrlIndex]);
        return index >= 0 && index <= 15 ? index : -1;
    } catch (const RuntimeError&) {
        return -1;  // not a number, or no such slot
    }
}

camera::CameraControl& cam(int index) {
    if (index < 0 || index > 15) RaiseError(errSubscript);
    return *CamWindow().cam[index];
}

camera::CameraControl& CameraControlOf(int slot) { return cam(val::CInt(CameraRecordAt(slot)[cs::CtrlIndex])); }

frmCam::frmCam() {
    setObjectName("frmCam");
    setWindowTitle("Tarnel");
    resize(960, 720);
    // The panes are placed by hand (LayoutPanes), in client pixels.
    m_panes = new QWidget(this);
    m_panes->setObjectName("paneArea");
    setCentralWidget(m_panes);
    for (int i = 0; i < 16; ++i) {
        cam[i] = new camera::CameraControl(m_panes);
        cam[i]->setObjectName(QString("cam%1").arg(i));
        cam[i]->move(width(), height());
        // A start left waiting for this control's connection goes on once it is connected.
        connect(
            cam[i], &camera::CameraControl::ConnectionMade, this,
            [i] {
                for (int s = 0; s < NumOfCamera; ++s)
                    TryStep([&] {
                        if (CtrlIndexOfSlot(s) == i) RunPendingStart(s);
                    });
            },
            Qt::QueuedConnection);
    }
    // The buttons lie above every picture.
    for (int i = 0; i < 16; ++i) {
        cmdCam[i] = new QPushButton(QString::number(i), m_panes);
        cmdCam[i]->setObjectName(QString("cmdCam%1").arg(i));
        cmdCam[i]->setGeometry(width(), height(), kButtonSide, kButtonSide);
        cmdCam[i]->setFont(QFont("Tahoma", 8));
        cmdCam[i]->setAutoFillBackground(true);
        cmdCam[i]->installEventFilter(this);
        connect(cmdCam[i], &QPushButton::clicked, this, [this, i] { cmdCam_Click(i); });
    }
    camTemp = new camera::CameraControl(this);
    camTemp->hide();
    tbr = new widgets::ToolBars(this);
    connect(tbr, &widgets::ToolBars::ToolClick, this, &frmCam::tbr_ToolClick);
}

frmCam::~frmCam() = default;

void frmCam::setUpCamera(int slot) {
    auto& rec = CameraRecord[slot];
    camera::CameraControl& c = CameraControlOf(slot);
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

void frmCam::Form_Activate() {
    if (ActiveCamera > NumOfCamera - 1 || ActiveCamera < 0) ActiveCamera = 0;
    const int page = panes::PageOf(ViewMode, ActiveCamera);
    if (page >= 0) Page = static_cast<int16_t>(page);
    // The active camera's own button: after a delete a camera's control (and button) index may
    // differ from its slot.
    const int ctrl = CtrlIndexOfSlot(ActiveCamera);
    const int button = ctrl >= 0 ? ctrl : ActiveCamera;
    HighlightButton(button);
    LayoutPanes(ViewMode, Page);
    cmdCam[button]->setFocus();
    // The camera tools show the active camera's state as it is now: it may have started or
    // stopped recording, or been enabled or disabled, from the main window meanwhile.
    RefreshCameraTools();
}

// The active camera's button turns green; it returns to the button face when it loses the focus.
// Only the active camera's button is green: one left green while the window was hidden (its
// focus went with the window, not to another button) goes back to the button face.
void frmCam::HighlightButton(int index) {
    for (QPushButton* b : cmdCam)
        if (b != cmdCam[index]) b->setPalette(QPalette());
    QPalette green = cmdCam[index]->palette();
    green.setColor(QPalette::Button, kActiveButton);
    cmdCam[index]->setPalette(green);
}

void frmCam::LayoutPanes(int viewMode, int page) {
    const int w = m_panes->width(), h = m_panes->height();
    const auto shown = panes::PanesOfPage(viewMode, page, w, h, NumOfCamera, CtrlIndexOfSlot);
    if (!shown) return;
    // Everything out of sight first, just beyond the client area; cameras off the page stay
    // connected.
    for (int k = 0; k < 16; ++k) {
        cmdCam[k]->setGeometry(w, h, kButtonSide, kButtonSide);
        cam[k]->move(w, h);
    }
    for (const panes::Pane& p : *shown) {
        // Fractional panes: each edge rounds on its own, so neighbouring panes meet exactly.
        const int left = qRound(p.left), top = qRound(p.top);
        const int right = qRound(p.left + p.width), bottom = qRound(p.top + p.height);
        cmdCam[p.ctrl]->move(left, top);
        cmdCam[p.ctrl]->setText(p.caption);
        cam[p.ctrl]->setGeometry(left, top, right - left, bottom - top);
        cam[p.ctrl]->SetViewWidth(p.viewWidth);
        cam[p.ctrl]->SetViewHeight(p.viewHeight);
    }
}

void frmCam::NextPage() {
    if (Page < panes::PageCount(ViewMode, NumOfCamera) - 1) {
        ++Page;
        LayoutPanes(ViewMode, Page);
        ActivateShownCamera();
    }
}

void frmCam::PreviousPage() {
    if (Page > 0) {
        --Page;
        LayoutPanes(ViewMode, Page);
        ActivateShownCamera();
    }
}

void frmCam::Form_Unload() {
    for (camera::CameraControl* c : cam) c->Disconnect();
}

// ---- camera buttons -------------------------------------------------------------------------

// A command or button click that fails (a camera control, a tool the layout lacks) is reported
// and ends; the pointer is given back.
static void ReportFailure(const std::exception& e, const char* where) {
    forms::SetHourglass(false);
    ShowStdErrorBox(e, where);
}

static bool ZemtaVariant() { return val::TextEquals(CurrentLanguage, "zemta"); }

void frmCam::cmdCam_Click(int index) {
    try {
        if (ZemtaVariant())
            ZoomCameraButton(index);
        else
            SelectCameraButton(index);
    } catch (const std::exception& e) {
        ReportFailure(e, "cmdCam_Click");
    }
}

void frmCam::cmdCam_MouseUp(int index, Qt::MouseButton button) {
    if (!ZemtaVariant() || button != Qt::RightButton) return;
    try {
        cmdCam[index]->setFocus();
        SelectCameraButton(index);
    } catch (const std::exception& e) {
        ReportFailure(e, "cmdCam_MouseUp");
    }
}

bool frmCam::eventFilter(QObject* watched, QEvent* e) {
    for (int i = 0; i < 16; ++i) {
        if (watched != cmdCam[i]) continue;
        if (e->type() == QEvent::FocusOut) {
            // A pop-up menu or another window taking over keeps the button's focus.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                cmdCam[i]->setPalette(QPalette());
        } else if (e->type() == QEvent::MouseButtonRelease) {
            cmdCam_MouseUp(i, static_cast<QMouseEvent*>(e)->button());
        }
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}

// The first slot whose camera uses this control index; -1 when none does.
static int SlotOfButton(int index) {
    for (int s = 0; s < NumOfCamera; ++s)
        if (CtrlIndexOfSlot(s) == index) return s;
    return -1;
}

static void SelectExplorerRow(int slot) {
    if (MainWindowLoaded()) TryStep([slot] { MainWindow().explorer->ListPane().SetSelectedRow(slot); });
}

void frmCam::ZoomCameraButton(int index) {
    if (const int slot = SlotOfButton(index); slot >= 0) {
        ActiveCamera = static_cast<int16_t>(slot);
        SelectExplorerRow(slot);
    }
    ViewMode = 0;
    Page = ActiveCamera;
    LayoutPanes(0, Page);
    tbr->Tools(tool::View1Camera).SetState(1);
}

void frmCam::SelectCameraButton(int index) {
    if (const int slot = SlotOfButton(index); slot >= 0) {
        ActiveCamera = static_cast<int16_t>(slot);
        SelectExplorerRow(slot);
    }
    HighlightButton(index);
    RefreshCameraTools();
    tbr->PopupMenu(tool::CameraFullScreen);
}

// In one pane the commands act on the camera on screen: the page's camera becomes the active
// one, as a click on its button makes it (without the menu).
void frmCam::ActivateShownCamera() {
    if (ViewMode != 0) return;
    ActiveCamera = Page;
    SelectExplorerRow(Page);
    const int ctrl = CtrlIndexOfSlot(Page);
    if (ctrl >= 0) {
        HighlightButton(ctrl);
        cmdCam[ctrl]->setFocus();
    }
    RefreshCameraTools();
}

void frmCam::RefreshCameraTools() {
    if (ActiveCamera < 0 || ActiveCamera >= NumOfCamera || !tbr->HasTool(tool::CameraEnable)) return;
    const CameraRecordData& rec = CameraRecord[ActiveCamera];
    toolstates::SelectedCamera c;
    c.ctrlEnable = val::CInt(rec[cs::CtrlEnable]);
    c.motionRecording = val::CLng(rec[cs::RecordingActionMode]) == 2;
    c.motionDetectOn = val::CLng(rec[cs::UseMotionDetect]) == 1;
    const int ctrl = CtrlIndexOfSlot(ActiveCamera);
    if (c.ctrlEnable == CamEnabled && ctrl >= 0) {
        const camera::CameraControl& control = *cam[ctrl];
        c.recordActive = control.RecordActive();
        c.mirrorOn = control.Mirror() != 0;
        c.trigger1On = control.TriggerOutput1() != 0;
        c.trigger2On = control.TriggerOutput2() != 0;
    }
    for (const toolstates::ToolWrite& w : toolstates::ViewCameraTools(c)) {
        widgets::Tool& t = tbr->Tools(w.id);
        if (w.what == toolstates::ToolWrite::State)
            t.SetState(w.value);
        else
            t.SetEnabled(w.value != 0);
    }
}

// ---- commands -------------------------------------------------------------------------------

void frmCam::tbr_ToolClick(const QString& id) {
    if (BusyFlag) return;
    try {
        if (MainWindowLoaded()) MainWindow().SetEventLine(QString());
        RunCommand(id);
    } catch (const std::exception& e) {
        ReportFailure(e, "tbr_ToolClick");
    }
}

void frmCam::RunCommand(const QString& id) {
    if (id == tool::ViewList) {
        hide();
        if (onShowMainWindow) onShowMainWindow();
    } else if (id == tool::View1Camera) {
        if (ActiveCamera < 0 || ActiveCamera > 15) ActiveCamera = 0;
        ShowViewMode(0, ActiveCamera);
    } else if (id == tool::View4Cameras) {
        ShowViewMode(1, 0);
    } else if (id == tool::View9Cameras) {
        ShowViewMode(2, 0);
    } else if (id == tool::View16Cameras) {
        ShowViewMode(3, 0);
    } else if (id == tool::CameraEnable) {
        CmdCameraEnable();
    } else if (id == tool::CameraCaptureFrameSingleFrame) {
        if (ActiveCamera >= 0 && ActiveCamera <= 15 && val::CInt(CameraRecord[ActiveCamera][cs::CtrlEnable]) == CamEnabled)
            TakeViewSnapshot();
    } else if (id == tool::CameraCaptureVideoStart) {
        CmdCaptureVideoStart();
    } else if (id == tool::CameraCaptureVideoPause) {
        // Pausing has no command.
    } else if (id == tool::CameraCaptureVideoStop) {
        CmdCaptureVideoStop();
    } else if (id == tool::NextPage) {
        NextPage();
    } else if (id == tool::PreviousPage) {
        PreviousPage();
    } else if (id == tool::Mirror) {
        CmdMirror();
    } else if (id == tool::CW || id == tool::CCW) {
        CmdRotate(id == tool::CW);
    } else if (id == tool::EnableMotion) {
        CmdEnableMotion();
    } else if (id == tool::Trigger1OFF || id == tool::Trigger2OFF) {
        CmdTriggerOff(id == tool::Trigger1OFF ? 1 : 2);
    }
}

void frmCam::ShowViewMode(int mode, int page) {
    ViewMode = mode;
    Page = static_cast<int16_t>(page);
    LayoutPanes(ViewMode, Page);
    tbr->Tools(ViewModeTools[mode]).SetState(1);
}

void frmCam::SetToolEnabled(const char* id, bool enabled) { tbr->Tools(id).SetEnabled(enabled); }

// The active camera's text in every status column of the camera list.
void frmCam::SetStatusTexts(const char* key) {
    if (MainWindowLoaded()) MainWindow().SetCell(ActiveCamera, "SysStatus", LangText("General", key));
}

void frmCam::CmdCameraEnable() {
    CameraRecordData& rec = CameraRecordAt(ActiveCamera);
    const auto disableCaptureTools = [this] {
        for (const char* id : {tool::CameraCaptureFrameSingleFrame, tool::CameraCaptureVideoStart,
                               tool::CameraCaptureVideoStop})
            SetToolEnabled(id, false);
    };
    const int before = val::CInt(rec[cs::CtrlEnable]);
    const bool enable = tbr->Tools(tool::CameraEnable).State() == 1;
    if (before == CamBroken) {  // a broken camera stays broken
        disableCaptureTools();
        return;
    }
    camera::CameraControl& c = CameraControlOf(ActiveCamera);
    if (enable) {
        SetStatusTexts(c.DataActivity() == 0 ? "str_CamStatus_NoData" : "str_CamStatus_Enable");
        c.SetAccessUser(val::CStr(rec[cs::LoginUser]));
        c.SetAccessCredential(val::CStr(rec[cs::LoginPassword]));
    } else if (c.RecordActive() || c.ViewState() == camera::Recording) {
        // A recording running (a schedule or motion start since the camera was selected) is
        // closed first, so its file ends properly.
        StopCameraRecording(ActiveCamera, true, false);
    }
    const cameralist::Reach reach = cameralist::EnableNeedsReach(before, enable) ? cameralist::ProbeReach(c)
                                                                                 : cameralist::Reach::Answers;
    const cameralist::EnableOutcome result = *cameralist::EnableTransition(before, enable, reach);
    rec[cs::CtrlEnable] = val::Int(result.ctrlEnable);
    SetCameraIcon(ActiveCamera, result.icon);
    if (result.statusKey) SetStatusTexts(result.statusKey);
    if (result.connect) {
        c.Connect();
        SetToolEnabled(tool::CameraCaptureFrameSingleFrame, true);
        SetToolEnabled(tool::CameraCaptureVideoStart, true);
        SetToolEnabled(tool::CameraCaptureVideoStop, false);
    } else if (!enable) {
        c.Disconnect();
        disableCaptureTools();
    }
    // The camera's state is saved with the profile.
    if (result.ctrlEnable != before && MainWindowLoaded()) MainWindow().m_bIsConfigDirty = true;
}

void frmCam::CmdMirror() {
    camera::CameraControl& c = CameraControlOf(ActiveCamera);
    const bool mirrored = c.Mirror() != 0;
    c.SetMirror(mirrored ? 0 : 1);
    tbr->Tools(tool::Mirror).SetState(mirrored ? 0 : 1);
}

void frmCam::CmdRotate(bool clockwise) {
    camera::CameraControl& c = CameraControlOf(ActiveCamera);
    const int32_t angle = panes::NextRotateAngle(c.RotateAngle(), clockwise);
    c.SetRotateAngle(angle);
    CameraRecordAt(ActiveCamera)[cs::RotateAngle] = val::Lng(angle);
    if (MainWindowLoaded()) MainWindow().m_bIsConfigDirty = true;
}

void frmCam::CmdEnableMotion() {
    CameraRecordData& rec = CameraRecordAt(ActiveCamera);
    const int32_t before = val::CLng(rec[cs::UseMotionDetect]);
    const int32_t on = tbr->Tools(tool::EnableMotion).State() == 1 ? 1 : 0;
    rec[cs::UseMotionDetect] = val::Lng(on);
    const int32_t mode = val::CLng(rec[cs::MotionDetectMode]);
    CameraControlOf(ActiveCamera).SetMotionMode(on == 1 ? mode : (mode & 4));
    // Motion detection is saved with the profile.
    if (on != before && MainWindowLoaded()) MainWindow().m_bIsConfigDirty = true;
}

void frmCam::CmdTriggerOff(int n) {
    const TriggerOutput output = TriggerOutputOf(ActiveCamera, n);
    output.Write(CameraControlOf(ActiveCamera), 0);
    output.armed = false;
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
    RunRecordingTool("StartViewRecording", [this](CameraRecordData& rec) {
        StartViewRecording();
        forms::Sleep(100);
        if (m_bStartSucceeded) {
            tbr->Tools(tool::CameraEnable).SetEnabled(false);
            tbr->Tools(tool::CameraCaptureVideoStart).SetEnabled(false);
            tbr->Tools(tool::CameraCaptureVideoStop).SetEnabled(true);
            rec[cs::AVIStartMode] = val::Lng(0);  // the operator's recording from now on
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
