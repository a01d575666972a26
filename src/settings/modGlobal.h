#pragma once
// Program-wide state shared by every window for the whole run.
#include "settings/CameraRecord.h"

#include <QDateTime>
#include <QList>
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

template <class T>
using PerCamera = std::array<T, kMaxCameras>;
using ColumnList = std::array<ColumnEntry, kMaxColumns>;
using MailerFlags = std::array<bool, 4>;

// The program-wide state, one entry (type, name) per global. This list declares, defines and
// resets every global, so a new one is added here and nowhere else. Each starts at program start
// in its value-initialised state (0, false, empty, a null date) and ResetAllGlobals puts it back
// there; ResetRunTimeState gives the run-time values their start-up values.
#define TARNEL_PROGRAM_STATE(X)                                              \
    X(PerCamera<CameraRecordData>, CameraRecord)                             \
    X(int16_t, ActiveCamera)                                                 \
    X(int16_t, NumOfCamera)                                                  \
    X(QString, ProfilePath)                                                  \
    X(bool, ProfileCorrected) /* loaded with a correction: to be saved */    \
    X(QString, CurrentLanguage)                                              \
    X(int16_t, NumOfColumn)                                                  \
    X(ColumnList, ColumnTable)                                               \
    X(QString, UserName)                                                     \
    X(QString, Password)                                                     \
    X(bool, PasswordDamaged) /* the stored one unreadable: no log-in */      \
    X(bool, BusyFlag)                                                        \
    X(bool, ClosingFlag)                                                     \
    X(int32_t, LoadLastConfiguration)                                        \
    X(int32_t, UseOverWrite)                                                 \
    X(int32_t, OverWriteMode)                                                \
    X(int32_t, DiskReservedSpace)                                            \
    X(int32_t, OverWriteTime)                                                \
    X(int32_t, KeepMotionFile)                                               \
    X(int16_t, ProxyFlag)                                                    \
    X(QString, ProxyHost)                                                    \
    X(int32_t, ProxyPort) /* 0..65535: a legal port above 32767 must load */ \
    X(MailerFlags, MailerBusy)                                               \
    X(PerCamera<QDateTime>, LastMotionStart)                                 \
    X(PerCamera<QString>, Trigger1CycleStart)                                \
    X(PerCamera<QString>, Trigger2CycleStart)                                \
    X(PerCamera<bool>, Trigger1Armed)                                        \
    X(PerCamera<bool>, Trigger2Armed)                                        \
    X(PerCamera<bool>, RecordingRestart)                                     \
    X(PerCamera<int32_t>, RecordingWarnings) /* bits: warnings shown */      \
    X(QList<int16_t>, PendingSlotRemovals) /* see notify::CameraRemoved */  \
    X(int16_t, PathTryCount)                                                 \
    X(QString, ActiveDeviceFlags)                                            \
    X(QString, ActiveLoginUser)                                              \
    X(QString, ActiveLoginPassword)

#define TARNEL_DECLARE_GLOBAL(type, name) extern type name;
TARNEL_PROGRAM_STATE(TARNEL_DECLARE_GLOBAL)
#undef TARNEL_DECLARE_GLOBAL

// The three INI-file instances, each created on first use.
IniFile& LanguageIni();
IniFile& MainIni();
IniFile& ProfileIni();

// A language text by section and key ("" when missing).
QString LangText(const QString& section, const QString& key);

// The record of a camera slot; a slot outside 0..15 raises Subscript out of range (9).
CameraRecordData& CameraRecordAt(int slot);

// Writes the 65 setting names into every record; values are not touched.
void InitCameraRecords();

// Stores a setting with its default rule: a value that compares equal to empty (empty, any
// numeric zero, False, "") stores the setting's default; CtrlIndex then keeps its value.
// Raises Subscript out of range (9) for a slot outside 0..15, or an index outside 0..64 with a
// non-empty value.
void PutNewSetting(int iCamera, int iProperty, const QVariant& iVariant);
// The same rule on a record of the caller's, with "now" taken once by the caller.
void PutNewSetting(CameraRecordData& rec, int iProperty, const QVariant& iVariant, const QDateTime& now);

// The start-up resets of the per-slot run-time values and the re-entry flags.
void ResetRunTimeState();

// Everything back to program start (tests).
void ResetAllGlobals();

// The standard error box: "str_Msg13" of "General", the error number, ". " and the
// description, titled with the procedure's own name.
class RuntimeError;
void ShowStdErrorBox(const RuntimeError& e, const QString& procedure);
// That box's text.
QString StdErrorText(const RuntimeError& e);
void ShowStdErrorBox(const std::exception& e, const QString& procedure);
