#include "settings/SettingRead.h"

#include <QLocale>

QString ShownSettingValue(const QString& value) {
    constexpr qsizetype kShown = 60;
    if (value.size() <= kShown) return '"' + value + '"';
    // One pass: a "%" in the value is the value's own.
    return QStringLiteral("\"%1...\" (%2 characters)").arg(value.left(kShown), QLocale().toString(value.size()));
}

QString BadSettingText(int number, const IniFile& ini, const QString& section, const QString& key,
                       const QVariant& value) {
    return QStringLiteral("%1: the value %2 of %3 in section [%4] of %5 cannot be used. Correct the "
                          "value or remove its line in that file.")
        .arg(RuntimeError::standardDescription(number), ShownSettingValue(value.toString()), key, section, ini.FileName());
}

void RaiseBadSetting(int number, const IniFile& ini, const QString& section, const QString& key,
                     const QVariant& value) {
    RaiseError(number, BadSettingText(number, ini, section, key, value));
}

std::optional<TooLongValue> FindTooLongValue(const IniFile& ini, const QString& section, const QList<TextLimit>& limits) {
    for (const TextLimit& limit : limits) {
        const QVariant stored = ini.ReadKey(section, limit.key);
        if (stored.typeId() != QMetaType::QString) continue;  // a typed number is short by its type
        QString value = stored.toString();
        if (value.size() > limit.most) return TooLongValue{limit.key, limit.most, std::move(value)};
    }
    return std::nullopt;
}
