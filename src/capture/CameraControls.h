#pragma once
// The view window's 16 camera controls as the rest of the program reaches them: by control
// index, or by the record slot whose camera uses one. The view window lends them through its
// hook (WindowHooks::control); the first access loads it.
namespace camera {
class CameraControl;
}

// The control 0..15; an index outside 0..15 raises Subscript out of range (9), no view window
// to load Object variable not set (91).
camera::CameraControl& cam(int index);
// The control of a record slot's camera, looked up anew at each use (events that run inside a
// step, such as a message box, may take the view window down). A slot outside 0..15 or a
// CtrlIndex outside 0..15 raises Subscript out of range (9).
camera::CameraControl& CameraControlOf(int slot);
// The control (and button) index of a record slot's camera: -1 when the record's CtrlIndex lies
// outside 0..15 or is no number (only an edited profile holds one), so there is no control.
int CtrlIndexOfSlot(int slot);
// The view window is loaded, and loaded and shown (the recording reports then go to it).
bool ViewWindowLoaded();
bool ViewWindowShown();
