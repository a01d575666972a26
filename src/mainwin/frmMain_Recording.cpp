// Recording by hand from the main window's tools, and the main window's recording reports.
#include "mainwin/frmMain.h"

#include "capture/ToolIds.h"
#include "capture/ToolStates.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/CameraSetup.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QScopeGuard>

StartResult frmMain::CmdCameraCaptureVideoStart(int16_t ClickIndex, int32_t lStartMode) {
    const StartResult result = StartCameraRecording(ClickIndex, lStartMode, true);
    // Set on every start, also when the camera already recorded: a result left over from an
    // earlier start would tell the caller something about another camera.
    m_Succeed = result == StartResult::Started || result == StartResult::AlreadyRecording;
    return result;
}

void frmMain::StopVideoCapture(int16_t slot) { StopCameraRecording(slot, true, true); }

// The selected camera is one of the list and enabled.
bool frmMain::SelectedCameraEnabled() {
    const int row = explorer->ListPane().SelectedRow();
    return row >= 0 && row < NumOfCamera && CameraRecord[row].EnableState() == CamEnabled;
}

// The tools of a camera that records by hand, or no longer does: it can be neither enabled,
// deleted nor opened in the sheet while it records.
void frmMain::SetRecordingTools(bool recording) {
    SetToolEnabled(tool::CameraEnable, !recording);
    SetToolEnabled(tool::CameraDelete, !recording);
    SetToolEnabled(tool::CameraProperty, !recording);
    SetToolEnabled(tool::CameraCaptureVideoStart, !recording);
    SetToolEnabled(tool::CameraCaptureVideoStop, recording);
}

// Only an enabled camera records by hand. A start that waits for the camera's connection
// reports its own outcome later; one that failed says so at once. The pointer is given back
// however the command ends.
void frmMain::CmdStartRecording(int16_t selected) {
    forms::SetHourglass(true);
    const auto pointer = qScopeGuard([] { forms::SetHourglass(false); });
    CameraRecordData& rec = CameraRecordAt(selected);
    PointControlAt(*camTemp, rec.Address());
    if (!SelectedCameraEnabled()) return;
    const StartResult result = CmdCameraCaptureVideoStart(selected, 0);
    forms::Sleep(100);
    if (m_Succeed) {
        timer1.stop();
        SetRecordingTools(true);
        rec.SetStartMode(0);
        forms::SetHourglass(false);
        timer1.start();
        return;
    }
    forms::SetHourglass(false);
    if (result != StartResult::WaitingForConnection)
        forms::MsgBox(LangText("General", "str_Msg2"), forms::vbExclamation, "Tarnel", this);
}

void frmMain::CmdStopRecording(int16_t selected) {
    forms::SetHourglass(true);
    const auto pointer = qScopeGuard([] { forms::SetHourglass(false); });
    CameraRecordData& rec = CameraRecordAt(selected);
    PointControlAt(*camTemp, rec.Address());
    if (!SelectedCameraEnabled()) return;
    StopVideoCapture(selected);
    forms::Sleep(100);
    SetRecordingTools(false);
    rec.SetStartMode(0);
}

// A timer's pass may show message boxes, which run the event loop: a close asked for meanwhile
// waits for the pass's end, as it waits for a command's, since the pass still uses the cameras
// and the view window that the close takes down.
void frmMain::RunTimerPass(void (*pass)()) {
    ++m_commandDepth;
    TryStep(pass);
    --m_commandDepth;
    CloseIfRequested();
}

void frmMain::HandleStopRecording(int iIndex) {
    int selected = -1;
    TryStep([&] { selected = explorer->ListPane().SelectedRow(); });
    TryStep([&] { SetRowIcon(iIndex, toolstates::IconEnabled); });
    if (iIndex == selected && selected >= 0 && selected <= 15) {
        TryStep([&] { SetToolEnabled(tool::CameraCaptureVideoStart, true); });
        TryStep([&] { SetToolEnabled(tool::CameraCaptureVideoStop, false); });
    }
    TellRecordingStopped(iIndex, this);
}

void frmMain::HandleOpenAviFileFail(int iIndex) {
    const QString address = CameraRecord.at(static_cast<size_t>(iIndex)).Address();
    SetEventLine(EventTimeText() + "  " + LangText("frmMain", "str_frmMain_Msg24") + "  " + address + "  " +
                 LangText("frmMain", "str_frmMain_Msg28"));
}
