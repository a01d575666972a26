#include "view/frmCam.h"

#include "capture/CameraCommands.h"
#include "capture/Recording.h"
#include "capture/Snapshot.h"
#include "capture/ToolIds.h"
#include "capture/ToolStates.h"
#include "capture/WindowHooks.h"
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

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QColor kActiveButton(0x00, 0xFF, 0x00);
constexpr int kButtonSide = 23;
// The layout the window is made with and keeps when its layout file cannot be used: the way back
// to the camera list and the camera tools must not depend on a file in the program folder.
const QString kBuiltInLayout = QStringLiteral(":/builtin/lang/english_v.atb");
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

void InstallViewWindowHooks() {
    WindowHooks& h = CaptureHooks();
    h.viewLoaded = [] { return CamWindowLoaded(); };
    h.viewShown = [] { return CamWindowShown(); };
    h.control = [](int index) -> camera::CameraControl& { return *CamWindow().cam.at(static_cast<size_t>(index)); };
    h.refreshCameraTools = [] { CamWindow().RefreshCameraTools(); };
    h.viewRecordingStopped = [](int slot) { CamWindow().DiskSpaceFull(slot); };
    h.viewOpenFailure = [](int slot, int32_t errorNo) { CamWindow().HandleOpenAviFileFail(slot, errorNo); };
}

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
    tbr->LoadBuiltInLayout(kBuiltInLayout);
    connect(tbr, &widgets::ToolBars::ToolClick, this, &frmCam::tbr_ToolClick);
}

frmCam::~frmCam() = default;

