#pragma once
// The 16 camera records: each an ordered list of exactly 65 settings (name and loosely typed
// value). The names are also the keys in a camera's profile section and the column keys.
#include <QString>
#include <QVariant>
#include <array>

constexpr int kMaxCameras = 16;
constexpr int kNumSettings = 65;

// Setting indices, in record order.
namespace cs {
enum : int {
    SysGetImagePort, CtrlEnable, CtrlIndex, SysMACAddress, DevHWVersion, DevROMVersion, DevFWVersion,
    SysIPAddress, DevUpTime, DevServerModel, SysName, SysLocation, SysStatus, DevProtocol,
    SysRealTimeData, RotateAngle, NewLoginID, AVIFilePath, AVIFileMode, AVIFileSize, AVIFileTime,
    RecordingActionMode, AVIRecordingScheduleMode, AVIStartDateOfDateMode, AVIStartTimeOfDateMode,
    AVIStopDateOfDateMode, AVIStopTimeOfDateMode, AVIStartTimeOfWeekMode, AVIStopTimeOfWeekMode,
    AVIOpenFileDate, AVIRecordingWeek, AVIRecordingKBytes, AVIStartMode, DisplayDateMode,
    MotionDetectMode, MotionSensitivity, UseMotionDetect, RecordingActiveTime, AVIAutoStartFlag,
    LastMotionTime, TempFileName, CaptureFlag, AVIFilePath2, AVIFilePath3, RecordingOptions,
    PathOptions, DriverIndex, EMailTime, MailServer, MailFrom, MailTo, MailSubject, AVIFilePath4,
    LoginUser, LoginPassword, SendNextTime, LastSendsec, Trigger1Enable, Trigger1OnTime,
    Trigger1Interval, Trigger2Enable, Trigger2OnTime, Trigger2Interval, MailAccNo, MailPWD,
};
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
};

// The setting names in record order.
const std::array<QString, kNumSettings>& CameraSettingNames();
// The index of a setting name (exact), or -1.
int CameraSettingIndex(const QString& name);

// The default that PutNewSetting stores for a setting, with "now" taken once by the caller.
// An invalid QVariant means "no default" (CtrlIndex).
QVariant CameraSettingDefault(int index, const QDateTime& now);
