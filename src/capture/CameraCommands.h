#pragma once
// The camera commands on one slot, the same from the main window's tools and the view window's:
// each does the record, the row's icon and status text, marks the profile changed and sets the
// camera's control; the window that ran it sets its own tools from the outcome. The property
// sheet's reader, which disables a broken camera, runs the same commands.
#include "capture/CameraList.h"

#include <optional>

namespace camcmd {

// Enables (enable true) or disables the slot's camera, the enable tool's state after the click.
// A camera being enabled is given its log-in and, when it was not enabled, asked whether it
// answers (its row shows it disabled meanwhile); a recording still running when it is disabled is
// closed first, so its file ends properly. None for a broken camera, which stays as it is.
std::optional<cameralist::EnableOutcome> EnableCamera(int slot, bool enable);

// Which motion mode the motion tool gives a camera's control.
enum class MotionRule {
    ByRecordingMode,  // only while it records on motion (cameralist::MotionToolMode)
    Always,           // its detection mode, only the value 4 of it while detection is off
};
// Motion detection on or off for the slot's camera (UseMotionDetect), and the control's motion
// mode by the rule.
void EnableMotionDetection(int slot, bool on, MotionRule rule);

// Trigger output n (1 or 2) of the slot switched off; the motion timer switches an output on
// again only while its armed flag is set.
void TriggerOff(int slot, int n);

}  // namespace camcmd
