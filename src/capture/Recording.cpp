#include "capture/Recording.h"

#include "capture/CameraControls.h"
#include "capture/RecordingFiles.h"
#include "capture/ToolStates.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <functional>
#include <limits>

namespace {
// Seconds from a stored cycle start to now; a start that cannot be read counts as long ago.
qint64 secondsSince(const QString& stored, const QDateTime& now) {
    const QDateTime start = val::ParseDateTime(stored);
    return start.isValid() ? start.secsTo(now) : std::numeric_limits<qint64>::max();
}

void armOutput(const TriggerOutput& o, const QDateTime& now) {
    if (val::CLng(o.enable) != 1) return;
    if (o.cycleStart.isEmpty()) o.StartCycle(now);
    if (secondsSince(o.cycleStart, now) > val::CLng(o.interval)) o.StartCycle(now);
}

void switchOutput(const TriggerOutput& o, camera::CameraControl& c, const QDateTime& now) {
    if (val::CLng(o.enable) != 1) return;
    const qint64 elapsed = secondsSince(o.cycleStart, now);
    const qint32 on = o.Read(c);
    if (elapsed < val::CLng(o.onTime)) {
        if (on == 0 && o.armed) o.Write(c, 1);
    } else if (elapsed < val::CLng(o.interval)) {
        if (on == 1) o.Write(c, 0);
    }
}

// Runs a step; guarded, a failing step is passed over (false), otherwise its failure goes on.
bool runStep(bool guarded, const std::function<void()>& step) {
    if (guarded) return TryStep(step);
    step();
    return true;
}
}  // namespace

QString EventTimeText() { return val::TimeText(forms::Now().time()); }

void TellRecordingStopped(int slot, QWidget* owner) {
    QString address;
    TryStep([&] { address = CameraRecord.at(static_cast<size_t>(slot)).Address(); });
    const QString m1 = LangText("General", "str_Msg1");
    const QString m2 = LangText("General", "str_Msg2");
    TryStep([&] { CallHook(CaptureHooks().setEventLine, EventTimeText() + "  " + address + "  " + m1 + "  " + m2); });
    forms::MsgBox(address + "\r\n" + m1 + "\r\n" + m2, forms::vbExclamation, "Tarnel", owner);
}

void SetCameraIcon(int slot, int icon) {
    CallHook(CaptureHooks().setRowIcon, slot, icon);
    // The view window's camera tools follow the active camera's state as it changes.
    if (slot == ActiveCamera && ViewWindowLoaded()) TryStep([] { CallHook(CaptureHooks().refreshCameraTools); });
}

void TriggerOutput::StartCycle(const QDateTime& now) const {
    cycleStart = val::DateTimeText(now);
    armed = true;
}

qint32 TriggerOutput::Read(const camera::CameraControl& c) const {
    return n == 1 ? c.TriggerOutput1() : c.TriggerOutput2();
}

void TriggerOutput::Write(camera::CameraControl& c, qint32 on) const {
    n == 1 ? c.SetTriggerOutput1(on) : c.SetTriggerOutput2(on);
}

TriggerOutput TriggerOutputOf(int slot, int n) {
    const CameraRecordData& rec = CameraRecordAt(slot);
    const bool first = n == 1;
    return {n,
            first ? rec.Trigger1Enable() : rec.Trigger2Enable(),
            first ? rec.Trigger1OnTime() : rec.Trigger2OnTime(),
            first ? rec.Trigger1Interval() : rec.Trigger2Interval(),
            (first ? Trigger1CycleStart : Trigger2CycleStart)[slot],
            (first ? Trigger1Armed : Trigger2Armed)[slot]};
}

void ArmTriggerCycles(int slot, const QDateTime& now) {
    for (const int n : {1, 2}) armOutput(TriggerOutputOf(slot, n), now);
}

void SwitchTriggerOutputs(int slot, camera::CameraControl& c, const QDateTime& now) {
    for (const int n : {1, 2}) switchOutput(TriggerOutputOf(slot, n), c, now);
}

