#include "capture/RecordingSupervisor.h"

#include "capture/CameraControls.h"
#include "capture/Recording.h"
#include "capture/RecordingSchedule.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QFileInfo>
#include <QList>
#include <QScopeGuard>

namespace {

// The warnings of the recording pass, one bit each in RecordingWarnings of the camera: set while
// the warning stands, cleared when its cause is gone.
enum Warning : int32_t {
    WarnCtrlIndex = 1,   // the control number is no whole number
    WarnOpenFailed = 2,  // no recording file could be opened
    WarnPassFailed = 4,  // a step of the camera's pass failed
    WarnFileGone = 8,    // the file being recorded was removed
};

void clearWarning(int slot, int32_t warning) { RecordingWarnings[slot] &= ~warning; }

// The boxes of one pass, shown once the pass is over.
class PassBoxes {
public:
    void WarnOnce(int slot, int32_t warning, std::function<void()> show) {
        if (RecordingWarnings[slot] & warning) return;
        RecordingWarnings[slot] |= warning;
        m_boxes << std::move(show);
    }
    void Show() {
        for (const auto& show : m_boxes) TryStep(show);
    }

private:
    QList<std::function<void()>> m_boxes;
};

bool g_inRecordingPass = false;
bool g_inMotionTick = false;

// The value type numbers the control-number warning names (2 Integer, 3 Long, 8 String, ...).
int valueTypeNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Short: return 2;
    case QMetaType::Int: return 3;
    case QMetaType::Float: return 4;
    case QMetaType::Double: return 5;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: return 7;
    case QMetaType::QString: return 8;
    case QMetaType::Bool: return 11;
    case QMetaType::LongLong: return 20;
    default: return 12;
    }
}

bool wholeNumber(const QVariant& v) {
    return !v.isValid() || v.typeId() == QMetaType::Short || v.typeId() == QMetaType::Int;
}

void setEventLine(const QString& text) { CallHook(CaptureHooks().setEventLine, text); }

// ---- the recording pass -------------------------------------------------------------------

qint64 recordingFileSize(const camera::CameraControl& c) {
    const QFileInfo file(c.RecordFileName());
    if (!file.isFile()) RaiseError(errFileNotFound, "The recording file cannot be found: " + c.RecordFileName());
    return file.size();
}

// The file the control writes into was removed (with its folder, say): every frame from now on
// would go into a file nobody can open again.
bool recordingFileGone(const camera::CameraControl& c) { return !QFileInfo::exists(c.RecordFileName()); }

// The removed file is ended now and the next one opened in this tick, its folder made again
// where it can be (a file that cannot be opened is reported as such). Told on the event line, as
// a recording that stopped is, and in one box per camera until a file of it is seen again.
void reportFileGone(int slot, PassBoxes& boxes) {
    const QString address = CameraRecord[slot].Address();
    const QString gone = LangText("frmMain", "str_frmMain_FileGone");
    const QString next = LangText("frmMain", "str_frmMain_FileGoneNext");
    setEventLine(EventTimeText() + "  " + address + "  " + gone + "  " + next);
    boxes.WarnOnce(slot, WarnFileGone, [address, gone, next] {
        forms::MsgBox(address + "\r\n" + gone + "\r\n" + next, forms::vbExclamation, "Tarnel");
    });
}

bool fileLimitReached(const CameraRecordData& rec, const camera::CameraControl& c, const QDateTime& now) {
    switch (val::CLng(rec.AVIFileMode())) {
    case 0: {
        const int32_t units = val::CLng(rec.AVIFileSize());
        if (units <= 0) return false;
        return recsched::SizeLimitReached(recordingFileSize(c), units, val::CLng(rec.RecordingOptions()) == 1);
    }
    case 1:
        return recsched::TimeLimitReached(val::CStr(rec.AVIOpenFileDate()), val::CLng(rec.AVIFileTime()), now);
    default: return false;
    }
}

recsched::DateSchedule dateSchedule(const CameraRecordData& rec) {
    return recsched::ReadDateSchedule(rec.AVIStartDateOfDateMode(), rec.AVIStartTimeOfDateMode(),
                                      rec.AVIStopDateOfDateMode(), rec.AVIStopTimeOfDateMode());
}

recsched::WeekSchedule weekSchedule(const CameraRecordData& rec) {
    return recsched::ReadWeekSchedule(rec.AVIStartTimeOfWeekMode(), rec.AVIStopTimeOfWeekMode(),
                                      rec.AVIRecordingWeek());
}

// test applied to the camera's schedule, by date or by week; false with no schedule.
template <class Test>
bool onSchedule(const CameraRecordData& rec, Test test) {
    switch (val::CLng(rec.AVIRecordingScheduleMode())) {
    case 0: return test(dateSchedule(rec));
    case 1: return test(weekSchedule(rec));
    default: return false;
    }
}

// A schedule recording outside its window has ended, however long ago the window closed.
bool scheduleOver(const CameraRecordData& rec, const QDateTime& now) {
    return onSchedule(rec, [&now](const auto& s) { return !recsched::InWindow(s, now); });
}

