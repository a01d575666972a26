// The one entry of every toolbar and menu command of the main window, and the file, view,
// tools and help commands.
#include "mainwin/frmMain.h"

#include "mainwin/ToolIds.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "view/frmCam.h"

#include <QScopeGuard>
#include <QStatusBar>

// One command of the table: while it runs, BusyFlag is set (clicks that arrive meanwhile are
// dropped) and timer1 is off where marked; at its end the tool states are refreshed where
// marked. The handler returns false when the command ended early and leaves the tools alone.
struct frmMain::Command {
    const char* id;
    bool busy;
    bool timerOff;
    bool refreshTools;
    bool (*run)(frmMain& w, int16_t selected);
};

const std::vector<frmMain::Command>& frmMain::Commands() {
    static const std::vector<Command> table{
        {tool::FileNew, true, true, true, [](frmMain& w, int16_t) { return w.NewProfile(), true; }},
        {tool::FileOpen, true, true, true, [](frmMain& w, int16_t) { return w.OpenProfile(), true; }},
        {tool::FileSave, true, true, true, [](frmMain& w, int16_t) { return w.SaveProfile(), true; }},
        {tool::FileSaveAs, true, true, true, [](frmMain& w, int16_t) { return w.SaveProfileAs(), true; }},
        {tool::FileExit, false, false, false, [](frmMain& w, int16_t) { return w.CmdFileExit(), false; }},
        {tool::ViewToolbar, true, false, true, [](frmMain& w, int16_t) { return w.CmdViewToolbar(), true; }},
        {tool::ViewStatusBar, true, false, true, [](frmMain& w, int16_t) { return w.CmdViewStatusBar(), true; }},
        {tool::ViewList, false, false, true, [](frmMain&, int16_t) { return CmdViewList(), true; }},
        {tool::View1Camera, false, false, true, [](frmMain& w, int16_t s) { return w.CmdView(0, s); }},
        {tool::View4Cameras, false, false, true, [](frmMain& w, int16_t s) { return w.CmdView(1, s); }},
        {tool::View9Cameras, false, false, true, [](frmMain& w, int16_t s) { return w.CmdView(2, s); }},
        {tool::View16Cameras, false, false, true, [](frmMain& w, int16_t s) { return w.CmdView(3, s); }},
        {tool::ViewRefresh, false, false, true, [](frmMain& w, int16_t) { return w.CmdViewRefresh(); }},
    };
    return table;
}

void frmMain::tbr_ToolClick(const QString& id) {
    if (BusyFlag) return;
    ++m_commandDepth;
    try {
        SetEventLine(QString());
        RunCommand(id, static_cast<int16_t>(explorer->ListPane().SelectedRow()));
    } catch (const std::exception&) {
        // A failed command ends quietly.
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
    const auto& table = Commands();
    const auto it = std::find_if(table.begin(), table.end(), [&](const Command& c) { return id == c.id; });
    // The camera commands, the column, options and about dialogs and "ID_HelpContents" change
    // nothing yet; like an unknown id they only refresh the tool states.
    if (it == table.end()) {
        UpdateToolStates();
        return;
    }
    const Command& command = *it;
    const bool timerWasOn = timer1.isActive();
    bool refresh = false;
    {
        bool finished = false;
        // However the command ends, it must not leave every later click dropped, the tool states
        // frozen or the hourglass showing. A command that began the close leaves the timer off.
        auto restore = qScopeGuard([&] {
            if (command.busy || !finished) BusyFlag = false;
            if (!ClosingFlag && (command.timerOff || (!finished && timerWasOn))) timer1.start();
            if (!finished) forms::SetHourglass(false);
        });
        if (command.timerOff) timer1.stop();
        if (command.busy) BusyFlag = true;
        refresh = command.run(*this, selected) && command.refreshTools;
        finished = true;
    }
    if (refresh) UpdateToolStates();
}

void frmMain::CmdFileExit() {
    if (!AskToSave()) return;
    m_bIsConfigDirty = false;
    close();
}

void frmMain::CmdViewToolbar() {
    m_bIsConfigDirty = true;
    tbr->Toolbars("Toolbar").SetVisible(tbr->Tools(tool::ViewToolbar).State() == 1);
    Form_Resize();
}

void frmMain::CmdViewStatusBar() {
    m_bIsConfigDirty = true;
    StatusBar1->setVisible(tbr->Tools(tool::ViewStatusBar).State() == 1);
    Form_Resize();
}

void frmMain::CmdViewList() {
    if (CamWindowLoaded()) CamWindow().hide();
}

// The views of 1, 4, 9 and 16 panes; without a camera there is nothing to show.
bool frmMain::CmdView(int viewMode, int16_t selected) {
    if (NumOfCamera < 1) {
        forms::MsgBox(LangText("frmMain", "str_frmMain_Msg14"), forms::vbExclamation, "Tarnel", this);
        tbr->Tools(tool::ViewList).SetState(1);
        return false;
    }
    ShowView(viewMode, selected);
    return true;
}

// Busy and with timer1 off only when there is a camera to refresh; the refresh itself clears
// the flag and switches the timer on again at its end.
bool frmMain::CmdViewRefresh() {
    if (NumOfCamera < 1) return false;
    BusyFlag = true;
    timer1.stop();
    RefreshAllCameras();
    return true;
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
        TryStep([this] { tbr->Tools(tool::ViewList).SetState(1); });
    };
    view.show();
    view.raise();
    view.activateWindow();
    view.tbr->Tools(frmCam::ViewModeTools[viewMode]).SetState(1);
    if (viewMode == 0) timer1.start();
}
