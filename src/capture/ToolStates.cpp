#include "capture/ToolStates.h"

#include "capture/ToolIds.h"
#include "platform/camera/CameraStates.h"
#include "settings/CameraRecord.h"

namespace toolstates {
namespace {
constexpr ToolWrite E(const char* id, bool on) { return {ToolWrite::Enabled, id, on ? 1 : 0}; }
constexpr ToolWrite S(const char* id, int state) { return {ToolWrite::State, id, state}; }
constexpr ToolWrite V(const char* id, bool shown) { return {ToolWrite::Visible, id, shown ? 1 : 0}; }
constexpr ToolWrite I(RowIcon icon) { return {ToolWrite::Icon, nullptr, icon}; }

using namespace tool;

ToolWrites operator+(ToolWrites a, const ToolWrites& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The regular refresh.
const ToolWrites kNoSelection{
    E(CameraEnable, false), S(CameraEnable, 0), E(CameraDelete, false), E(CameraProperty, false),
    E(CameraCaptureFrameSingleFrame, false), E(CameraCaptureVideoPause, false), E(CameraCaptureVideoStart, false),
    E(CameraCaptureVideoStop, false), E(EnableMotion, false),
};
// A camera that is not enabled (broken, disabled or any other value): the property sheet only
// for one that is not broken.
ToolWrites notEnabled(bool broken) {
    return {I(broken ? IconBroken : IconDisabled), E(CameraProperty, !broken), E(CameraDelete, true),
            S(CameraEnable, 0), E(CameraCaptureFrameSingleFrame, false), E(CameraCaptureVideoPause, false),
            E(CameraCaptureVideoStart, false), E(CameraCaptureVideoStop, false), E(EnableMotion, false)};
}
// Written first for every enabled camera; the case's own rows follow and may replace them.
ToolWrites enabledCommon(const SelectedCamera& c) {
    return {E(CameraCaptureFrameSingleFrame, true), E(CameraCaptureVideoPause, true), S(CameraEnable, 1),
            E(EnableMotion, c.motionRecording),     S(EnableMotion, c.motionDetectOn ? 1 : 0),
            E(Trigger1OFF, c.trigger1On),           E(Trigger2OFF, c.trigger2On)};
}
const ToolWrites kRecording{
    I(IconRecording), E(CameraDelete, false), E(CameraProperty, false), E(CameraEnable, false),
    E(CameraCaptureVideoStart, false), E(CameraCaptureVideoStop, true),
};
const ToolWrites kNotConnected{
    I(IconDisabled), E(CameraDelete, true), E(CameraProperty, true), S(CameraEnable, 0),
    E(CameraCaptureVideoPause, false), E(CameraCaptureVideoStart, false), E(CameraCaptureVideoStop, false),
    E(EnableMotion, false),
};
const ToolWrites kConnected{
    I(IconEnabled), E(CameraDelete, true), E(CameraProperty, true), E(CameraEnable, true),
    E(CameraCaptureVideoStart, true), E(CameraCaptureVideoStop, false),
};

// Selecting a row, and (without the icons) a later activation: by CtrlEnable.
const ToolWrites kSelectBroken{
    E(CameraEnable, false), E(CameraCaptureFrameSingleFrame, false), E(CameraCaptureVideoStart, false),
    E(CameraCaptureVideoStop, false), E(CameraCaptureVideoPause, false), E(CameraDelete, true),
    E(CameraProperty, false), E(EnableMotion, false),
};
const ToolWrites kSelectRecording{
    E(CameraCaptureVideoStart, false), E(CameraCaptureVideoStop, true), E(CameraDelete, false),
    E(CameraProperty, false),
};
const ToolWrites kSelectIdle{
    E(CameraDelete, true), E(CameraProperty, true), E(CameraCaptureVideoStart, true), E(CameraCaptureVideoStop, false),
};
const ToolWrites kSelectDisabled{
    E(EnableMotion, false), E(CameraDelete, true), E(CameraProperty, true), E(CameraEnable, true),
    E(CameraCaptureFrameSingleFrame, false), E(CameraCaptureVideoStart, false), E(CameraCaptureVideoPause, false),
};

// Written first for an enabled camera when a row is selected or the window activated.
ToolWrites selectEnabled(const SelectedCamera& c) {
    return {E(CameraEnable, true), E(CameraCaptureFrameSingleFrame, true), E(EnableMotion, c.motionRecording)};
}

ToolWrites withoutIcons(ToolWrites rows) {
    std::erase_if(rows, [](const ToolWrite& w) { return w.what == ToolWrite::Icon; });
    return rows;
}
}  // namespace

ToolWrites UpdateToolStates(const std::optional<SelectedCamera>& selected, bool firstActivatePending) {
    if (!selected) return kNoSelection;
    ToolWrites rows;
    if (selected->ctrlEnable != CamEnabled) rows = notEnabled(selected->ctrlEnable == CamBroken);
    else if (selected->recordActive) rows = enabledCommon(*selected) + kRecording;
    else if (selected->viewState == camera::NotConnected) rows = enabledCommon(*selected) + kNotConnected;
    else rows = enabledCommon(*selected) + kConnected;
    // During start-up the icons the explorer's build gave stay.
    return firstActivatePending ? withoutIcons(rows) : rows;
}

ToolWrites SelectionChanged(const SelectedCamera& c) {
    switch (c.ctrlEnable) {
    case CamBroken: return ToolWrites{I(IconBroken)} + kSelectBroken;
    case CamEnabled:
        if (c.recordActive) return selectEnabled(c) + ToolWrites{I(IconRecording)} + kSelectRecording;
        return selectEnabled(c) + ToolWrites{I(IconEnabled)} + kSelectIdle;
    case CamDisabled: return ToolWrites{I(IconDisabled)} + kSelectDisabled;
    default: return {};
    }
}

ToolWrites LaterActivation(const SelectedCamera& c) {
    const ToolWrites triggers{V(Trigger1OFF, !c.noTriggerOutputs), V(Trigger2OFF, !c.noTriggerOutputs)};
    switch (c.ctrlEnable) {
    case CamBroken: return triggers + kSelectBroken;
    case CamEnabled:
        return triggers + selectEnabled(c) + ToolWrites{E(Trigger1OFF, c.trigger1On), E(Trigger2OFF, c.trigger2On)} +
               (c.recordActive ? kSelectRecording : kSelectIdle);
    case CamDisabled: return triggers + kSelectDisabled;
    default: return triggers;
    }
}

const std::vector<StartTool>& StartTools() {
    static const std::vector<StartTool> tools{
        {CameraAddCamera, true},
        {ViewList, true},
        {ViewRefresh, true},
        {FileNew, true},
        {FileOpen, true},
        {FileSave, true},
        {ToolsOptions, true},
        {CameraEnable, false},
        {CameraDelete, false},
        {CameraProperty, false},
        {CameraCaptureFrameSingleFrame, false},
        {CameraCaptureVideoPause, false},
        {CameraCaptureVideoStart, false},
        {CameraCaptureVideoStop, false},
        {View1Camera, true},
        {View4Cameras, true},
        {View9Cameras, true},
        {View16Cameras, true},
        {EnableMotion, false},
        {Trigger1OFF, false},
        {Trigger2OFF, false},
    };
    return tools;
}

ToolWrites ViewCameraTools(const SelectedCamera& c) {
    ToolWrites writes{S(EnableMotion, c.motionDetectOn ? 1 : 0)};
    if (c.ctrlEnable == CamBroken || c.ctrlEnable == CamDisabled) {
        const bool disabled = c.ctrlEnable == CamDisabled;
        return writes + ToolWrites{S(CameraEnable, 0),
                                   E(CameraEnable, disabled),
                                   E(CameraCaptureFrameSingleFrame, false),
                                   E(CameraCaptureVideoStart, false),
                                   E(CameraCaptureVideoPause, false),
                                   E(CameraCaptureVideoStop, false),
                                   S(Mirror, 0),
                                   E(Mirror, false),
                                   E(CW, false),
                                   E(CCW, false),
                                   E(EnableMotion, false)};
    }
    if (c.ctrlEnable != CamEnabled) return writes;
    const bool rec = c.recordActive;
    return writes + ToolWrites{S(CameraEnable, 1),
                               E(CameraCaptureFrameSingleFrame, true),
                               E(CameraCaptureVideoPause, true),
                               E(EnableMotion, c.motionRecording),
                               E(Trigger1OFF, c.trigger1On),
                               E(Trigger2OFF, c.trigger2On),
                               E(CameraCaptureVideoStart, !rec),
                               E(CameraCaptureVideoStop, rec),
                               E(CameraEnable, !rec),
                               S(Mirror, c.mirrorOn ? 1 : 0),
                               E(Mirror, true),
                               E(CW, !rec),
                               E(CCW, !rec)};
}

}  // namespace toolstates