// The schedule's stop time has come: its window is over, or now is its last second.
bool scheduleStopReached(const CameraRecordData& rec, const QDateTime& now) {
    return onSchedule(rec, [&now](const auto& s) { return recsched::StopReached(s, now); });
}

bool startWindowOpen(const CameraRecordData& rec, const QDateTime& now) {
    return onSchedule(rec, [&now](const auto& s) { return recsched::StartWindowOpen(s, now); });
}

void endScheduleRecording(int slot) {
    CameraRecord[slot].SetStartMode(0);
    StopCameraRecording(slot, false, false);
    forms::Sleep(200);
}

// Asks once per start window for the schedule's start; true when asked in this tick. A camera
// stopped by hand inside the window is not started again in it.
bool requestScheduleStart(int slot, const QDateTime& now) {
    CameraRecordData& rec = CameraRecord[slot];
    if (!startWindowOpen(rec, now)) {
        rec.AVIAutoStartFlag() = val::Bool(false);
        return false;
    }
    if (val::CBool(rec.AVIAutoStartFlag())) return false;
    RecordingRestart[slot] = true;
    rec.SetStartMode(1);
    rec.AVIAutoStartFlag() = val::Bool(true);
    return true;
}

// The camera's recording against its file limits and its schedule; true when a new file or a
// schedule start was asked for in this tick.
bool followRecording(int slot, int ctrl, const QDateTime& now, PassBoxes& boxes) {
    CameraRecordData& rec = CameraRecord[slot];
    if (cam(ctrl).ViewState() != camera::Recording) {
        if (rec.RecordingMode() != 1) return false;
        return requestScheduleStart(slot, now);
    }
    clearWarning(slot, WarnOpenFailed);
    const bool gone = recordingFileGone(cam(ctrl));
    if (gone) reportFileGone(slot, boxes);
    else clearWarning(slot, WarnFileGone);
    const int32_t startMode = rec.StartMode();
    if (gone || fileLimitReached(rec, cam(ctrl), now)) {
        // A next file begun at the schedule's stop would be closed again by the next pass.
        if (startMode == 1 && scheduleStopReached(rec, now)) {
            endScheduleRecording(slot);
            return false;
        }
        // Two phases: the file ends now, the next one begins as soon as the control is idle.
        // The recording itself goes on meanwhile: the control keeps the frames of the switch
        // for the next file, so the files leave no gap between them.
        cam(ctrl).EndRecordingFile();
        forms::Sleep(500);
        RecordingRestart[slot] = true;
        return true;
    }
    if (startMode == 1) {
        if (scheduleOver(rec, now)) endScheduleRecording(slot);
    } else if (startMode != 0 && startMode != 2) {
        rec.SetStartMode(0);
    }
    return false;
}

// A next file that could not be opened: told on the status line, with one box per camera until a
// file is opened again. The same whichever window is shown: over the view window the box is what
// the operator sees, and the status line keeps the text for the return to the list. askedNow: the
// new file was asked for in this tick (else it waited from an earlier one).
void reportOpenFailure(int slot, int32_t failureCode, bool askedNow, PassBoxes& boxes) {
    const QString address = CameraRecord[slot].Address();
    const QString noFile = LangText("frmMain", "str_frmMain_Msg24");
    if (failureCode == 0) {
        boxes.WarnOnce(slot, WarnOpenFailed, [noFile] { forms::MsgBox(noFile, forms::vbExclamation, "Tarnel"); });
        const QString what = askedNow ? noFile : QStringLiteral("Disk space is full.  ");
        setEventLine(EventTimeText() + "  " + what + "  " + address + " " + LangText("frmMain", "str_frmMain_Msg25"));
    } else if (failureCode == 1) {
        setEventLine(EventTimeText() + "  " + LangText("frmMain", "str_frmMain_Msg26") + "  " + address + " " +
                     LangText("frmMain", "str_frmMain_Msg27"));
        UseOverWrite = 0;
    }
}

void startNextFile(int slot, const QDateTime& now, bool askedNow, PassBoxes& boxes) {
    const StartResult result = StartPendingRecording(
        slot, [&](int32_t failureCode) { reportOpenFailure(slot, failureCode, askedNow, boxes); });
    if (result != StartResult::Started) return;
    CameraRecordData& rec = CameraRecord[slot];
    rec.AVIOpenFileDate() = val::DateTimeText(now);
    rec.SetEnableState(CamEnabled);
    clearWarning(slot, WarnOpenFailed);
    forms::Sleep(100);
}

