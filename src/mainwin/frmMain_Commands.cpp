// The one entry of every toolbar and menu command of the main window, and the file, view,
// tools and help commands.
#include "mainwin/frmMain.h"

#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "view/frmCam.h"

#include <QStatusBar>

namespace {
// Runs a command with BusyFlag set (and timer1 off when asked), restoring both afterwards.
template <class F>
void busy(QTimer& timer1, bool timerOff, F&& command) {
    if (timerOff) timer1.stop();
    BusyFlag = true;
    command();
    BusyFlag = false;
    // A command that began the close (File New without its template) leaves the timer off.
    if (timerOff && !ClosingFlag) timer1.start();
}
}  // namespace

void frmMain::tbr_ToolClick(const QString& id) {
    if (BusyFlag) return;
    const bool timerWasOn = timer1.isActive();
    ++m_commandDepth;
    try {
        SetEventLine(QString());
        RunCommand(id, static_cast<int16_t>(explorer->ListPane().SelectedRow()));
    } catch (const std::exception&) {
        // A failed command ends quietly, but must not leave every later click dropped, the tool
        // states frozen or the hourglass showing.
        BusyFlag = false;
        if (timerWasOn && !ClosingFlag) timer1.start();
        forms::SetHourglass(false);
    }
    --m_commandDepth;
    CloseIfRequested();
}

// The close that arrived while a command ran (or that the command asked for) goes on now.
void frmMain::CloseIfRequested() {
    if (m_commandDepth > 0 || !m_closePending) return;
    m_closePending = false;
    close();
}

void frmMain::RunCommand(const QString& id, int16_t selected) {
    if (id == "ID_FileNew") {
        busy(timer1, true, [this] { NewProfile(); });
    } else if (id == "ID_FileOpen") {
        busy(timer1, true, [this] { OpenProfile(); });
    } else if (id == "ID_FileSave") {
        busy(timer1, true, [this] { SaveProfile(); });
    } else if (id == "ID_FileSaveAs") {
        busy(timer1, true, [this] { SaveProfileAs(); });
    } else if (id == "ID_FileExit") {
        if (!AskToSave()) return;
        m_bIsConfigDirty = false;
        close();
        return;
    } else if (id == "ID_ViewToolbar") {
        busy(timer1, false, [this] {
            m_bIsConfigDirty = true;
            tbr->Toolbars("Toolbar").SetVisible(tbr->Tools("ID_ViewToolbar").State() == 1);
        });
        Form_Resize();
    } else if (id == "ID_ViewStatusBar") {
        busy(timer1, false, [this] {
            m_bIsConfigDirty = true;
            StatusBar1->setVisible(tbr->Tools("ID_ViewStatusBar").State() == 1);
        });
        Form_Resize();
    } else if (id == "ID_ViewList") {
        if (CamWindowLoaded()) CamWindow().hide();
    } else if (const int mode = frmCam::ViewModeOf(id); mode >= 0) {
        if (NumOfCamera < 1) {
            forms::MsgBox(LangText("frmMain", "str_frmMain_Msg14"), forms::vbExclamation, "Tarnel", this);
            tbr->Tools("ID_ViewList").SetState(1);
            return;
        }
        ShowView(mode, selected);
    } else if (id == "ID_ViewRefresh") {
        if (NumOfCamera < 1) return;
        busy(timer1, true, [this] { RefreshAllCameras(); });
    }
    // The camera commands, the column, options and about dialogs and "ID_HelpContents" change
    // nothing yet; like an unknown id they only refresh the tool states.
    UpdateToolStates();
}

void frmMain::ShowView(int viewMode, int16_t selected) {
    hide();
    if (viewMode == 0 && (selected < 0 || selected > 15)) selected = 0;
    timer1.stop();
    frmCam& view = CamWindow();
    view.ViewMode = viewMode;
    ActiveCamera = selected;
    view.Page = viewMode == 0 ? selected : 0;
    view.onShowMainWindow = [this] {
        show();
        activateWindow();
        TryStep([this] { tbr->Tools("ID_ViewList").SetState(1); });
    };
    view.show();
    view.raise();
    view.activateWindow();
    view.tbr->Tools(frmCam::ViewModeTools[viewMode]).SetState(1);
    if (viewMode == 0) timer1.start();
}
