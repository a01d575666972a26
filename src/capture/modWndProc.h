#pragma once
// The main window's camera notification procedure: what the camera controls' four messages set
// in motion (recording restarts and reports, motion recordings, snapshots, alarm mails).
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class QObject;

// Answers the four camera notifications (WM_USER .. WM_USER+3, the slot in wParam) with 0. Any
// other message, and one whose handling failed (a slot outside the camera list, a failing call),
// gets the window's previous answer. Nothing is shown for a failure here.
qintptr CameraNotifyWndProc(int message, qintptr wParam, qintptr lParam);

namespace notify {

// The language key (section "General") of a recording event's status text; empty for a code
// that has none.
QString RecordingEventKey(qintptr code);

// A motion recording may start when the last one of the camera began more than 10 seconds
// before or after now (the clock may have been set back), or never.
bool MotionStartDue(const QDateTime& lastStart, const QDateTime& now);

// A camera left the list and the later ones moved down one slot. Notifications the controls
// posted before that carry the old slots: until the mark posted now comes through the window's
// queue, each is taken to the camera's new slot, and one of the removed camera is dropped.
void CameraRemoved(QObject& window, int removedSlot);
// The message of that mark.
constexpr int kSlotsMovedMark = 1024 + 64;
// Where a slot named before the removal of removedSlot is now; -1 for the removed camera.
int SlotAfterRemoval(int slot, int removedSlot);

// The start mode a recording is restarted with: the one it began with (0 by hand, 1 schedule,
// 2 motion); anything else counts as by hand.
int32_t RestartMode(const QVariant& startMode);

}  // namespace notify