StartResult StartCameraRecording(int slot, int32_t startMode, bool guarded) {
    const auto step = [guarded](const std::function<void()>& f) { return runStep(guarded, f); };
    CameraRecordData* rec = nullptr;
    int state = camera::NotConnected;
    if (!step([&] {
            rec = &CameraRecordAt(slot);
            CameraControlOf(slot);
        }))
        return StartResult::Failed;
    if (startMode == 2) step([&] { ArmTriggerCycles(slot, forms::Now()); });
    if (!step([&] { state = CameraControlOf(slot).ViewState(); })) return StartResult::Failed;
    if (state == camera::Recording) return StartResult::AlreadyRecording;
    if (state == camera::NotConnected) {
        step([&] { CameraControlOf(slot).SetAccessUser(rec->User()); });
        step([&] { CameraControlOf(slot).SetAccessCredential(rec->UserPassword()); });
        step([&] { CameraControlOf(slot).Connect(); });
    }
    step([&] { CameraControlOf(slot).SetNotifyId(slot); });
    step([&] { CameraControlOf(slot).SetSnapshotFile(EmailSnapshotPath(slot)); });
    if (state == camera::NotConnected) {
        // A connection still on its way: recording now would record nothing. The start waits
        // for the control to report itself connected.
        bool connected = false;
        step([&] { connected = CameraControlOf(slot).ViewState() == camera::Connected; });
        if (!connected) {
            RecordingRestart[slot] = true;
            rec->SetStartMode(startMode);
            return StartResult::WaitingForConnection;
        }
    }
    bool opened = false;
    step([&] {
        int32_t failureCode = 0;
        opened = OpenNextAviFile(slot, failureCode, startMode);
    });
    if (!opened) return StartResult::NotOpened;
    rec->SetStartMode(startMode);
    if (startMode == 2) step([&] { SwitchTriggerOutputs(slot, CameraControlOf(slot), forms::Now()); });
    // A recording that did not start is no success, whatever the steps before it did.
    if (!step([&] { CameraControlOf(slot).StartRecording(); })) return StartResult::Failed;
    RecordingRestart[slot] = false;
    step([&] { SetCameraIcon(slot, toolstates::IconRecording); });
    rec->AVIOpenFileDate() = val::DateTimeText(forms::Now());
    return StartResult::Started;
}

bool StopCameraRecording(int slot, bool alsoWhenRecordActive, bool guarded) {
    const auto step = [guarded](const std::function<void()>& f) { return runStep(guarded, f); };
    if (slot >= 0 && slot < kMaxCameras) RecordingRestart[slot] = false;
    bool recording = false;
    step([&] {
        camera::CameraControl& c = CameraControlOf(slot);
        recording = c.ViewState() == camera::Recording || (alsoWhenRecordActive && c.RecordActive());
    });
    if (!recording) return false;
    step([&] { CameraControlOf(slot).StopRecording(); });
    int enable = -1;
    step([&] { enable = CameraRecordAt(slot).EnableState(); });
    if (enable == CamEnabled) {
        step([&] { SetCameraIcon(slot, toolstates::IconEnabled); });
    } else if (enable == CamDisabled) {
        step([&] { SetCameraIcon(slot, toolstates::IconDisabled); });
        step([&] { CameraControlOf(slot).Disconnect(); });
    }
    return true;
}

void ReportOpenFailure(int slot, int32_t failureCode) {
    if (failureCode == 1) UseOverWrite = 0;
    if (ViewWindowShown()) CallHook(CaptureHooks().viewOpenFailure, slot, failureCode);
    else CallHook(CaptureHooks().openFailure, slot);
}

StartResult StartPendingRecording(int slot, const std::function<void(int32_t failureCode)>& report) {
    if (slot < 0 || slot >= NumOfCamera || !RecordingRestart[slot]) return StartResult::WaitingForConnection;
    if (CameraControlOf(slot).ViewState() != camera::Connected) return StartResult::WaitingForConnection;
    RecordingRestart[slot] = false;
    CameraRecordData& rec = CameraRecord[slot];
    // The recording ends here: frames its control kept for the next file are dropped, so a
    // later start begins a recording of its own instead of going on with them.
    const auto giveUp = [slot] {
        SetCameraIcon(slot, toolstates::IconEnabled);
        CameraControlOf(slot).StopRecording();
    };
    int32_t failureCode = 0;
    if (!OpenNextAviFile(slot, failureCode, rec.StartMode())) {
        giveUp();
        if (report) report(failureCode);
        return StartResult::NotOpened;
    }
    try {
        CameraControlOf(slot).StartRecording();
    } catch (...) {
        TryStep(giveUp);
        throw;
    }
    rec.AVIOpenFileDate() = val::DateTimeText(forms::Now());
    SetCameraIcon(slot, toolstates::IconRecording);
    return StartResult::Started;
}

void RunPendingStart(int slot) {
    try {
        StartPendingRecording(slot, [slot](int32_t failureCode) { ReportOpenFailure(slot, failureCode); });
    } catch (const std::exception& e) {
        ShowStdErrorBox(e, "RunPendingStart");
    }
}
