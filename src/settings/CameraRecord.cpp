#include "settings/CameraRecord.h"

#include "platform/forms/Forms.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

const std::array<QString, kNumSettings>& CameraSettingNames() {
    static const std::array<QString, kNumSettings> names = {
        "SysGetImagePort", "CtrlEnable", "CtrlIndex", "SysMACAddress", "DevHWVersion", "DevROMVersion",
        "DevFWVersion", "SysIPAddress", "DevUpTime", "DevServerModel", "SysName", "SysLocation",
        "SysStatus", "DevProtocol", "SysRealTimeData", "RotateAngle", "NewLoginID", "AVIFilePath",
        "AVIFileMode", "AVIFileSize", "AVIFileTime", "RecordingActionMode", "AVIRecordingScheduleMode",
        "AVIStartDateOfDateMode", "AVIStartTimeOfDateMode", "AVIStopDateOfDateMode",
        "AVIStopTimeOfDateMode", "AVIStartTimeOfWeekMode", "AVIStopTimeOfWeekMode", "AVIOpenFileDate",
        "AVIRecordingWeek", "AVIRecordingKBytes", "AVIStartMode", "DisplayDateMode", "MotionDetectMode",
        "MotionSensitivity", "UseMotionDetect", "RecordingActiveTime", "AVIAutoStartFlag",
        "LastMotionTime", "TempFileName", "CaptureFlag", "AVIFilePath2", "AVIFilePath3",
        "RecordingOptions", "PathOptions", "DriverIndex", "EMailTime", "MailServer", "MailFrom",
        "MailTo", "MailSubject", "AVIFilePath4", "LoginUser", "LoginPassword", "SendNextTime",
        "LastSendsec", "Trigger1Enable", "Trigger1OnTime", "Trigger1Interval", "Trigger2Enable",
        "Trigger2OnTime", "Trigger2Interval", "MailAccNo", "MailPWD",
    };
    return names;
}

int CameraSettingIndex(const QString& name) {
    const auto& names = CameraSettingNames();
    for (int i = 0; i < kNumSettings; ++i)
        if (names[i] == name) return i;
    return -1;
}

QVariant& CameraRecordData::operator[](int index) {
    if (index < 0 || index >= kNumSettings) RaiseError(errSubscript);
    return settings[index].value;
}

const QVariant& CameraRecordData::operator[](int index) const {
    if (index < 0 || index >= kNumSettings) RaiseError(errSubscript);
    return settings[index].value;
}

const QString& CameraRecordData::Name(int index) const {
    if (index < 0 || index >= kNumSettings) RaiseError(errSubscript);
    return settings[index].name;
}

QVariant CameraSettingDefault(int index, const QDateTime& now) {
    using namespace cs;
    const QDateTime later = now.addSecs(60);
    const QString folder = forms::ProgramFolder();
    switch (index) {
    case SysGetImagePort: return val::Int(8481);
    case CtrlEnable: return val::Int(1);
    case CtrlIndex: return QVariant();
    case SysMACAddress: return val::Str("0.0.0.0.0.0");
    case SysIPAddress: return val::Str("192.168.0.20");
    case DevHWVersion: case DevROMVersion: case DevFWVersion: case DevUpTime: case DevServerModel:
    case SysName: case SysLocation: case DevProtocol: case SysRealTimeData:
        return val::Str(" ");
    case SysStatus: case RotateAngle: case AVIFileMode: case RecordingActionMode:
    case AVIRecordingScheduleMode: case AVIRecordingKBytes: case AVIStartMode: case DisplayDateMode:
    case MotionDetectMode: case UseMotionDetect: case RecordingOptions:
        return val::Lng(0);
    case NewLoginID: return val::Str("Admin");
    case AVIFilePath: case AVIFilePath2: case AVIFilePath3: case AVIFilePath4: return val::Str(folder);
    case AVIFileSize: return val::Lng(30);
    case AVIFileTime: return val::Lng(20);
    case AVIStartDateOfDateMode: return val::Str(val::DateText(now.date()));
    case AVIStartTimeOfDateMode: case AVIStartTimeOfWeekMode: return val::Str(val::TimeText(now.time()));
    case AVIStopDateOfDateMode: return val::Str(val::DateText(later.date()));
    case AVIStopTimeOfDateMode: case AVIStopTimeOfWeekMode: return val::Str(val::TimeText(later.time()));
    case AVIOpenFileDate: case LastMotionTime: case EMailTime: case LastSendsec:
        return val::Str(val::DateTimeText(now));
    case AVIRecordingWeek: return val::Lng(127);
    case MotionSensitivity: return val::Lng(16);
    case RecordingActiveTime: return val::Lng(20);
    case AVIAutoStartFlag: case CaptureFlag: return val::Bool(false);
    case TempFileName: case MailServer: case MailFrom: case MailTo: case MailSubject: case LoginUser:
    case LoginPassword: case MailAccNo: case MailPWD:
        return val::Str("");
    case PathOptions: case DriverIndex: return val::Lng(1);
    case SendNextTime: return val::Int(0);
    case Trigger1Enable: case Trigger2Enable: return val::Int(0);
    case Trigger1OnTime: case Trigger2OnTime: return val::Int(1);
    case Trigger1Interval: case Trigger2Interval: return val::Int(300);
    default: return QVariant();
    }
}
