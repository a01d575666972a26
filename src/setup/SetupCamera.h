#pragma once
// What the set-up dialogs share around their hidden camera controls: the program's proxy
// settings, the camera identity they hand back, the way they show one another, and the way their
// commands end when a camera operation fails.
#include "platform/forms/FormInstance.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace camera {
class CameraControl;
}

// Gives the control the program's proxy settings.
void GiveProxySettings(camera::CameraControl& control);
// The program's ProxyFlag takes what the control reports back for the host it was given.
void TakeProxyFlag(const camera::CameraControl& control);

// The identity of a camera as a dialog hands it back to the main window.
struct CameraIdentity {
    QString MACAddress;  // six decimal bytes joined by "."
    QString HWVersion;
    QString ROMVersion;
    QString FWVersion;
    QString IPAddress;  // the address the dialog hands back
    QString UpTime;
    QString ServerModel;
    QString ServerName;
    QString Location;
    QString ServerStatus;
    QString Protocol;
};

// Reads the identity the control describes (FoundIndex chosen by the caller); ipAddress is the
// address the dialog hands back.
void ReadCameraIdentity(const camera::CameraControl& control, CameraIdentity& identity, const QString& ipAddress);

// Shows a set-up dialog modally over owner (a window). True when the operator left it with its default button:
// owner and dialog are still there and the dialog was not cancelled.
template <class Dialog>
bool ShowModalAccepted(Dialog& dialog, QWidget* owner) {
    const QPointer<QWidget> alive(owner);
    const QPointer<Dialog> shown(&dialog);
    forms::ShowModal(dialog, owner);
    return alive && shown && !dialog.Cancel;
}

// Runs one command of a set-up dialog. A camera can go away between two steps (the control then
// raises); the command ends there: the pointer goes back to the default, BusyFlag back to what it
// was when the command started, and the standard error box titled with the command's name tells
// the operator. False when the command failed.
bool RunSetupCommand(const QString& name, const std::function<void()>& command);
