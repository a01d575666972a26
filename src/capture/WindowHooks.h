#pragma once
// What the recording engine and the camera commands need of the windows above them. The main
// window and the view window install their parts at start-up (InstallMainWindowHooks,
// InstallViewWindowHooks); a hook left empty does nothing, as the window it stands for is then
// not there. Nothing below the windows includes a window header: it calls these.
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
namespace camera {
class CameraControl;
}
enum class StartResult;

struct WindowHooks {
    // ---- the main window -----------------------------------------------------------------
    std::function<void(const QString& text)> setEventLine;
    // timer1 (the tool-state refresh) off; true when it was running.
    std::function<bool()> pauseToolStates;
    std::function<void()> resumeToolStates;
    // The profile has changes to save.
    std::function<void()> profileChanged;
    // The property sheet reset its camera to the factory settings: the main window drops the
    // camera from its list when the sheet returns (its Factory).
    std::function<void()> factoryReset;
    // A camera row's icon, and its text in every status column.
    std::function<void(int slot, int icon)> setRowIcon;
    std::function<void(int slot, const QString& text)> setStatusCell;
    // The camera list's selected row.
    std::function<void(int slot)> selectRow;
    // The main window's guarded recording start (it keeps whether the camera records).
    std::function<StartResult(int slot, int32_t startMode)> startRecording;
    // The main window's reports while the view window is hidden: the control stopped recording
    // (the disk is full), and a recording file could not be opened.
    std::function<void(int slot)> recordingStopped;
    std::function<void(int slot)> openFailure;
    // The main window (owner of the engine's dialogs), its mailer control 1..4, and the name the
    // "Save Image" dialog chose last; null while there is no main window.
    std::function<QWidget*()> mainWindow;
    std::function<camera::CameraControl*(int mailer)> mailer;
    std::function<QString*()> saveImageName;

    // ---- the view window -----------------------------------------------------------------
    std::function<bool()> viewLoaded;
    std::function<bool()> viewShown;
    // The control 0..15 of the view window, which the first access loads.
    std::function<camera::CameraControl&(int index)> control;
    // The view window's camera tools follow the active camera's state.
    std::function<void()> refreshCameraTools;
    // The view window's reports while it is shown (see the main window's above).
    std::function<void(int slot)> viewRecordingStopped;
    std::function<void(int slot, int32_t errorNo)> viewOpenFailure;
};
WindowHooks& CaptureHooks();

// Calls a hook when it is installed.
template <class Hook, class... Args>
void CallHook(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

// The main window's tool states are not refreshed underneath a dialog or a pass that runs the
// event loop.
inline void PauseMainToolStates() {
    if (CaptureHooks().pauseToolStates) CaptureHooks().pauseToolStates();
}
