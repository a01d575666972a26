#include "settings/SettingRead.h"

QString BadSettingText(int number, const IniFile& ini, const QString& section, const QString& key,
                       const QVariant& value) {
    return QStringLiteral("%1: the value \"%2\" of %3 in section [%4] of %5 cannot be used. Correct the "
                          "value or remove its line in that file.")
        .arg(RuntimeError::standardDescription(number), value.toString(), key, section, ini.FileName());
}

void RaiseBadSetting(int number, const IniFile& ini, const QString& section, const QString& key,
                     const QVariant& value) {
    RaiseError(number, BadSettingText(number, ini, section, key, value));
}
