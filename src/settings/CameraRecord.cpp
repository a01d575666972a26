#include "settings/CameraRecord.h"

#include "platform/forms/Forms.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

const std::array<QString, kNumSettings>& CameraSettingNames() {
#define TARNEL_SETTING_NAME(name, def) QStringLiteral(#name),
    static const std::array<QString, kNumSettings> names = {TARNEL_CAMERA_SETTINGS(TARNEL_SETTING_NAME)};
#undef TARNEL_SETTING_NAME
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

int CameraRecordData::EnableState() const { return val::CInt(CtrlEnable()); }
void CameraRecordData::SetEnableState(int state) { CtrlEnable() = val::Int(state); }
int CameraRecordData::ControlIndex() const { return val::CInt(CtrlIndex()); }
QString CameraRecordData::Address() const { return val::CStr(SysIPAddress()); }
QString CameraRecordData::MacAddress() const { return val::CStr(SysMACAddress()); }
QString CameraRecordData::User() const { return val::CStr(LoginUser()); }
QString CameraRecordData::UserPassword() const { return val::CStr(LoginPassword()); }
int32_t CameraRecordData::RecordingMode() const { return val::CLng(RecordingActionMode()); }
int32_t CameraRecordData::StartMode() const { return val::CLng(AVIStartMode()); }
void CameraRecordData::SetStartMode(int32_t mode) { AVIStartMode() = val::Lng(mode); }
int32_t CameraRecordData::MotionMode() const { return val::CLng(MotionDetectMode()); }
bool CameraRecordData::MotionDetectOn() const { return val::CLng(UseMotionDetect()) == 1; }

QString CameraRecordData::RecordingPath(int n) const {
    switch (n) {
    case 1: return val::CStr(AVIFilePath());
    case 2: return val::CStr(AVIFilePath2());
    case 3: return val::CStr(AVIFilePath3());
    case 4: return val::CStr(AVIFilePath4());
    default: RaiseError(errSubscript);
    }
}

QVariant CameraSettingDefault(int index, const QDateTime& now) {
    // The names the defaults of the list use.
    // Each made only for the few defaults that use it: a profile load asks for a default over a
    // thousand times, and both cost a look at the file system (the time zone, the folder).
    const auto later = [&now] { return now.addSecs(60); };
    const auto folder = [] { return forms::ProgramFolder(); };
    switch (index) {
#define TARNEL_SETTING_DEFAULT(name, def) \
    case cs::name: return def;
        TARNEL_CAMERA_SETTINGS(TARNEL_SETTING_DEFAULT)
#undef TARNEL_SETTING_DEFAULT
    default: return QVariant();
    }
}
