#include "capture/CameraControls.h"

#include "capture/WindowHooks.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

WindowHooks& CaptureHooks() {
    static WindowHooks hooks;
    return hooks;
}

int CtrlIndexOfSlot(int slot) {
    try {
        const int32_t index = val::CLng(CameraRecordAt(slot).CtrlIndex());
        return index >= 0 && index <= 15 ? index : -1;
    } catch (const RuntimeError&) {
        return -1;  // not a number, or no such slot
    }
}

camera::CameraControl& cam(int index) {
    if (index < 0 || index > 15) RaiseError(errSubscript);
    if (!CaptureHooks().control) RaiseError(errObjectVariable);
    return CaptureHooks().control(index);
}

camera::CameraControl& CameraControlOf(int slot) { return cam(CameraRecordAt(slot).ControlIndex()); }

bool ViewWindowLoaded() { return CaptureHooks().viewLoaded && CaptureHooks().viewLoaded(); }

bool ViewWindowShown() { return CaptureHooks().viewShown && CaptureHooks().viewShown(); }