void frmCam::setUpCamera(int slot) {
    auto& rec = CameraRecord[slot];
    camera::CameraControl& c = CameraControlOf(slot);
    c.SetLoginMode(99);
    c.SetConnectMode(3);
    PointControlAt(c, rec.Address());
    c.SetTargetMAC(rec.MacAddress());
    rec.LastSendsec() = val::DateTimeText(forms::Now());
    LogInControl(c, rec.User(), rec.UserPassword());
    TakeAdministrator(c);
    if (rec.EnableState() == CamEnabled) {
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
    LoadLayoutFile();
    const bool japanese = val::TextEquals(CurrentLanguage, "japanese");
    for (const char* id : {tool::Mirror, tool::CW, tool::CCW}) TryStep([&] { tbr->Tools(id).SetVisible(!japanese); });
    TryStep([&] { tbr->Tools(tool::Mirror).SetVisible(false); });
    for (const char* id : {tool::View9Cameras, tool::View16Cameras, tool::EnableMotion, tool::Trigger1OFF, tool::Trigger2OFF})
        TryStep([&] { tbr->Tools(id).SetVisible(true); });
}

// The layout file of the language replaces the built-in layout. One that cannot be read or used
// (a named pipe, a folder, a malformed file) is told, and the window keeps what it has: the
// load goes on, and with it the profile whose first camera brought the window up.
void frmCam::LoadLayoutFile() {
    try {
        tbr->LoadLayout(forms::ProgramFolder() + "/lang/" + CurrentLanguage + "_v.atb");
    } catch (const RuntimeError& e) {
        forms::MsgBox(LangText("frmMain", "str_frmCam_LayoutNotLoaded").arg(e.description()), forms::vbExclamation,
                      "Tarnel");
    }
}

void frmCam::Form_Activate() {
    if (ActiveCamera > NumOfCamera - 1 || ActiveCamera < 0) ActiveCamera = 0;
    const int page = panes::PageOf(ViewMode, ActiveCamera);
    if (page >= 0) Page = static_cast<int16_t>(page);
    LayoutPanes(ViewMode, Page);
    // The camera tools show the active camera's state as it is now: it may have started or
    // stopped recording, or been enabled or disabled, from the main window meanwhile.
    MarkActiveCamera();
}

// The active camera's own button green and focused, and the camera tools from its state. After a
// delete a camera's control (and button) index may differ from its slot.
void frmCam::MarkActiveCamera() {
    const int ctrl = CtrlIndexOfSlot(ActiveCamera);
    const int button = ctrl >= 0 ? ctrl : ActiveCamera;
    HighlightButton(button);
    cmdCam[button]->setFocus();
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
    TryStep([slot] { CallHook(CaptureHooks().selectRow, slot); });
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
    MarkActiveCamera();
}

void frmCam::RefreshCameraTools() {
    if (ActiveCamera < 0 || ActiveCamera >= NumOfCamera || !tbr->HasTool(tool::CameraEnable)) return;
    const CameraRecordData& rec = CameraRecord[ActiveCamera];
    toolstates::SelectedCamera c;
    c.ctrlEnable = rec.EnableState();
    c.motionRecording = rec.RecordingMode() == 2;
    c.motionDetectOn = rec.MotionDetectOn();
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
    if (BusyFlag) {
        tbr->TakeBackClick(id);
        return;
    }
    try {
        // The main window's event line is not emptied here: it cannot be seen from this window,
        // and a report written to it meanwhile (a recording that stopped) must still be there
        // when the operator returns to the list.
        RunCommand(id);
    } catch (const std::exception& e) {
        ReportFailure(e, "tbr_ToolClick");
    }
    tbr->ForgetMarks();
}

// One command of the toolbar and the camera pop-up menu.
struct frmCam::Command {
    const char* id;
    void (*run)(frmCam& w);
};

const std::vector<frmCam::Command>& frmCam::Commands() {
    static const std::vector<Command> table{
        {tool::ViewList,
         [](frmCam& w) {
             w.hide();
             if (w.onShowMainWindow) w.onShowMainWindow();
         }},
        {tool::View1Camera,
         [](frmCam& w) {
             if (ActiveCamera < 0 || ActiveCamera > 15) ActiveCamera = 0;
             w.ShowViewMode(0, ActiveCamera);
         }},
        {tool::View4Cameras, [](frmCam& w) { w.ShowViewMode(1, 0); }},
        {tool::View9Cameras, [](frmCam& w) { w.ShowViewMode(2, 0); }},
        {tool::View16Cameras, [](frmCam& w) { w.ShowViewMode(3, 0); }},
        {tool::CameraEnable, [](frmCam& w) { w.CmdCameraEnable(); }},
        {tool::CameraCaptureFrameSingleFrame,
         [](frmCam&) {
             if (ActiveCamera >= 0 && ActiveCamera <= 15 &&
                 CameraRecord[ActiveCamera].EnableState() == CamEnabled)
                 TakeViewSnapshot();
         }},
        {tool::CameraCaptureVideoStart, [](frmCam& w) { w.CmdCaptureVideoStart(); }},
        // Pausing has no command.
        {tool::CameraCaptureVideoPause, [](frmCam&) {}},
        {tool::CameraCaptureVideoStop, [](frmCam& w) { w.CmdCaptureVideoStop(); }},
        {tool::NextPage, [](frmCam& w) { w.NextPage(); }},
        {tool::PreviousPage, [](frmCam& w) { w.PreviousPage(); }},
        {tool::Mirror, [](frmCam& w) { w.CmdMirror(); }},
        {tool::CW, [](frmCam& w) { w.CmdRotate(true); }},
        {tool::CCW, [](frmCam& w) { w.CmdRotate(false); }},
        {tool::EnableMotion, [](frmCam& w) { w.CmdEnableMotion(); }},
        {tool::Trigger1OFF, [](frmCam&) { camcmd::TriggerOff(ActiveCamera, 1); }},
        {tool::Trigger2OFF, [](frmCam&) { camcmd::TriggerOff(ActiveCamera, 2); }},
    };
    return table;
}

// An id the table does not know changes nothing.
void frmCam::RunCommand(const QString& id) {
    const auto& table = Commands();
    const auto it = std::find_if(table.begin(), table.end(), [&](const Command& c) { return id == c.id; });
    if (it != table.end()) it->run(*this);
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
    CallHook(CaptureHooks().setStatusCell, ActiveCamera, LangText("General", key));
}

void frmCam::CmdCameraEnable() {
    const bool enable = tbr->Tools(tool::CameraEnable).State() == 1;
    const std::optional<cameralist::EnableOutcome> outcome = camcmd::EnableCamera(ActiveCamera, enable);
    if (outcome && outcome->connect) {
        SetToolEnabled(tool::CameraCaptureFrameSingleFrame, true);
        SetToolEnabled(tool::CameraCaptureVideoStart, true);
        SetToolEnabled(tool::CameraCaptureVideoStop, false);
    } else if (!outcome || !enable) {  // a broken camera stays broken
        for (const char* id :
             {tool::CameraCaptureFrameSingleFrame, tool::CameraCaptureVideoStart, tool::CameraCaptureVideoStop})
            SetToolEnabled(id, false);
    }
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
    CameraRecordAt(ActiveCamera).RotateAngle() = val::Lng(angle);
    CallHook(CaptureHooks().profileChanged);
}

void frmCam::CmdEnableMotion() {
    camcmd::EnableMotionDetection(ActiveCamera, tbr->Tools(tool::EnableMotion).State() == 1,
                                  camcmd::MotionRule::Always);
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
        PointControlAt(*camTemp, rec.Address());
        if (rec.EnableState() != CamEnabled) return;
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
            rec.SetStartMode(0);  // the operator's recording from now on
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
        rec.SetStartMode(0);
    });
}

// The box the list shows for the same stop, and its text on the event line for the return.
void frmCam::DiskSpaceFull(int iIndex) {
    SetCameraIcon(iIndex, toolstates::IconEnabled);
    TellRecordingStopped(iIndex, nullptr);
}

void frmCam::HandleOpenAviFileFail(int iIndex, int32_t ErrorNo) {
    const QString a = CameraRecord.at(static_cast<size_t>(iIndex)).Address();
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
    CallHook(CaptureHooks().setEventLine, text);
    if (ErrorNo == 1 || ErrorNo == 2) UseOverWrite = 0;
}
