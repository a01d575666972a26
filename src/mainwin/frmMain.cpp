#include "mainwin/frmMain.h"

#include "capture/ToolIds.h"
#include "capture/ToolStates.h"
#include "mainwin/frmLogin.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "platform/files/NewFile.h"
#include "platform/forms/FormInstance.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/ElidedLabel.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"
#include "util/ModFont.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"
#include "capture/RecordingSupervisor.h"
#include "view/frmCam.h"
#include "capture/modWndProc.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QStatusBar>
#include <QWindow>

namespace {
// The refusal of a second copy. It shows before main.ini has named a language, so no language
// text is loaded yet: an English text stands in for the two the language file holds.
QString SecondCopyText() {
    const QString text = LangText("frmMain", "str_frmMain_Msg17") + LangText("frmMain", "str_frmMain_Msg18");
    if (!text.trimmed().isEmpty()) return text;
    return QStringLiteral("Tarnel is already running. Only one copy of the program can run at a time.");
}

// Said once the language is known: why the run holds no lock against a second copy; the run goes on.
QString LockTroubleText(const forms::LockTrouble& trouble) {
    if (trouble.file.isEmpty()) return {};
    if (!trouble.reason.isEmpty())
        return LangText("frmMain", "str_frmMain_LockNotTaken").arg(trouble.file, trouble.reason);
    return LangText("frmMain", "str_frmMain_LockNotAFile").arg(trouble.file, FileKindWords(trouble.entry));
}
}  // namespace

frmMain& MainWindow() { return forms::Instance<frmMain>().existing(); }
bool MainWindowLoaded() { return forms::Instance<frmMain>().loaded(); }

