#include "capture/modWndProc.h"

#include "capture/AlarmMail.h"
#include "capture/CameraControls.h"
#include "capture/Recording.h"
#include "capture/Snapshot.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "platform/camera/CameraStates.h"
#include "platform/forms/Forms.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

namespace notify {

QString RecordingEventKey(qintptr code) {
    switch (code) {
    case 0: return QStringLiteral("str_Msg4");
    case 1: return QStringLiteral("str_Msg5");
    case 2: return QStringLiteral("str_Msg6");
    case 3: return QStringLiteral("str_Msg7");
    case 4: return QStringLiteral("str_Msg8");
    case 5: return QStringLiteral("str_Msg9");
    case 6: return QStringLiteral("str_Msg10");
    default: return QString();
    }
}

bool MotionStartDue(const QDateTime& lastStart, const QDateTime& now) {
    if (!lastStart.isValid()) return true;
    if (qAbs(lastStart.date().daysTo(now.date())) > 1) return true;
    return qAbs(lastStart.secsTo(now)) > 10;
}

void CameraRemoved(QObject& window, int removedSlot) {
    PendingSlotRemovals.append(static_cast<int16_t>(removedSlot));
    camera::PostCameraNotify(&window, kSlotsMovedMark, removedSlot, 0);
}

int SlotAfterRemoval(int slot, int removedSlot) {
    if (slot == removedSlot) return -1;
    return slot > removedSlot ? slot - 1 : slot;
}

int32_t RestartMode(const QVariant& startMode) {
    bool numeric = false;
    const int mode = val::CStr(startMode).toInt(&numeric);
    return numeric && mode >= 0 && mode <= 2 ? mode : 0;
}

}  // namespace notify

namespace {

// The camera slot a notification names; one outside the camera list fails the handling. A
// notification queued before cameras moved names the slot its camera had then.
int SlotOf(qintptr wParam) {
    qintptr slot = wParam;
    for (const int16_t removed : PendingSlotRemovals) {
        if (slot < 0) break;
        slot = notify::SlotAfterRemoval(static_cast<int>(slot), removed);
    }
    if (slot < 0 || slot >= NumOfCamera) RaiseError(errSubscript);
    return static_cast<int>(slot);
}

// A status text: the camera's address followed directly by the text of the key.
void WriteStatus(int slot, const QString& key) {
    CallHook(CaptureHooks().setEventLine, CameraRecord[slot].Address() + LangText("General", key));
}

// The control stopped recording by itself (the disk is full): told where the operator looks.
void OnRecordingStopped(int slot) {
    if (ViewWindowShown()) CallHook(CaptureHooks().viewRecordingStopped, slot);
    else CallHook(CaptureHooks().recordingStopped, slot);
}

// Starts the slot's recording as the main window's start does; a recording that did not start
// is told where the operator looks. A start still waiting for the camera's connection is no
// failure: it reports its own outcome.
void StartAndReport(int slot, int32_t mode) {
    const WindowHooks& hooks = CaptureHooks();
    const StartResult result =
        hooks.startRecording ? hooks.startRecording(slot, mode) : StartCameraRecording(slot, mode, true);
    if (result != StartResult::NotOpened && result != StartResult::Failed) return;
    if (ViewWindowShown()) CallHook(hooks.viewOpenFailure, slot, 3);
    else CallHook(hooks.openFailure, slot);
}

// The recording starts again as the kind it was: a motion recording must still end after the
// last motion, and a schedule recording at the end of its window. A restart that fails is said,
// not left behind a status text that says the recording starts again.
void RestartRecording(int slot) { StartAndReport(slot, notify::RestartMode(CameraRecord[slot].AVIStartMode())); }

void OnRecordingEvent(int slot, qintptr code) {
    const QString key = notify::RecordingEventKey(code);
    if (key.isEmpty()) return;
    if (code == 0) {
        // While closing, the stop is only noted: the close takes every camera down anyway.
        if (ClosingFlag) WriteStatus(slot, key);
        else OnRecordingStopped(slot);
        return;
    }
    if (ClosingFlag && code <= 3) {
        // The close has stopped the recordings: a restart now would bring one back, only for
        // the close to cut it off again.
        WriteStatus(slot, key);
        return;
    }
    if (!ViewWindowShown()) WriteStatus(slot, key);
    if (code <= 3) RestartRecording(slot);
}

// Motion of a camera that records on motion: a recording starts unless one runs or the last
// motion start is at most 10 seconds away, and every motion moves the recording's end on.
void OnMotion(int slot) {
    CameraRecordData& rec = CameraRecord[slot];
    if (rec.RecordingMode() != 2 || !rec.MotionDetectOn()) return;
    if (CameraControlOf(slot).ViewState() != camera::Recording) {
        const QDateTime now = forms::Now();
        if (notify::MotionStartDue(LastMotionStart[slot], now)) {
            // Set before the start: a motion handled while the start runs finds the gap not passed.
            LastMotionStart[slot] = now;
            // The start and its report handle their own failures; the motion time is kept anyway.
            TryStep([&] { StartAndReport(slot, 2); });
        }
    }
    rec.LastMotionTime() = val::Str(val::DateTimeText(forms::Now()));
}

}  // namespace

qintptr CameraNotifyWndProc(int message, qintptr wParam, qintptr lParam) {
    try {
        switch (message) {
        case camera::kNotifyRecording: OnRecordingEvent(SlotOf(wParam), lParam); return 0;
        case camera::kNotifyMotion:
            if (!ClosingFlag) OnMotion(SlotOf(wParam));
            return 0;
        case camera::kNotifySnapshot:
            // The Save Image dialog runs an event loop: the main window must not be touched after it.
            if (!ClosingFlag) HandleCapture(SlotOf(wParam));
            return 0;
        case camera::kNotifyAlarmMail:
            if (!ClosingFlag) DispatchAlarmMail(SlotOf(wParam));
            return 0;
        case notify::kSlotsMovedMark:
            // Everything queued before the removal has come through.
            if (!PendingSlotRemovals.isEmpty()) PendingSlotRemovals.removeFirst();
            return 0;
        default: break;
        }
    } catch (const std::exception&) {
        // The failed notification goes to the window's own handling, like any other message.
    }
    // A camera notification the window does not know is ignored by its own handling.
    return 0;
}
