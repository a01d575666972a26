#include "capture/CameraCommands.h"

#include "capture/CameraControls.h"
#include "capture/Recording.h"
#include "capture/ToolStates.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "settings/modGlobal.h"
#include "util/modValue.h"

namespace camcmd {

namespace {
void setStatus(int slot, const char* key) { CallHook(CaptureHooks().setStatusCell, slot, LangText("General", key)); }
}  // namespace

std::optional<cameralist::EnableOutcome> EnableCamera(int slot, bool enable) {
    using namespace cameralist;
    CameraRecordData& rec = CameraRecordAt(slot);
    const int before = rec.EnableState();
    if (before == CamBroken) return std::nullopt;
    camera::CameraControl& c = CameraControlOf(slot);
    if (enable) {
        // Whether data comes in is read before the connect.
        setStatus(slot, c.DataActivity() == 0 ? "str_CamStatus_NoData" : "str_CamStatus_Enable");
        c.SetAccessUser(rec.User());
        c.SetAccessCredential(rec.UserPassword());
    } else if (c.RecordActive() || c.ViewState() == camera::Recording) {
        // A recording running (a schedule or motion start since the camera was selected) is
        // closed first, so its file ends properly.
        StopCameraRecording(slot, true, false);
    }
    Reach reach = Reach::Answers;
    if (EnableNeedsReach(before, enable)) {
        CallHook(CaptureHooks().setRowIcon, slot, toolstates::IconDisabled);
        reach = ProbeReach(c);
    }
    const std::optional<EnableOutcome> outcome = EnableTransition(before, enable, reach);
    if (!outcome) return outcome;
    rec.SetEnableState(outcome->ctrlEnable);
    // The profile keeps whether a camera is enabled.
    if (outcome->ctrlEnable != before) CallHook(CaptureHooks().profileChanged);
    SetCameraIcon(slot, outcome->icon);
    if (outcome->statusKey) setStatus(slot, outcome->statusKey);
    if (outcome->connect) c.Connect();
    else if (!enable) c.Disconnect();
    return outcome;
}

void EnableMotionDetection(int slot, bool on, MotionRule rule) {
    CameraRecordData& rec = CameraRecordAt(slot);
    const int32_t use = on ? 1 : 0;
    const QVariant before = rec.UseMotionDetect();
    rec.UseMotionDetect() = val::Lng(use);
    // The profile keeps whether motion detection is on.
    if (!val::IsNumeric(before) || val::CLng(before) != use) CallHook(CaptureHooks().profileChanged);
    const int32_t detectMode = rec.MotionMode();
    const int32_t mode = rule == MotionRule::Always
                             ? (on ? detectMode : (detectMode & 4))
                             : cameralist::MotionToolMode(rec.RecordingMode(), use, detectMode);
    CameraControlOf(slot).SetMotionMode(mode);
}

void TriggerOff(int slot, int n) {
    const TriggerOutput output = TriggerOutputOf(slot, n);
    output.Write(CameraControlOf(slot), 0);
    output.armed = false;
}

}  // namespace camcmd
