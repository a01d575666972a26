#pragma once
// The 16 camera records: each an ordered list of exactly 65 settings (name and loosely typed
// value). The names are also the keys in a camera's profile section and the column keys.
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

constexpr int kMaxCameras = 16;
constexpr int kNumSettings = 65;

// The settings of a record, in record order: name (index, profile key and accessor at once) and
// the default PutNewSetting stores. A default may use now, later() (now plus a minute) and
// folder() (the program folder); CtrlIndex has none. This list is the one place a setting is
// named: the index enum, the key names, the defaults and the record's accessors are all made
// from it.
#define TARNEL_CAMERA_SETTINGS(X)                                   \
    X(SysGetImagePort, val::Int(8481))                              \
    X(CtrlEnable, val::Int(1))                                      \
    X(CtrlIndex, QVariant())                                        \
    X(SysMACAddress, val::Str("0.0.0.0.0.0"))                       \
    X(DevHWVersion, val::Str(" "))                                  \
    X(DevROMVersion, val::Str(" "))                                 \
    X(DevFWVersion, val::Str(" "))                                  \
    X(SysIPAddress, val::Str("192.168.0.20"))                       \
    X(DevUpTime, val::Str(" "))                                     \
    X(DevServerModel, val::Str(" "))                                \
    X(SysName, val::Str(" "))                                       \
    X(SysLocation, val::Str(" "))                                   \
    X(SysStatus, val::Lng(0))                                       \
    X(DevProtocol, val::Str(" "))                                   \
    X(SysRealTimeData, val::Str(" "))                               \
    X(RotateAngle, val::Lng(0))                                     \
    X(NewLoginID, val::Str("Admin"))                                \
    X(AVIFilePath, val::Str(folder()))                              \
    X(AVIFileMode, val::Lng(0))                                     \
    X(AVIFileSize, val::Lng(30))                                    \
    X(AVIFileTime, val::Lng(20))                                    \
    X(RecordingActionMode, val::Lng(0))                             \
    X(AVIRecordingScheduleMode, val::Lng(0))                        \
    X(AVIStartDateOfDateMode, val::Str(val::DateText(now.date())))  \
    X(AVIStartTimeOfDateMode, val::Str(val::TimeText(now.time())))  \
    X(AVIStopDateOfDateMode, val::Str(val::DateText(later().date()))) \
    X(AVIStopTimeOfDateMode, val::Str(val::TimeText(later().time()))) \
    X(AVIStartTimeOfWeekMode, val::Str(val::TimeText(now.time())))  \
    X(AVIStopTimeOfWeekMode, val::Str(val::TimeText(later().time()))) \
    X(AVIOpenFileDate, val::Str(val::DateTimeText(now)))            \
    X(AVIRecordingWeek, val::Lng(127))                              \
    X(AVIRecordingKBytes, val::Lng(0))                              \
    X(AVIStartMode, val::Lng(0))                                    \
    X(DisplayDateMode, val::Lng(0))                                 \
    X(MotionDetectMode, val::Lng(0))                                \
    X(MotionSensitivity, val::Lng(16))                              \
    X(UseMotionDetect, val::Lng(0))                                 \
    X(RecordingActiveTime, val::Lng(20))                            \
    X(AVIAutoStartFlag, val::Bool(false))                           \
    X(LastMotionTime, val::Str(val::DateTimeText(now)))             \
    X(TempFileName, val::Str(""))                                   \
    X(CaptureFlag, val::Bool(false))                                \
    X(AVIFilePath2, val::Str(folder()))                             \
    X(AVIFilePath3, val::Str(folder()))                             \
    X(RecordingOptions, val::Lng(0))                                \
    X(PathOptions, val::Lng(1))                                     \
    X(DriverIndex, val::Lng(1))                                     \
    X(EMailTime, val::Str(val::DateTimeText(now)))                  \
    X(MailServer, val::Str(""))                                     \
    X(MailFrom, val::Str(""))                                       \
    X(MailTo, val::Str(""))                                         \
    X(MailSubject, val::Str(""))                                    \
    X(AVIFilePath4, val::Str(folder()))                             \
    X(LoginUser, val::Str(""))                                      \
    X(LoginPassword, val::Str(""))                                  \
    X(SendNextTime, val::Int(0))                                    \
    X(LastSendsec, val::Str(val::DateTimeText(now)))                \
    X(Trigger1Enable, val::Int(0))                                  \
    X(Trigger1OnTime, val::Int(1))                                  \
    X(Trigger1Interval, val::Int(300))                              \
    X(Trigger2Enable, val::Int(0))                                  \
    X(Trigger2OnTime, val::Int(1))                                  \
    X(Trigger2Interval, val::Int(300))                              \
    X(MailAccNo, val::Str(""))                                      \
    X(MailPWD, val::Str(""))

// Setting indices, in record order. Code outside the record reads a setting through its
// accessor (rec.CtrlEnable(), or a typed one such as rec.EnableState()); an index is for the
// loops over every setting (the profile, the column table).
namespace cs {
#define TARNEL_SETTING_INDEX(name, def) name,
enum : int { TARNEL_CAMERA_SETTINGS(TARNEL_SETTING_INDEX) };
#undef TARNEL_SETTING_INDEX
}  // namespace cs

// The values of a camera's CtrlEnable: disabled by the operator, enabled, or broken (the
// operator gave up on a camera that did not answer).
enum CamEnable : int {
    CamDisabled = 0,
    CamEnabled = 1,
    CamBroken = 2,
};

struct CameraSetting {
    QString name;
    QVariant value;
};

struct CameraRecordData {
    std::array<CameraSetting, kNumSettings> settings;

    // Raise Subscript out of range (9) for an index outside 0..64.
    QVariant& operator[](int index);
    const QVariant& operator[](int index) const;
    const QString& Name(int index) const;

    // One accessor per setting, named as the setting: rec.AVIStartMode() is its value.
#define TARNEL_SETTING_ACCESSOR(name, def)                \
    QVariant& name() { return settings[cs::name].value; } \
    const QVariant& name() const { return settings[cs::name].value; }
    TARNEL_CAMERA_SETTINGS(TARNEL_SETTING_ACCESSOR)
#undef TARNEL_SETTING_ACCESSOR

    // Typed accessors of the settings read most, with the program's conversions (a value that
    // does not convert raises Type mismatch, as the conversion itself does).
    int EnableState() const;  // CtrlEnable: CamDisabled, CamEnabled or CamBroken
    void SetEnableState(int state);
    int ControlIndex() const;       // CtrlIndex
    QString Address() const;        // SysIPAddress
    QString MacAddress() const;     // SysMACAddress
    QString User() const;           // LoginUser
    QString UserPassword() const;   // LoginPassword
    int32_t RecordingMode() const;  // RecordingActionMode: 0 by hand, 1 schedule, 2 motion
    int32_t StartMode() const;      // AVIStartMode: how the running recording began
    void SetStartMode(int32_t mode);
    int32_t MotionMode() const;          // MotionDetectMode
    bool MotionDetectOn() const;         // UseMotionDetect is 1
    QString RecordingPath(int n) const;  // AVIFilePath, AVIFilePath2 .. AVIFilePath4 for n 1..4
};

// The setting names in record order.
const std::array<QString, kNumSettings>& CameraSettingNames();
// The index of a setting name (exact), or -1.
int CameraSettingIndex(const QString& name);

// The default that PutNewSetting stores for a setting, with "now" taken once by the caller.
// An invalid QVariant means "no default" (CtrlIndex).
QVariant CameraSettingDefault(int index, const QDateTime& now);
