#pragma once
// The tool-state rules of the main window as tables: for each case the selected camera is in,
// which tools get which value, in the order they are written. The window reads the camera into
// a SelectedCamera, asks for the rows of its case and applies them with one routine; a tool
// the table leaves out keeps its value.
#include <optional>
#include <vector>

#include "settings/CameraRecord.h"

namespace toolstates {

// The icon of a camera's explorer row.
enum RowIcon : int {
    IconDisabled = 0,
    IconEnabled = 1,
    IconBroken = 2,
    IconRecording = 3,
};

// One write: a tool's Enabled (1/0), check-mark State or Visible (1/0), or the selected row's
// icon (id is null then).
struct ToolWrite {
    enum What { Enabled, State, Visible, Icon } what;
    const char* id;
    int value;
    bool operator==(const ToolWrite&) const = default;
};
using ToolWrites = std::vector<ToolWrite>;

// What the rules look at of the selected camera: its record, and of its control only what is
// read while the camera is enabled (or at a later activation, always; the capability string
// only then).
struct SelectedCamera {
    int ctrlEnable = 0;
    bool motionRecording = false;   // RecordingActionMode 2
    bool motionDetectOn = false;    // UseMotionDetect 1
    bool recordActive = false;
    int viewState = 0;
    bool trigger1On = false;
    bool trigger2On = false;
    bool noTriggerOutputs = false;  // the capability string says the camera has none
    bool mirrorOn = false;          // the control shows the picture mirrored
};

// The regular refresh (timer, after a command, at an activation). Without a selected camera
// every camera tool is greyed; the icon rows are left out while the first activation is due.
ToolWrites UpdateToolStates(const std::optional<SelectedCamera>& selected, bool firstActivatePending);
// Selecting a row: a subset at once, the icon whatever the start-up state.
ToolWrites SelectionChanged(const SelectedCamera& selected);
// A later activation: the trigger tools' visibility, then the tools by CtrlEnable.
ToolWrites LaterActivation(const SelectedCamera& selected);

// The view window's camera tools for the camera selected by its button: the motion tool's tick,
// then the tools by CtrlEnable (a value other than 0, 1 or 2 changes no more tools). The trigger
// tools are left alone for a camera that is not enabled.
ToolWrites ViewCameraTools(const SelectedCamera& selected);

// A later activation's icon for a camera row: from CtrlEnable (an enabled camera's by whether
// it records, asked only then); -1 leaves the row's icon alone.
template <class RecordActive>
int ActivationIcon(int ctrlEnable, RecordActive recordActive) {
    switch (ctrlEnable) {
    case CamBroken: return IconBroken;
    case CamEnabled: return recordActive() ? IconRecording : IconEnabled;
    case CamDisabled: return IconDisabled;
    default: return -1;
    }
}

// The tools the load greys, in order, and whether the first activation enables each.
struct StartTool {
    const char* id;
    bool enabledAtFirstActivation;
};
const std::vector<StartTool>& StartTools();

}  // namespace toolstates
