#pragma once
// How the values a camera reports become what the property sheet's tabs show: plain functions,
// one per rule, so that every rule can be checked without a window or a camera. The sheet's
// reader (frmProperty_Read.cpp) reads the values, guards each read, and hands them through these.
#include "property/SheetFields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace reader {

// ---- IP Assignment ------------------------------------------------------------------------

// An address text up to its first ":" (a port follows it); the whole text when there is no ":"
// or when it comes first.
QString CutAtColon(const QString& address);

// The address box and the comparison values after a read. The box first shows the address at
// which the camera answers (with fallbacks for "0.0.0.0"), which becomes LastIPAddress; it then
// ends with the configured address, which becomes FirstIPAddress.
struct AddressRead {
    QString box;
    QString lastIPAddress;
    QString firstIPAddress;
    bool operator==(const AddressRead&) const = default;
};
// answering: the control's IPAddress; configured: "SysIPAddress"; each empty when its read
// failed, the box and FirstIPAddress then keep what they held.
AddressRead ReadAddress(const std::optional<QString>& answering, const std::optional<QString>& configured,
                        const QString& boxBefore, const QString& firstBefore);

// The two option groups of "SysIPAssignment": bit 0 manual, bit 1 automatic (which chooses
// DHCP), bits 8 to 11 RARP, BOOTP, DHCP, PPPoE (the highest set decides, in either mode).
struct AssignmentRead {
    std::optional<bool> manual;  // empty: neither bit 0 nor bit 1, both groups stay as they were
    int protocol = sheet::ProtocolNone;
    bool operator==(const AssignmentRead&) const = default;
};
AssignmentRead AssignmentOf(int16_t assignment, int protocolBefore);

// "SysSubnetMask" as shown: "0.0.0.0" reads as "255.255.255.0".
QString SubnetMaskShown(const QString& mask);
// The address and mask a camera has when nothing else gives one; the writer sends them for an
// empty box too.
constexpr const char* kFallbackAddress = "192.168.0.20";
constexpr const char* kUsualSubnetMask = "255.255.255.0";

// ---- Wireless and Misc --------------------------------------------------------------------

// A numbered option chosen by a value: the value itself when it names one of count options, else
// the option chosen before.
int OptionOf(int32_t value, int count, int before);

// "WlanESSID" as shown: an empty name means any network.
QString EssidShown(const QString& essid);

// The WEP key's form by bit 8 of "WlanWEPFlag": 26 hexadecimal digits or 13 characters, and the
// parameter that holds the key in that form.
struct WepFormat {
    int format = 0;  // 0 characters, 1 hexadecimal digits
    int keyLength = 13;
    QString keyParameter;
    bool operator==(const WepFormat&) const = default;
};
WepFormat WepFormatOf(int16_t wepFlag);

// A port as shown: 0 stands for the port's usual number.
QString PortShown(int32_t port, const QString& usual);
constexpr const char* kWebServerPort = "80";
constexpr const char* kGetImagePort = "8481";

// ---- Image --------------------------------------------------------------------------------

// The resolution list of a camera or video server, its selection and the hue caption's key.
// The short list (no 160 * 120) shifts the camera's resolution number down by one.
struct ResolutionList {
    QStringList items;
    int selected = -1;  // -1: the value names no entry
    QString hueKey;
    bool operator==(const ResolutionList&) const = default;
};
ResolutionList ResolutionListOf(const QString& protocol, std::optional<int16_t> resolution);

// The frame rates offered in a language, and the entry of a rate (0 is "Auto"; -1 when the rate
// is not offered).
QStringList FrameRatesFor(const QString& language);
int FrameRateIndex(const QStringList& rates, int16_t frameRate);

// The entries "ImageLightFreq" chooses: the light frequency of a camera, or the video source
// and standard of a video server. The lists not concerned keep their selection.
struct LightFreqRead {
    int lightFreq = -1;
    int videoSource = -1;
    int videoStandard = -1;
    bool operator==(const LightFreqRead&) const = default;
};
LightFreqRead LightFreqOf(int32_t lightFreq, bool videoServer, const LightFreqRead& before);

// A list's selection by position: the value when the list has that entry, else the selection
// before.
int EntryOf(int32_t value, int count, int before);

// ---- Users --------------------------------------------------------------------------------

// How many of the camera's users a table of tableSize entries keeps: the first ones, no more than
// it holds.
int UsersKept(int userCount, int tableSize);

// ---- Date/Time ----------------------------------------------------------------------------

// The time-zone list's entry ("-12" .. "+13") of "DateSyncTimeZone": sign and magnitude in
// minutes (bit 15 negative), rounded down to whole hours; -1 outside the list.
int TimeZoneIndex(int16_t zone);
constexpr int kTimeZoneCount = 26;

// The clock boxes: the year as it is, the others with two digits; all empty for a clock that is
// no valid date and time.
struct ClockTexts {
    QString year, month, day, hour, minute, second;
    bool operator==(const ClockTexts&) const = default;
};
ClockTexts ClockTextsOf(int year, int month, int day, int hour, int minute, int second);

// ---- Triggers -----------------------------------------------------------------------------

// "TriggerOption": bit 0 send an e-mail, bit 1 switch the outputs. "TriggerOutputOption": bit 0
// output 1, bit 1 output 2.
struct TwoBits {
    bool first = false;
    bool second = false;
    bool operator==(const TwoBits&) const = default;
};
TwoBits TwoBitsOf(int16_t value);

// ---- Recording ----------------------------------------------------------------------------

// The working path always counts as usable: its bit is added to "PathOptions" when missing.
struct PathRepair {
    int32_t pathOptions = 0;
    bool repaired = false;  // the record changed, the profile has changes to save
    bool operator==(const PathRepair&) const = default;
};
PathRepair RepairPathOptions(int32_t pathOptions, int32_t driverIndex);

// The four rows of the path list: checked by the bits of pathOptions, the working row marked.
QList<sheet::PathRow> PathRowsOf(int16_t pathOptions, int16_t driverIndex, const std::array<QString, 4>& paths);

// The action option of "RecordingActionMode" (0 none, 1 schedule, 2 motion); -1 chooses none.
int RecordingActionOf(int32_t mode);

// ---- Tools --------------------------------------------------------------------------------

// The firmware dialog's filter: the model's own entry in the language file ("str_<code>_<model>"
// in "Camera_FW_Path" for a camera, "Video_FW_Path" for a video server), else the entry of the
// model code ("str_<code>_default"), else the built-in filter.
using LanguageText = std::function<QString(const QString& section, const QString& key)>;
QString FirmwareFilter(const QString& protocol, const QString& serverModel, const LanguageText& text);
constexpr const char* kBuiltInFirmwareFilter = "Firmware (*.bin)|*.bin|Firmware (*.*)|*.*";

}  // namespace reader
