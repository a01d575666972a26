#pragma once
// What the set-up dialogs share around their hidden camera controls: the program's proxy
// settings, the camera identity they hand back, and the way their commands end when a camera
// operation fails.
#include "platform/camera/CameraControl.h"

#include <QString>
#include <functional>

// Gives the control the program's proxy settings.
void GiveProxySettings(camera::CameraControl& control);
// The program's ProxyFlag takes what the control reports back for the host it was given.
void TakeProxyFlag(const camera::CameraControl& control);

// Reads the identity the control describes (FoundIndex chosen by the caller) into a dialog's eleven
// identity variables; ipAddress is the address the dialog hands back.
template <class Dialog>
void ReadCameraIdentity(const camera::CameraControl& control, Dialog& dialog, const QString& ipAddress) {
    dialog.MACAddress = control.MACAddress();
    dialog.HWVersion = control.HWVersion();
    dialog.ROMVersion = control.ROMVersion();
    dialog.FWVersion = control.FWVersion();
    dialog.IPAddress = ipAddress;
    dialog.UpTime = QString::number(control.UpTime());
    dialog.ServerModel = control.ServerModel();
    dialog.ServerName = control.ServerName();
    dialog.Location = control.Location();
    dialog.ServerStatus = QString::number(control.ServerStatus());
    dialog.Protocol = control.Protocol();
}

// Runs one command of a set-up dialog. A camera can go away between two steps (the control then
// raises); the command ends there: the pointer goes back to the default, BusyFlag back to what it
// was when the command started, and the standard error box titled with the command's name tells
// the operator. False when the command failed.
bool RunSetupCommand(const QString& name, const std::function<void()>& command);
