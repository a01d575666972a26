#include "view/modWndProc.h"

#include "mainwin/frmMain.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"
#include "view/AlarmMail.h"
#include "view/Snapshot.h"
#include "view/frmCam.h"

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

bool ViewWindowShown() { return CamWindowLoaded() && CamWindow().isVisible(); }

}  // namespace notify

namespace {

// The camera slot a notification names; one outside the camera list fails the handling.
int SlotOf(qintptr wParam) {
    if (wParam < 0 || wParam >= NumOfCamera) RaiseError(errSubscript);
    return static_cast<int>(wParam);
}

// A status text: the camera's address followed directly by the text of the key.
void WriteStatus(frmMain& main, int slot, const QString& key) {
    main.SetEventLine(val::CStr(CameraRecord[slot][cs::SysIPAddress]) + LangText("General", key));
}

void OnRecordingEvent(frmMain& main, int slot, qintptr code) {
    const QString key = notify::RecordingEventKey(code);
    if (key.isEmpty()) return;
    if (code == 0) {
        // While closing, the stop is only noted: the close takes every camera down anyway.
        if (ClosingFlag) WriteStatus(main, slot, key);
        return;
    }
    if (!notify::ViewWindowShown()) WriteStatus(main, slot, key);
}

}  // namespace

qintptr CameraNotifyWndProc(frmMain& main, int message, qintptr wParam, qintptr lParam) {
    try {
        switch (message) {
        case camera::kNotifyRecording: OnRecordingEvent(main, SlotOf(wParam), lParam); return 0;
        case camera::kNotifySnapshot:
            // The Save Image dialog runs an event loop: the main window must not be touched after it.
            if (!ClosingFlag) HandleCapture(main, SlotOf(wParam));
            return 0;
        case camera::kNotifyAlarmMail:
            if (!ClosingFlag) DispatchAlarmMail(main, SlotOf(wParam));
            return 0;
        default: break;
        }
    } catch (const std::exception&) {
        // The failed notification goes to the window's own handling, like any other message.
    }
    // A camera notification the window does not know is ignored by its own handling.
    return 0;
}
