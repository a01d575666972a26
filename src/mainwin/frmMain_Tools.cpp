// The camera tools follow the camera selected in the explorer.
#include "mainwin/frmMain.h"

#include "platform/camera/CameraControl.h"
#include "platform/widgets/Explorer.h"
#include "settings/modGlobal.h"
#include "util/modValue.h"
#include "view/frmCam.h"

namespace {
const char* const Enable = "ID_CameraEnable";
const char* const Del = "ID_CameraDelete";
const char* const Prop = "ID_CameraProperty";
const char* const Snap = "ID_CameraCaptureFrameSingleFrame";
const char* const Start = "ID_CameraCaptureVideoStart";
const char* const Pause = "ID_CameraCaptureVideoPause";
const char* const Stop = "ID_CameraCaptureVideoStop";
const char* const Motion = "ID_EnableMotion";
}  // namespace

void frmMain::UpdateToolStates() {
    try {
        const int row = explorer->ListPane().SelectedRow();
        auto icon = [&](int x) {
            if (!m_bFirstActivate) SetRowIcon(row, x);
        };
        if (row < 0) {
            SetToolEnabled(Enable, false);
            SetToolState(Enable, 0);
            for (const char* id : {Del, Prop, Snap, Pause, Start, Stop, Motion}) SetToolEnabled(id, false);
            return;
        }
        if (row > 15) return;
        auto& rec = CameraRecord[row];
        const int enable = val::CInt(rec[cs::CtrlEnable]);
        if (enable != 1) {
            icon(enable == 2 ? 2 : 0);
            SetToolEnabled(Prop, enable != 2);
            SetToolEnabled(Del, true);
            SetToolState(Enable, 0);
            for (const char* id : {Snap, Pause, Start, Stop, Motion}) SetToolEnabled(id, false);
            return;
        }
        camera::CameraControl& c = cam(val::CInt(rec[cs::CtrlIndex]));
        SetToolEnabled(Snap, true);
        SetToolEnabled(Pause, true);
        SetToolState(Enable, 1);
        SetToolEnabled(Motion, val::CLng(rec[cs::RecordingActionMode]) == 2);
        SetToolState(Motion, val::CLng(rec[cs::UseMotionDetect]) == 1 ? 1 : 0);
        SetToolEnabled("ID_Trigger1OFF", c.TriggerOutput1() != 0);
        SetToolEnabled("ID_Trigger2OFF", c.TriggerOutput2() != 0);
        if (c.RecordActive()) {
            icon(3);
            SetToolEnabled(Del, false);
            SetToolEnabled(Prop, false);
            SetToolEnabled(Enable, false);
            SetToolEnabled(Start, false);
            SetToolEnabled(Stop, true);
        } else if (c.ViewState() == 0) {
            icon(0);
            SetToolEnabled(Del, true);
            SetToolEnabled(Prop, true);
            SetToolState(Enable, 0);
            SetToolEnabled(Pause, false);
            SetToolEnabled(Start, false);
            SetToolEnabled(Stop, false);
            SetToolEnabled(Motion, false);
        } else {
            icon(1);
            SetToolEnabled(Del, true);
            SetToolEnabled(Prop, true);
            SetToolEnabled(Enable, true);
            SetToolEnabled(Start, true);
            SetToolEnabled(Stop, false);
        }
    } catch (const std::exception&) {
        // The tools keep what was written so far.
    }
}

void frmMain::explorer_SelectionChanged() {
    if (BusyFlag) return;
    try {
        const int row = explorer->ListPane().SelectedRow();
        if (row < 0) return;
        auto& rec = CameraRecord.at(row);
        const int enable = val::CInt(rec[cs::CtrlEnable]);
        if (enable == 2) {
            SetRowIcon(row, 2);
            for (const char* id : {Enable, Snap, Start, Stop, Pause}) SetToolEnabled(id, false);
            SetToolEnabled(Del, true);
            SetToolEnabled(Prop, false);
            SetToolEnabled(Motion, false);
        } else if (enable == 1) {
            SetToolEnabled(Enable, true);
            SetToolEnabled(Snap, true);
            SetToolEnabled(Motion, val::CLng(rec[cs::RecordingActionMode]) == 2);
            if (cam(val::CInt(rec[cs::CtrlIndex])).RecordActive()) {
                SetRowIcon(row, 3);
                SetToolEnabled(Start, false);
                SetToolEnabled(Stop, true);
                SetToolEnabled(Del, false);
                SetToolEnabled(Prop, false);
            } else {
                SetRowIcon(row, 1);
                SetToolEnabled(Del, true);
                SetToolEnabled(Prop, true);
                SetToolEnabled(Start, true);
                SetToolEnabled(Stop, false);
            }
        } else if (enable == 0) {
            SetRowIcon(row, 0);
            SetToolEnabled(Motion, false);
            SetToolEnabled(Del, true);
            SetToolEnabled(Prop, true);
            SetToolEnabled(Enable, true);
            SetToolEnabled(Snap, false);
            SetToolEnabled(Start, false);
            SetToolEnabled(Pause, false);
        }
    } catch (const std::exception&) {
    }
}
