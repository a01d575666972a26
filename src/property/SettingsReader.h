#pragma once
// Reading a camera into the property sheet: the connection and log-in that come before every
// read, and the capabilities the camera reports ("DeviceType"), which decide the tabs shown.
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;
struct CameraRecordData;
namespace camera {
class CameraControl;
}

namespace reader {

// Capability bits of "DeviceType".
constexpr int kCapNoTriggers = 22;
constexpr int kCapVideoServer = 28;
constexpr int kCapWireless = 29;

// What the capabilities make of the sheet.
struct SheetCaps {
    bool wireless = false;     // the Wireless tab is enabled
    bool triggers = true;      // the two trigger tabs are shown
    bool videoServer = false;  // the Image tab shows video source and standard, not light frequency
};
SheetCaps CapsOf(int32_t deviceType);

enum class Connection { LoggedIn, GaveUp };

// Connects the camera's control to the camera of the record and logs in with the program's
// camera log-in. While the camera does not answer, or refuses the log-in, the operator is asked
// (Retry or Cancel; the box's owner is given): Retry hands the proxy and the address over again
// and tries again. Cancel gives up: the camera counts as disabled and its control is left set up
// for a later connection. A camera marked broken that lets us in counts as disabled from now on
// and its live connection stays closed. Each step that fails is skipped.
Connection ConnectCamera(camera::CameraControl& c, CameraRecordData* rec, QWidget* owner);

// A camera whose capability string (the control's Protocol) has "0" at its 4th character and
// "001" at its 6th to 8th takes only the two larger resolutions: its list starts at 320 * 240.
bool UsesShortResolutionList(const QString& protocol);

// One device parameter read as a text, as a number, or as a number that must fit 16 bits (an
// Integer); empty when the read fails (no camera, an unknown name, a value that does not
// convert), so that a field whose read failed keeps what it showed.
std::optional<QString> ReadText(camera::CameraControl& c, const QString& name);
std::optional<int32_t> ReadNumber(camera::CameraControl& c, const QString& name);
std::optional<int16_t> ReadInteger(camera::CameraControl& c, const QString& name);

// "DeviceType" of the logged-in camera; the previous value when the read fails.
int32_t ReadDeviceCaps(camera::CameraControl& c, int32_t previous);

}  // namespace reader
