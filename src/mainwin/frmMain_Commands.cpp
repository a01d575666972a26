// The one entry of every toolbar and menu command of the main window, and the file, view,
// tools and help commands.
#include "mainwin/frmMain.h"

#include "capture/ToolIds.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "view/frmCam.h"

#include <QScopeGuard>
#include <QStatusBar>

// One command of the table: a command that cannot run (canRun false) ends at once and leaves
// the tools alone; otherwise BusyFlag is set while it runs (clicks that arrive meanwhile are
// dropped), timer1 is off where marked, and the tool states are refreshed at its end where marked.
struct frmMain::Command {
    const char* id;
    bool busy;
    bool timerOff;
    bool refreshTools;
    bool (*canRun)(frmMain& w);  // null: always
    void (*run)(frmMain& w, int16_t selected);
};

const std::vector<frmMain::Command>& frmMain::Commands() {
    const auto showView = [](frmMain& w) { return w.CanShowView(); };
    const auto hasCameras = [](frmMain&) { return NumOfCamera >= 1; };
    // The camera commands but Add need a selected camera; without one they end at once.
    const auto selection = [](frmMain& w) { return w.SelectionGuard(); };
    const auto canEnable = [](frmMain& w) { return w.CanEnableSelected(); };
    static const std::vector<Command> table{
        {tool::FileNew, true, true, true, nullptr, [](frmMain& w, int16_t) { w.NewProfile(); }},
        {tool::FileOpen, true, true, true, nullptr, [](frmMain& w, int16_t) { w.OpenProfile(); }},
        {tool::FileSave, true, true, true, nullptr, [](frmMain& w, int16_t) { w.SaveProfile(); }},
        {tool::FileSaveAs, true, true, true, nullptr, [](frmMain& w, int16_t) { w.SaveProfileAs(); }},
        {tool::FileExit, false, false, false, nullptr, [](frmMain& w, int16_t) { w.CmdFileExit(); }},
        {tool::ViewToolbar, true, false, true, nullptr, [](frmMain& w, int16_t) { w.CmdViewToolbar(); }},
        {tool::ViewStatusBar, true, false, true, nullptr, [](frmMain& w, int16_t) { w.CmdViewStatusBar(); }},
        {tool::ViewColumns, true, true, true, nullptr, [](frmMain& w, int16_t) { w.CmdViewColumns(); }},
        {tool::ViewList, false, false, true, nullptr, [](frmMain&, int16_t) { CmdViewList(); }},
        {tool::View1Camera, false, false, true, showView, [](frmMain& w, int16_t s) { w.ShowView(0, s); }},
        {tool::View4Cameras, false, false, true, showView, [](frmMain& w, int16_t s) { w.ShowView(1, s); }},
        {tool::View9Cameras, false, false, true, showView, [](frmMain& w, int16_t s) { w.ShowView(2, s); }},
        {tool::View16Cameras, false, false, true, showView, [](frmMain& w, int16_t s) { w.ShowView(3, s); }},
        // The refresh clears BusyFlag and switches timer1 on again itself at its end.
        {tool::ViewRefresh, true, true, true, hasCameras, [](frmMain& w, int16_t) { w.RefreshAllCameras(); }},
        {tool::CameraAddCamera, true, true, true, nullptr, [](frmMain& w, int16_t s) { w.CmdCameraAddCamera(s); }},
        {tool::CameraDelete, true, true, true, selection, [](frmMain& w, int16_t s) { w.CmdCameraDelete(s); }},
        // The sheet's command switches timer1 off only when the sheet opens.
        {tool::CameraProperty, true, false, true, selection, [](frmMain& w, int16_t s) { w.CmdCameraPropertyTool(s); }},
        {tool::CameraEnable, true, false, true, canEnable, [](frmMain& w, int16_t s) { w.CmdCameraEnable(s); }},
        // The snapshot sets BusyFlag and switches timer1 off only when it asks for a picture.
        {tool::CameraCaptureFrameSingleFrame, false, false, true, selection,
         [](frmMain& w, int16_t s) { w.CmdSnapshot(s); }},
        // Start and stop write the tools from their outcome themselves.
        {tool::CameraCaptureVideoStart, true, false, false, selection,
         [](frmMain& w, int16_t s) { w.CmdStartRecording(s); }},
        {tool::CameraCaptureVideoStop, true, true, false, selection,
         [](frmMain& w, int16_t s) { w.CmdStopRecording(s); }},
        {tool::ToolsOptions, true, true, true, nullptr, [](frmMain& w, int16_t) { w.CmdToolsOptions(); }},
        {tool::HelpAbout, true, true, true, nullptr, [](frmMain&, int16_t) { CmdHelpAbout(); }},
        {tool::EnableMotion, true, false, true, selection, [](frmMain& w, int16_t s) { w.CmdEnableMotion(s); }},
        {tool::Trigger1OFF, true, false, true, selection, [](frmMain& w, int16_t s) { w.CmdTriggerOff(s, 1); }},
        {tool::Trigger2OFF, true, false, true, selection, [](frmMain& w, int16_t s) { w.CmdTriggerOff(s, 2); }},
    };
    return table;
}

void frmMain::tbr_ToolClick(const QString& id) {
    if (BusyFlag) {
        tbr->TakeBackClick(id);
        return;
    }
    ++m_commandDepth;
    try {
        SetEventLine(QString());
        RunCommand(id, static_cast<int16_t>(explorer->ListPane().SelectedRow()));
    } catch (const std::exception&) {
        // A failed command ends quietly.
    }
    --m_commandDepth;
    tbr->ForgetMarks();
    CloseIfRequested();
}

// A double-click on a row opens its sheet holding the window as the Properties tool does: what
// is clicked while the sheet and its commit run is dropped, and the tools are refreshed at the end.
void frmMain::explorer_ItemDblClick() {
    if (BusyFlag) return;
    static const Command openSheet{tool::CameraProperty, true, false, true,
                                   [](frmMain& w) { return w.CanOpenSheetOfRow(); },
                                   [](frmMain& w, int16_t s) { w.OpenSheetOfRow(s); }};
    ++m_commandDepth;
    try {
        RunHeld(openSheet, static_cast<int16_t>(explorer->ListPane().SelectedRow()));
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
    // "ID_Camera", "ID_CameraCaptureVideoPause" and "ID_HelpContents" change nothing; like an
    // unknown id they only refresh the tool states.
    if (it == table.end()) {
        UpdateToolStates();
        return;
    }
    RunHeld(*it, selected);
}

void frmMain::RunHeld(const Command& command, int16_t selected) {
    if (command.canRun && !command.canRun(*this)) return;
    const bool timerWasOn = timer1.isActive();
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
        command.run(*this, selected);
        finished = true;
    }
    if (command.refreshTools) UpdateToolStates();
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

// The views of 1, 4, 9 and 16 panes need a camera to show.
bool frmMain::CanShowView() {
    if (NumOfCamera >= 1) return true;
    forms::MsgBox(LangText("frmMain", "str_frmMain_Msg14"), forms::vbExclamation, "Tarnel", this);
    tbr->Tools(tool::ViewList).SetState(1);
    return false;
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