frmMain::frmMain() {
    setObjectName("frmMain");
    setWindowTitle("Tarnel");
    resize(900, 560);
    explorer = new widgets::Explorer(this);
    explorer->setObjectName("explorer");
    setCentralWidget(explorer);
    tbr = new widgets::ToolBars(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    EventLine = new widgets::ElidedLabel(StatusBar1);
    EventLine->setObjectName("EventLine");
    StatusBar1->addWidget(EventLine, 1);
    setStatusBar(StatusBar1);

    camTemp = new camera::CameraControl(this);
    FileMailer1 = new camera::CameraControl(this);
    FileMailer2 = new camera::CameraControl(this);
    FileMailer3 = new camera::CameraControl(this);
    FileMailer4 = new camera::CameraControl(this);
    for (auto* c : {camTemp, FileMailer1, FileMailer2, FileMailer3, FileMailer4}) c->hide();

    timer1.setInterval(500);
    tmrRecording.setInterval(1000);
    tmrMotion.setInterval(500);
    tmrStop.setInterval(2000);
    connect(&timer1, &QTimer::timeout, this, [this] { timer1_Timer(); });
    connect(&tmrStop, &QTimer::timeout, this, [this] { tmrStop_Timer(); });
    connect(&tmrRecording, &QTimer::timeout, this, [this] { RunTimerPass(&tmrRecording_Timer); });
    connect(&tmrMotion, &QTimer::timeout, this, [this] { RunTimerPass(&tmrMotion_Timer); });

    connect(explorer, &widgets::Explorer::SelectionChanged, this, [this] { explorer_SelectionChanged(); });
    connect(explorer, &widgets::Explorer::ItemRightClick, this, [this] { explorer_ItemRightClick(); });
    connect(explorer, &widgets::Explorer::ItemDblClick, this, [this] { explorer_ItemDblClick(); });
    connect(tbr, &widgets::ToolBars::ToolClick, this, [this](const QString& id) { tbr_ToolClick(id); });
    WatchProgramWindows();
    forms::Instance<frmMain>().adopt(this);
    // The layers below reach this window and the view window only through their hooks.
    InstallMainWindowHooks();
    InstallViewWindowHooks();
}

frmMain::~frmMain() {
    RemoveNotifyProcedure();
    forms::Instance<frmMain>().release(this);
}

void frmMain::GiveControlSetup(int ctrlIndex, const ControlSetup& s) {
    camera::CameraControl& c = cam(ctrlIndex);
    c.SetNotifyOption(s.NotifyOption);
    c.SetNotifyWindow(s.NotifyWindow);
    c.SetNotifyId(s.NotifyId);
    c.SetSnapshotFile(s.SnapshotFile);
    c.SetRotateAngle(s.RotateAngle);
    c.SetRecordKBytes(s.RecordKBytes);
    c.SetDisplayDateMode(s.DisplayDateMode);
    c.SetMotionSensitivity(s.MotionSensitivity);
    c.SetMotionMode(s.MotionMode);
}

void frmMain::InstallNotifyProcedure() {
    m_notifyHook = std::make_unique<camera::CameraNotifyHook>(
        this, [this](int message, qintptr wParam, qintptr lParam) { return CameraNotifyWndProc(message, wParam, lParam); });
}

void frmMain::RemoveNotifyProcedure() { m_notifyHook.reset(); }

// What each camera notification sets in motion belongs to the live-view side of the program.
qintptr frmMain::CameraNotifyWndProc(int message, qintptr wParam, qintptr lParam) {
    return ::CameraNotifyWndProc(message, wParam, lParam);
}

void frmMain::SetEventLine(const QString& text) { EventLine->setText(text); }
QString frmMain::EventLineText() const { return EventLine->text(); }

void frmMain::SetToolEnabled(const char* id, bool enabled) { tbr->Tools(id).SetEnabled(enabled); }
void frmMain::SetToolState(const char* id, int state) { tbr->Tools(id).SetState(state); }

// The View menu's check mark says whether the bar is shown; a profile that hides a bar must
// clear it, or the first click would "show" a bar that stays hidden.
void frmMain::SyncViewTool(const char* id, bool shown) {
    if (tbr->HasTool(id)) tbr->Tools(id).SetState(shown ? 1 : 0);
}

// The profile's toolbar setting. The first profile is read before the toolbar layout (whose file
// depends on the language the program settings name) has loaded: the setting is then kept for
// the layout, and applied once it is there.
void frmMain::SetProfileToolbar(bool visible) {
    m_profileToolbar = visible;
    if (tbr->LayoutPath().isEmpty()) return;
    tbr->Toolbars("Toolbar").SetVisible(visible);
    SyncViewTool(tool::ViewToolbar, visible);
}

void frmMain::ApplyFormFonts() {
    SetFontSansSerif(CurrentLanguage, StatusBar1, 9, 400, 8.25f);
    FontObject font{explorer->font(), kCharsetDefault};
    SetFontObjectTahoma(CurrentLanguage, font, 9, 400, 8.25f);
    explorer->setFont(font.font);
    SetFontTahoma(CurrentLanguage, tbr->BarArea() ? tbr->BarArea() : this, 9, 400, 8.25f);
}

void frmMain::SetCaptionFromProfile() {
    if (val::TextEquals(ProfilePath, UntitledProfilePath())) {
        setWindowTitle("Tarnel - [New Configuration]");
        m_bUntitled = true;
    } else {
        setWindowTitle("Tarnel - " + ProfilePath);
        m_bUntitled = false;
    }
}

bool frmMain::Form_Load() {
    if (forms::PrevInstance()) {
        // On top: the running copy's log-in box stays above every ordinary window.
        forms::MsgBox(SecondCopyText(), forms::vbOKOnly | forms::vbSystemModal, "Tarnel");
        forms::EndProgram(0);
    }
    // What saves cut short by a crash or a power cut left in the folder (copies of the program's
    // files, passwords included) goes; no other copy is writing there now.
    files::RemoveLeftovers(forms::ProgramFolder());
    for (auto* c : {FileMailer1, FileMailer2, FileMailer3, FileMailer4, camTemp}) c->move(-200, -200);
    ResetRunTimeState();
    InstallNotifyProcedure();
    ClosingFlag = false;
    TerFlag = EndFlag = m_bFirstActivate = m_bIsConfigDirty = false;
    BusyFlag = false;
    MailerBusy.fill(false);
    InitCameraRecords();

    m_profileToolbar = true;
    ProfileHooks().notifyWindow = this;
    ProfileHooks().setToolbarVisible = [this](bool v) { SetProfileToolbar(v); };
    ProfileHooks().setStatusBarVisible = [this](bool v) {
        StatusBar1->setVisible(v);
        SyncViewTool(tool::ViewStatusBar, v);
    };
    ProfileHooks().toolbarVisible = [this] {
        return tbr->ToolbarNames().contains("Toolbar") ? tbr->Toolbars("Toolbar").Visible() : true;
    };
    ProfileHooks().statusBarVisible = [this] { return !StatusBar1->isHidden(); };
    ProfileHooks().setupControl = &GiveControlSetup;

    int16_t failed = 0;
    LoadConfig(failed, 0);
    if (failed) {
        QTimer::singleShot(0, this, [this] { close(); });
        return false;
    }
    // Said once, now that the language is known: the run goes on, its changes in memory only.
    if (const QString problem = forms::ProgramFolderProblem(); !problem.isEmpty())
        forms::MsgBox(LangText("frmMain", "str_frmMain_FolderNotWritable").arg(forms::ProgramFolder(), problem),
                      forms::vbExclamation, "Tarnel", this);
    if (const QString trouble = LockTroubleText(forms::InstanceLockTrouble()); !trouble.isEmpty())
        forms::MsgBox(trouble, forms::vbExclamation, "Tarnel", this);
    try {
        tbr->LoadLayout(forms::ProgramFolder() + "/lang/" + CurrentLanguage + ".atb");
    } catch (const std::exception& e) {
        // Without its layout the window has no tool to run: say why and end as after a
        // refused log-in.
        ShowStdErrorBox(e, "Form_Load");
        QTimer::singleShot(0, this, [this] { close(); });
        return false;
    }
    TryStep([this] { tbr->Toolbars("Toolbar").SetVisible(m_profileToolbar); });
    SyncViewTool(tool::ViewToolbar, m_profileToolbar);
    SyncViewTool(tool::ViewStatusBar, !StatusBar1->isHidden());

    {
        frmLogin login(this);
        login.exec();
        if (!login.LoginSucceeded) {
            QTimer::singleShot(0, this, [this] { close(); });
            return false;
        }
    }
    SetCaptionFromProfile();
    m_bIsConfigDirty = ProfileCorrected;
    // From here on the operator is in: a step that fails is reported and the start-up goes on
    // with the next, so the program still runs (and can be closed).
    std::optional<RuntimeError> failure;
    auto step = [&failure](const std::function<void()>& f) { RunKeepingFirstFailure(failure, f); };
    step([this] { FillExplorer(true); });
    step([] { CamWindow(); });
    step([this] { ApplyFormFonts(); });
    for (const toolstates::StartTool& t : toolstates::StartTools())
        step([this, &t] { SetToolEnabled(t.id, false); });
    step([this] { tbr->Tools(tool::HelpContents).SetVisible(false); });
    if (failure) ShowStdErrorBox(*failure, "Form_Load");
    m_bFirstActivate = true;
    forms::SetHourglass(true);
    return true;
}

// The start-up ends here whatever fails: each step runs on its own, so a failure can neither
// leave closing refused and the timers off for good nor the file and view tools greyed. The
// first failure is kept for the standard error box at the end of the activation.
void frmMain::FirstActivation(std::optional<RuntimeError>& failure) {
    auto step = [&failure](const std::function<void()>& f) { RunKeepingFirstFailure(failure, f); };
    step([this] { RefreshAllCameras(); });
    for (const toolstates::StartTool& t : toolstates::StartTools())
        if (t.enabledAtFirstActivation) step([this, &t] { SetToolEnabled(t.id, true); });
    for (int i = 0; i < NumOfCamera; ++i) {
        step([i] {
            const int32_t mode = AlignMotionMode(i);
            CameraControlOf(i).SetMotionMode(mode);
        });
    }
    m_bFirstActivate = false;
    if (failure) {
        // A refresh that failed half-way leaves its hourglass and the busy guard behind.
        forms::SetHourglass(false);
        BusyFlag = false;
    }
}

void frmMain::LaterActivation() {
    RebuildExplorer();
    for (int i = 0; i < NumOfCamera; ++i) {
        const int icon = toolstates::ActivationIcon(CameraRecord[i].EnableState(), [i] {
            return CameraControlOf(i).RecordActive();
        });
        if (icon >= 0) SetRowIcon(i, icon);
    }
    const int row = explorer->ListPane().SelectedRow();
    if (row < 0) return;
    ApplyToolWrites(toolstates::LaterActivation(ReadSelectedCamera(row, true)), row);
}

void frmMain::Form_Activate() {
    // A nested event loop of the activation itself (a message box, a yield) must not start it again.
    if (m_inActivate) return;
    m_inActivate = true;
    std::optional<RuntimeError> failure;
    if (m_bFirstActivate) {
        FirstActivation(failure);
    } else {
        TryStep([this] { LaterActivation(); });
    }
    TryStep([this] { tbr->SetToolsReady(true); });
    UpdateToolStates();
    forms::SetHourglass(false);
    timer1.start();
    tmrRecording.start();
    tmrMotion.start();
    m_inActivate = false;
    if (failure) ShowStdErrorBox(*failure, "Form_Activate");
}

namespace {
// The program's own windows: the view window, the log-in, the dialogs and the property sheet.
// Message boxes and file dialogs belong to the desktop, menus are no windows, and another
// application's window is none of ours.
bool isProgramWindow(const QWindow* window, const QWidget* main) {
    if (!window) return false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == main || w->windowHandle() != window) continue;
        if (qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w)) return false;
        return w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
    }
    return false;
}
}  // namespace

// An activation is the main window becoming active at start-up or on a return from another
// window of the program; coming back from another application is none.
void frmMain::WatchProgramWindows() {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (isProgramWindow(window, this)) m_returnFromProgramWindow = true;
    });
}

void frmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (QApplication::activeModalWidget()) return;
    if (!m_bFirstActivate && !m_returnFromProgramWindow) return;
    m_returnFromProgramWindow = false;
    Form_Activate();
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}
