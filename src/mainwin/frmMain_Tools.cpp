// The camera tools follow the camera selected in the explorer.
#include "mainwin/frmMain.h"

#include "capture/ToolStates.h"
#include "platform/camera/CameraControl.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/modGlobal.h"
#include "util/modValue.h"
#include "view/frmCam.h"

#include <QAction>
#include <QActionGroup>

using toolstates::SelectedCamera;
using toolstates::ToolWrite;

// The selected camera as the tool rules see it. Its control is read only where the rules need
// it: for an enabled camera, and at an activation (which alone looks at the capability string).
SelectedCamera frmMain::ReadSelectedCamera(int row, bool forActivation) {
    const auto& rec = CameraRecord.at(row);
    SelectedCamera s;
    s.ctrlEnable = rec.EnableState();
    s.motionRecording = rec.RecordingMode() == 2;
    s.motionDetectOn = rec.MotionDetectOn();
    if (!forActivation && s.ctrlEnable != CamEnabled) return s;
    const camera::CameraControl& c = CameraControlOf(row);
    s.recordActive = c.RecordActive();
    s.viewState = c.ViewState();
    s.trigger1On = c.TriggerOutput1() != 0;
    s.trigger2On = c.TriggerOutput2() != 0;
    if (forActivation) s.noTriggerOutputs = c.Protocol().mid(9, 1) == "1";
    return s;
}

// Writes the rows in order; a failing write stops there, the tools written so far keep their
// new values.
void frmMain::ApplyToolWrites(const toolstates::ToolWrites& writes, int row) {
    for (const ToolWrite& w : writes) {
        switch (w.what) {
        case ToolWrite::Enabled: SetToolEnabled(w.id, w.value != 0); break;
        case ToolWrite::State: SetToolState(w.id, w.value); break;
        case ToolWrite::Visible: tbr->Tools(w.id).SetVisible(w.value != 0); break;
        case ToolWrite::Icon: SetRowIcon(row, w.value); break;
        }
    }
}

void frmMain::UpdateToolStates() {
    try {
        const int row = explorer->ListPane().SelectedRow();
        if (row > 15) return;
        std::optional<SelectedCamera> selected;
        if (row >= 0) selected = ReadSelectedCamera(row, false);
        ApplyToolWrites(toolstates::UpdateToolStates(selected, m_bFirstActivate), row);
    } catch (const std::exception&) {
        // The tools keep what was written so far.
    }
}

void frmMain::explorer_SelectionChanged() {
    if (BusyFlag) return;
    try {
        const int row = explorer->ListPane().SelectedRow();
        if (row < 0) return;
        ApplyToolWrites(toolstates::SelectionChanged(ReadSelectedCamera(row, false)), row);
    } catch (const std::exception&) {
    }
}

