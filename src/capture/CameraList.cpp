#include "capture/CameraList.h"

#include "capture/ToolStates.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QScopeGuard>
#include <array>

namespace cameralist {

int16_t FindFreeControlSlot() {
    std::array<bool, kMaxCameras> used{};
    for (int i = 0; i < NumOfCamera; ++i) {
        const int32_t ctrl = val::CLng(CameraRecord[i].CtrlIndex());
        if (ctrl < 0 || ctrl >= kMaxCameras) RaiseError(errSubscript);
        used[ctrl] = true;
    }
    for (int ctrl = 0; ctrl < kMaxCameras; ++ctrl)
        if (!used[ctrl]) return static_cast<int16_t>(ctrl);
    return 0;
}

namespace {
// The run-time values of a slot belong to the camera in it, not to the slot number.
void moveRunTimeValues(int from, int to) {
    LastMotionStart[to] = LastMotionStart[from];
    Trigger1CycleStart[to] = Trigger1CycleStart[from];
    Trigger2CycleStart[to] = Trigger2CycleStart[from];
    Trigger1Armed[to] = Trigger1Armed[from];
    Trigger2Armed[to] = Trigger2Armed[from];
    RecordingRestart[to] = RecordingRestart[from];
    RecordingWarnings[to] = RecordingWarnings[from];
}

// A freed slot starts as at program start: a camera added later must not inherit a pending
// restart or an armed trigger output.
void resetRunTimeValues(int slot) {
    LastMotionStart[slot] = QDateTime();  // no motion recording yet
    Trigger1CycleStart[slot].clear();
    Trigger2CycleStart[slot].clear();
    Trigger1Armed[slot] = false;
    Trigger2Armed[slot] = false;
    RecordingRestart[slot] = false;
    RecordingWarnings[slot] = 0;
}
}  // namespace

std::vector<MovedCamera> RemoveCameraSlot(int row) {
    if (row < 0 || row >= NumOfCamera) RaiseError(errSubscript);
    std::vector<MovedCamera> moved;
    for (int i = row + 1; i < NumOfCamera; ++i) {
        for (int k = 0; k < kNumSettings; ++k) {
            CameraRecord[i - 1][k] = CameraRecord[i][k];
            CameraRecord[i][k] = val::Str(QString());
        }
        moveRunTimeValues(i, i - 1);
        // A control number that is no number leaves that camera without a control to renumber;
        // the others still move.
        int ctrl = -1;
        TryStep([&] { ctrl = CameraRecord[i - 1].ControlIndex(); });
        moved.push_back({i - 1, ctrl});
    }
    resetRunTimeValues(NumOfCamera - 1);
    --NumOfCamera;
    return moved;
}

QString DeviceClockText(int16_t sec, int16_t min, int16_t hour, int16_t day, int16_t month, int16_t year) {
    return QString("%1-%2-%3  %4:%5:%6").arg(year).arg(month).arg(day).arg(hour).arg(min).arg(sec);
}

Reach ProbeReach(camera::CameraControl& c) {
    if (c.ProbeHost() != -1) return Reach::Silent;
    if (c.LoginMode() == 0) return Reach::Answers;
    forms::SetHourglass(true);
    const auto pointer = qScopeGuard([] { forms::SetHourglass(false); });
    return c.LoginAccepted() == -1 ? Reach::LoginAccepted : Reach::LoginRefused;
}

bool EnableNeedsReach(int before, bool enable) { return enable && before != CamEnabled; }

std::optional<EnableOutcome> EnableTransition(int before, bool enable, Reach reach) {
    using namespace toolstates;
    if (before == CamBroken) return std::nullopt;
    if (!enable) return EnableOutcome{CamDisabled, IconDisabled, false, "str_CamStatus_Disable"};
    const EnableOutcome connected{CamEnabled, IconEnabled, true, nullptr};
    if (before == CamEnabled) return connected;
    if (reach == Reach::Answers || reach == Reach::LoginAccepted) return connected;
    return EnableOutcome{CamBroken, IconBroken, false, "str_CamStatus_Broken"};
}

int32_t MotionToolMode(int32_t recordingActionMode, int32_t useMotionDetect, int32_t motionDetectMode) {
    if (recordingActionMode != 2) return 0;
    return useMotionDetect == 1 ? motionDetectMode : (motionDetectMode & 4);
}

}  // namespace cameralist