void superviseCamera(int slot, const QDateTime& now, PassBoxes& boxes) {
    CameraRecordData& rec = CameraRecord[slot];
    const QVariant index = rec.CtrlIndex();
    if (!wholeNumber(index)) {
        boxes.WarnOnce(slot, WarnCtrlIndex, [type = valueTypeNumber(index)] {
            forms::MsgBox(LangText("frmMain", "str_frmMain_Msg23") + QString::number(type), forms::vbCritical);
        });
        return;
    }
    clearWarning(slot, WarnCtrlIndex);
    const int ctrl = val::CInt(index);
    if (ctrl < 0 || ctrl > 15) return;
    // A broken camera's recording and schedule are not followed; a start it was left waiting
    // for still runs.
    const bool askedNow = rec.EnableState() != CamBroken && followRecording(slot, ctrl, now, boxes);
    if (RecordingRestart[slot]) startNextFile(slot, now, askedNow, boxes);
}

// One camera's failure ends its own recording (nothing more can be said of its file or
// schedule) and is reported once; the other cameras go on.
void superviseCameraContained(int slot, const QDateTime& now, PassBoxes& boxes) {
    try {
        superviseCamera(slot, now, boxes);
        clearWarning(slot, WarnPassFailed);
    } catch (const std::exception& e) {
        const RuntimeError error = AsRuntimeError(e);
        StopCameraRecording(slot, false, true);
        boxes.WarnOnce(slot, WarnPassFailed, [error] { ShowStdErrorBox(error, "tmrRecording_Timer"); });
    }
}

// ---- the motion tick ----------------------------------------------------------------------

// An output's cycle while a motion recording runs.
void cycleOutput(const TriggerOutput& o, int ctrl, const QDateTime& now) {
    if (val::CLng(o.enable) != 1) return;
    // An output enabled while the recording runs has had no motion start to open its cycle.
    if (o.cycleStart.isEmpty()) o.StartCycle(now);
    const auto elapsed = recsched::SecondsSince(o.cycleStart, now);
    switch (recsched::TriggerPhase(elapsed, val::CLng(o.onTime), val::CLng(o.interval))) {
    case recsched::CyclePhase::On:
        if (o.Read(cam(ctrl)) == 0 && o.armed) o.Write(cam(ctrl), 1);
        break;
    case recsched::CyclePhase::Off:
        o.armed = true;
        if (o.Read(cam(ctrl)) == 1) o.Write(cam(ctrl), 0);
        break;
    case recsched::CyclePhase::Over:
        forms::Sleep(500);
        o.cycleStart = val::DateTimeText(forms::Now());
        break;
    }
}

// Outside a motion recording: a pulse that began in one still lasts its full on-time, whatever
// the enable setting says now.
void endPulse(const TriggerOutput& o, int ctrl, const QDateTime& now) {
    if (o.cycleStart.isEmpty()) return;
    if (!recsched::OnTimeOver(recsched::SecondsSince(o.cycleStart, now), val::CLng(o.onTime))) return;
    o.armed = true;
    if (o.Read(cam(ctrl)) == 1) o.Write(cam(ctrl), 0);
}

void followMotion(int slot) {
    CameraRecordData& rec = CameraRecord[slot];
    const int ctrl = rec.ControlIndex();
    if (ctrl < 0 || ctrl > 15) return;
    const QDateTime now = forms::Now();
    const bool motionRecording = cam(ctrl).ViewState() == camera::Recording &&
                                 (rec.MotionMode() & 2) == 2 &&
                                 rec.EnableState() == CamEnabled;
    if (motionRecording && rec.StartMode() == 2) {
        if (recsched::MotionRunOut(val::CStr(rec.LastMotionTime()), now)) {
            StopCameraRecording(slot, true, true);
            rec.LastMotionTime() = val::DateTimeText(now);
        }
        // The outputs finish this tick on the state read before the stop.
        for (const int n : {1, 2}) TryStep([&] { cycleOutput(TriggerOutputOf(slot, n), ctrl, now); });
        return;
    }
    rec.LastMotionTime() = val::DateTimeText(now);
    if (motionRecording) return;
    for (const int n : {1, 2}) TryStep([&] { endPulse(TriggerOutputOf(slot, n), ctrl, now); });
}

}  // namespace

void tmrRecording_Timer() {
    if (g_inRecordingPass) return;
    PassBoxes boxes;
    {
        g_inRecordingPass = true;
        const auto leave = qScopeGuard([] { g_inRecordingPass = false; });
        // The tool states are not refreshed during the pass; timer1 is given back as it was.
        const bool timer1WasOn = CaptureHooks().pauseToolStates && CaptureHooks().pauseToolStates();
        const QDateTime now = forms::Now();
        for (int slot = 0; slot < NumOfCamera && !ClosingFlag; ++slot) superviseCameraContained(slot, now, boxes);
        if (timer1WasOn && !ClosingFlag) CallHook(CaptureHooks().resumeToolStates);
    }
    boxes.Show();
}

void tmrMotion_Timer() {
    if (g_inMotionTick) return;
    g_inMotionTick = true;
    const auto leave = qScopeGuard([] { g_inMotionTick = false; });
    for (int slot = 0; slot < NumOfCamera && !ClosingFlag; ++slot) TryStep([slot] { followMotion(slot); });
}
