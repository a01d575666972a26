#pragma once
// Program-wide state shared by every window for the whole run.
#include "settings/CameraRecord.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

class IniFile;

struct ColumnEntry {
    QString Key;       // a setting name
    QString Caption;
    int16_t Hide = 0;  // used as a Boolean
    int32_t Width = 0;
};
constexpr int kMaxColumns = 65;

extern std::array<CameraRecordData, kMaxCameras> CameraRecord;
extern int16_t ActiveCamera;
extern int16_t NumOfCamera;
extern QString ProfilePath;
extern QString CurrentLanguage;
extern int16_t NumOfColumn;
extern std::array<ColumnEntry, kMaxColumns> ColumnTable;
extern QString UserName;
extern QString Password;
extern bool BusyFlag;
extern bool ClosingFlag;
extern int32_t LoadLastConfiguration;
extern int32_t UseOverWrite;
extern int32_t OverWriteMode;
extern int32_t DiskReservedSpace;
extern int32_t OverWriteTime;
extern int32_t KeepMotionFile;
extern int16_t ProxyFlag;
extern QString ProxyHost;
extern int32_t ProxyPort;  // 0..65535: a legal port above 32767 must load
extern std::array<bool, 4> MailerBusy;
extern std::array<QDateTime, kMaxCameras> LastMotionStart;
extern std::array<QString, kMaxCameras> Trigger1CycleStart;
extern std::array<QString, kMaxCameras> Trigger2CycleStart;
extern std::array<bool, kMaxCameras> Trigger1Armed;
extern std::array<bool, kMaxCameras> Trigger2Armed;
extern std::array<bool, kMaxCameras> RecordingRestart;
extern int16_t PathTryCount;
extern QString ActiveDeviceFlags;
extern QString ActiveLoginUser;
extern QString ActiveLoginPassword;

// The three INI-file instances, each created on first use.
IniFile& LanguageIni();
IniFile& MainIni();
IniFile& ProfileIni();

// A language text by section and key ("" when missing).
QString LangText(const QString& section, const QString& key);

// Writes the 65 setting names into every record; values are not touched.
void InitCameraRecords();

// Stores a setting with its default rule: a value that compares equal to empty (empty, any
// numeric zero, False, "") stores the setting's default; CtrlIndex then keeps its value.
// Raises Subscript out of range (9) for a slot outside 0..15, or an index outside 0..64 with a
// non-empty value.
void PutNewSetting(int iCamera, int iProperty, const QVariant& iVariant);

// The start-up resets of the per-slot run-time values and the re-entry flags.
void ResetRunTimeState();

// Everything back to program start (tests).
void ResetAllGlobals();

// The standard error box: "str_Msg13" of "General", the error number, ". " and the
// description, titled with the procedure's own name.
class RuntimeError;
void ShowStdErrorBox(const RuntimeError& e, const QString& procedure);
void ShowStdErrorBox(const std::exception& e, const QString& procedure);
