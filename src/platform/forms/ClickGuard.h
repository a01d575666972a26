#pragma once
// Clicks given to a greyed control do nothing, also when the program was busy and reads them only
// after the control is usable again: the window system keeps input queued while the program
// waits, and without this filter a button greyed for a wait would take every click given meanwhile
// once it is enabled again. Every other input (keys, clicks elsewhere, the close box) is left to
// act in its order after the wait.
//
// The filter compares an input event's timestamp, in the window system's clock, with the moment
// its target was last enabled again: a mouse press or double-click given before that moment is
// dropped with its release, and so is a key that would activate a re-enabled button (Space on it,
// Return or Enter on a dialog's default button). A press the control took before it was greyed
// keeps its release.
#include <QtGlobal>
#include <functional>

namespace forms {

// Installs the filter on the application; once, after the QApplication is made.
void InstallClickGuard();

// The window system's clock in ms, as its input timestamps carry it. Unset, the clock is learnt
// from the input itself where the platform stamps input with a running clock; on platforms whose
// stamps are made up (offscreen) the filter drops nothing. Tests that hand in input with real
// stamps set the clock they use.
void SetWindowSystemClock(std::function<quint64()> clock);

// Counts the mouse presses and key presses the operator gave, so that a reaction to a click can
// tell a change the click made from one the program made before it.
quint64 InputSerial();

}  // namespace forms
