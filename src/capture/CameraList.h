#pragma once
// The camera list's rules that need no window: which control a new camera gets, how the records
// move when a camera leaves the list, and what enabling or disabling a camera leads to.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace camera { class CameraControl; }
struct CameraRecordData;

namespace cameralist {

// The lowest control slot (0..15) that no camera of the list uses; 0 when all are taken. A
// camera whose CtrlIndex is no number from 0 to 15 raises Subscript out of range (9).
int16_t FindFreeControlSlot();

// A camera that moved down one slot, and the control it keeps.
struct MovedCamera {
    int slot;       // its new slot
    int ctrlIndex;  // its control, which now has to notify with the new slot
};

// Takes the camera of slot row out of the list: every later camera moves down one slot with its
// record and its run-time values (motion start, trigger cycles, pending restart, warnings shown),
// and the slot freed at the end keeps empty strings (the last camera's own record is left as it
// was). The freed slot's run-time values start afresh. Gives the cameras that moved.
std::vector<MovedCamera> RemoveCameraSlot(int row);

// The clock text stored for a camera: "y-m-d  h:m:s", plain numbers without leading zeros.
QString DeviceClockText(int16_t sec, int16_t min, int16_t hour, int16_t day, int16_t month, int16_t year);

// How a camera meets the enable command when it was not enabled before.
enum class Reach {
    Answers,        // answers and asks for no log-in
    LoginAccepted,  // answers and took its stored log-in
    LoginRefused,   // answers and refused it
    Silent,         // does not answer
};

// The outcome of the enable command for one camera.
struct EnableOutcome {
    int16_t ctrlEnable;
    int icon;
    bool connect;           // connect the control (and offer the snapshot tool)
    const char* statusKey;  // section "General"; null: the data state (data coming in or not)
};

// Asks a camera that is being enabled how it meets it: whether it answers, and whether it took
// the log-in it was given (the pointer shows the hourglass while that is asked).
Reach ProbeReach(camera::CameraControl& c);

// Whether the enable command has to ask the camera before it knows the outcome.
bool EnableNeedsReach(int before, bool enable);
// The enable command's transition; none for a broken camera, which the command leaves alone.
// reach is looked at only where EnableNeedsReach says so.
std::optional<EnableOutcome> EnableTransition(int before, bool enable, Reach reach);

// The motion mode the motion tool gives a camera: its detection mode while it records on motion
// (only the value 4 of it while detection is off), else none.
int32_t MotionToolMode(int32_t recordingActionMode, int32_t useMotionDetect, int32_t motionDetectMode);

}  // namespace cameralist
