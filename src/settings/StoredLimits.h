#pragma once
// The longest text of every value the program stores: a camera's section of a profile, the
// profile's own sections and main.ini. One table serves three sides, so that a value the program
// stores is always one it reads back:
// - the reader refuses a longer value as damage (FindTooLongValue with these limits);
// - every box that edits a stored value takes no more than its limit (or a smaller length of its own);
// - what a camera reports is cut to the limit as it is taken into the record, and the profile
//   writer cuts the same way, so no source of a value can make a profile the reader refuses.
#include "settings/CameraRecord.h"
#include "settings/SettingRead.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace stored {
// The longest text a camera setting (a cs:: index) is stored with.
qsizetype MostCameraValue(int setting);
// The same as a box's maximum length.
int BoxLength(int setting);

// The text values of a profile section the reader checks, each with its limit; none for a
// section the program does not read.
QList<TextLimit> ProfileTextLimits(const QString& section);

// The text values of main.ini's [General] section the reader checks, and the limit of one of
// them as a box's maximum length.
const QList<TextLimit>& MainIniTextLimits();
int MainIniBoxLength(const QString& key);

// value as the record keeps it for setting: a text longer than the setting's limit cut to it,
// anything else as it is. A camera may report a name or a version as long as it likes; what the
// program keeps of it is what it can store.
QVariant Kept(int setting, const QVariant& value);
// A text the profile writer puts under section and key, cut to the table's limit for it (a column
// caption the language file makes longer than the reader takes, say).
QString KeptProfileText(const QString& section, const QString& key, const QString& text);
// Every setting of rec as Kept gives it: for a record that has just taken what a camera reports.
void KeepWithinLimits(CameraRecordData& rec);
}  // namespace stored
