#pragma once
// A control ignores the input given while it was greyed, as the operator saw it, and nothing else.
// The window system keeps input queued while the program waits, and without this filter a button
// greyed for a wait would take every click given meanwhile once it is enabled again. Every other
// input (keys, clicks elsewhere, the close box) is left to act in its order after the wait.
//
// When a control was greyed or enabled again is dated the way the operator sees it: a change made
// while an input is handled, with no wait run since that handling began, dates from that input, so
// the input that greys a control is never dropped and input given after one that enables a
// control acts (typed ahead while the program was busy, say); a change after a wait dates from
// the window system's clock. A mouse press or double-click given inside a greyed spell is dropped
// with its release, and so is a key that would press a button greyed then (Space on it, Return or
// Enter on a push button that takes it or on a dialog whose default button it is).
//
// A message box ignores the keys and clicks given before it came on the screen (read before its
// window was exposed, or stamped before that): a question is never answered by input given
// before it could be seen.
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

// A blocking wait ran: the changes made after it date from the clock, not from the input being
// handled when it began.
void NoteWaitRan();

}  // namespace forms
