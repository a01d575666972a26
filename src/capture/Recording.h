#pragma once
// Starting and stopping one camera's recording: by hand in either window, on the camera
// control's restart request and on motion (with the trigger-output cycles of a motion start),
// and the start that waits until the camera's control is connected.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

class QWidget;

namespace camera { class CameraControl; }

enum class StartResult {
    Started,               // the file was opened and the recording runs
    AlreadyRecording,      // the control was recording already: nothing was done
    NotOpened,             // no recording file could be opened
    WaitingForConnection,  // the control is not connected yet: the start waits for it
    Failed,                // a step of the start failed (the recording does not run)
};

// Starts the recording of a camera slot; startMode 0 by hand (or a restart request), 1 by
// schedule, 2 on motion. It connects a control that is not connected; when the control is not
// connected after that, the start is left waiting (RecordingRestart, with AVIStartMode) until
// RunPendingStart finds it connected. AVIStartMode changes only when the recording starts.
// guarded: a step that fails is passed over and the next one runs (the main window's
// procedures); otherwise the first failure goes to the caller.
StartResult StartCameraRecording(int slot, int32_t startMode, bool guarded);

// Stops the recording of a slot when its control records (ViewState 2, or, with
// alsoWhenRecordActive, RecordActive); the row's icon follows CtrlEnable and a disabled camera
// is disconnected. A start still waiting for its connection is dropped. True when it stopped.
bool StopCameraRecording(int slot, bool alsoWhenRecordActive, bool guarded);

// The start left waiting for its connection (or for the control to be idle again), run once the
// slot's control is connected: opens the file with the slot's AVIStartMode and starts. Started;
// NotOpened when no file could be opened (the start is given up, report gets the failure code);
// WaitingForConnection when no start ran (none waits, or the control is not connected and idle).
// A failing step goes to the caller.
StartResult StartPendingRecording(int slot, const std::function<void(int32_t failureCode)>& report);
// The same on the control's connection: a file that cannot be opened is reported where the
// operator is looking, a failure with the standard error box.
void RunPendingStart(int slot);

// One of a slot's two trigger outputs: its settings, and where its on/off cycle stands.
struct TriggerOutput {
    int n;  // 1 or 2
    const QVariant& enable;
    const QVariant& onTime;
    const QVariant& interval;
    QString& cycleStart;
    bool& armed;

    // A new cycle begins now, the output armed for its on-time.
    void StartCycle(const QDateTime& now) const;
    qint32 Read(const camera::CameraControl& c) const;
    void Write(camera::CameraControl& c, qint32 on) const;
};
// Output n (1 or 2) of a slot; a slot outside 0..15 raises Subscript out of range.
TriggerOutput TriggerOutputOf(int slot, int n);

// Motion starts: a new on/off cycle of each enabled trigger output when none runs or the last
// one ended, and the outputs switched to where their cycle stands once the recording runs.
void ArmTriggerCycles(int slot, const QDateTime& now);
void SwitchTriggerOutputs(int slot, camera::CameraControl& c, const QDateTime& now);

// The time of day that opens the status texts of the recording reports.
QString EventTimeText();

// A recording that stopped for want of room, told the same way over either window: a box over
// owner, and the text on the main window's event line, where it still stands when the operator
// returns to the list.
void TellRecordingStopped(int slot, QWidget* owner);

// The icon of the slot's row in the main window's camera list (nothing without a main window).
void SetCameraIcon(int slot, int icon);

// A recording file that could not be opened, reported where the operator is looking: the view
// window's report when it is shown, else the main window's. Failure code 1 (deleting old
// recordings failed) switches over-writing off for the run.
void ReportOpenFailure(int slot, int32_t failureCode);
