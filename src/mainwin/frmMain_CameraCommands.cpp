// The Camera menu's commands on the camera selected in the explorer (the menu is also the
// explorer's pop-up): add, delete, property sheet, enable, snapshot, motion and trigger outputs.
// Recording by hand is in frmMain_Recording.cpp.
#include "mainwin/frmMain.h"

#include "capture/CameraCommands.h"
#include "capture/CameraControls.h"
#include "capture/Snapshot.h"
#include "capture/ToolIds.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/modGlobal.h"
#include "util/modValue.h"

#include <optional>

// A camera is selected: otherwise a camera command does nothing at all.
bool frmMain::SelectionGuard() { return explorer->ListPane().SelectedRow() >= 0 && NumOfCamera >= 1; }

// A broken or recording camera ignores the enable tool.
bool frmMain::CanEnableSelected() {
    if (!SelectionGuard()) return false;
    const int row = explorer->ListPane().SelectedRow();
    return CameraRecordAt(row).EnableState() != CamBroken && CameraControlOf(row).ViewState() != camera::Recording;
}

void frmMain::CmdCameraAddCamera(int16_t selected) {
    AddCamera();
    timer1.start();
    SetToolEnabled(tool::CameraDelete, selected >= 0);
}

void frmMain::CmdCameraDelete(int16_t selected) {
    const auto count = static_cast<int16_t>(explorer->ListPane().SelectedCount());
    if (forms::MsgBox(LangText("frmMain", "str_frmMain_Msg5"), forms::vbQuestion | forms::vbYesNo, "Tarnel", this) ==
        forms::vbYes)
        DeleteCamera(selected, count);
    timer1.start();
    SetToolEnabled(tool::CameraDelete, true);
}

// A recording or broken camera gets no sheet and no message.
void frmMain::CmdCameraPropertyTool(int16_t selected) {
    const auto count = static_cast<int16_t>(explorer->ListPane().SelectedCount());
    if (CameraControlOf(selected).ViewState() == camera::Recording) return;
    if (CameraRecordAt(selected).EnableState() == CamBroken) return;
    timer1.stop();
    Factory = false;
    CmdCameraProperty();
    if (Factory) DeleteCamera(selected, count);
    timer1.start();
}

// The tool is a toggle: its state after the click is what the operator asks for.
void frmMain::CmdCameraEnable(int16_t selected) {
    if (explorer->ListPane().SelectedCount() == 0) return;
    const bool enable = tbr->Tools(tool::CameraEnable).State() == 1;
    const std::optional<cameralist::EnableOutcome> outcome = camcmd::EnableCamera(selected, enable);
    if (!outcome) return;
    if (outcome->connect) SetToolEnabled(tool::CameraCaptureFrameSingleFrame, true);
    else if (!enable) SetToolEnabled(tool::CameraCaptureFrameSingleFrame, false);
}

// Only while the enable tool is checked; the picture is reported later by its notification.
void frmMain::CmdSnapshot(int16_t selected) {
    if (tbr->Tools(tool::CameraEnable).State() != 1) return;
    timer1.stop();
    BusyFlag = true;
    PrepareSnapshot(selected);
    BusyFlag = false;
    timer1.start();
}

void frmMain::CmdEnableMotion(int16_t selected) {
    camcmd::EnableMotionDetection(selected, tbr->Tools(tool::EnableMotion).State() == 1,
                                  camcmd::MotionRule::ByRecordingMode);
}

void frmMain::CmdTriggerOff(int16_t selected, int output) { camcmd::TriggerOff(selected, output); }
