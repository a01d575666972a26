#pragma once
// Reading one value of a settings file (main.ini, a profile) that must be a number: a value that
// is no number or out of range is reported with the file, the section, the key and the value,
// and what the operator can do, under its own error number, so the standard error box tells more
// than "Overflow". The file itself is not touched.
#include "platform/ini/IniFile.h"
#include "util/RuntimeError.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// A stored value as a message shows it, in quotes: one longer than a line is cut, with its length
// said, so a damaged file with a huge value still gives a box that opens at once.
QString ShownSettingValue(const QString& value);

// The description RaiseBadSetting raises with.
QString BadSettingText(int number, const IniFile& ini, const QString& section, const QString& key,
                       const QVariant& value);
[[noreturn]] void RaiseBadSetting(int number, const IniFile& ini, const QString& section, const QString& key,
                                  const QVariant& value);

// The longest text a key's value can sensibly hold. A longer value is damage: no camera and no
// step of the program gives one, and taking it on would only make every step that handles it
// (a list that lays it out, a message that names it) slow.
struct TextLimit {
    QString key;
    qsizetype most;
};
struct TooLongValue {
    QString key;
    qsizetype most = 0;
    QString value;
};
// The first key of section (in the order of limits) whose text is longer than its limit.
std::optional<TooLongValue> FindTooLongValue(const IniFile& ini, const QString& section, const QList<TextLimit>& limits);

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
