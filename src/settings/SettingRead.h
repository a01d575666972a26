#pragma once
// Reading one value of a settings file (main.ini, a profile) that must be a number: a value that
// is no number or out of range is reported with the file, the section, the key and the value,
// and what the operator can do, under its own error number, so the standard error box tells more
// than "Overflow". The file itself is not touched.
#include "platform/ini/IniFile.h"
#include "util/RuntimeError.h"

#include <QString>
#include <QVariant>

// A stored value as a message shows it, in quotes: one longer than a line is cut, with its length
// said, so a damaged file with a huge value still gives a box that opens at once.
QString ShownSettingValue(const QString& value);

// The description RaiseBadSetting raises with.
QString BadSettingText(int number, const IniFile& ini, const QString& section, const QString& key,
                       const QVariant& value);
[[noreturn]] void RaiseBadSetting(int number, const IniFile& ini, const QString& section, const QString& key,
                                  const QVariant& value);

// convert(value of section/key), a run-time error of it raised again by RaiseBadSetting.
template <typename Convert>
auto ReadSetting(const IniFile& ini, const QString& section, const QString& key, Convert convert)
    -> decltype(convert(QVariant())) {
    const QVariant value = ini.ReadKey(section, key);
    try {
        return convert(value);
    } catch (const RuntimeError& e) {
        RaiseBadSetting(e.number(), ini, section, key, value);
    }
}
