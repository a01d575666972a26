#pragma once
// Program settings (main.ini) and language texts.
#include <QString>
#include <cstdint>

QString MainIniPath();
QString LanguageFilePath(const QString& language);

// Mode 0 start-up, 1 the profile commands. failed is 1 only when the language file is missing.
// Any other failure shows the standard error box titled "LoadConfig" and returns at once,
// keeping what was read before it.
void LoadConfig(int16_t& failed, int16_t mode);
