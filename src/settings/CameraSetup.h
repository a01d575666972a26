#pragma once
// The steps that make a camera control ready to talk to a camera, in the order the camera
// expects them; every window that sets up a control (the main window's refresh, the view
// window, the set-up dialogs and the property sheet) goes through these.
#include <QString>
#include <cstdint>
#include <optional>

namespace camera { class CameraControl; }

// Points the control at a camera: the program's proxy settings, then the camera's address. The
// program's ProxyFlag takes the flag the control reports back (off while no proxy host is set).
void PointControlAt(camera::CameraControl& c, const QString& address);

// Logs the control in with a camera log-in; a connect mode, when given, is set just before the
// log-in. Gives the control's Login result.
int32_t LogInControl(camera::CameraControl& c, const QString& user, const QString& password,
                     std::optional<int32_t> connectMode = std::nullopt);

// Takes the camera's administrator ID and password into the control, for the settings work that
// follows a log-in.
void TakeAdministrator(camera::CameraControl& c);
