#pragma once
// Program settings (main.ini) and language texts.
#include <QByteArray>
#include <QString>
#include <cstdint>

// The default main.ini, written byte for byte when the program folder has none.
QByteArray DefaultMainIniText();
QString MainIniPath();
QString LanguageFilePath(const QString& language);

// Mode 0 start-up, 1 the profile commands. failed is 1 only when the language file is missing.
// Any other failure shows the standard error box titled "LoadConfig" and returns at once,
// keeping what was read before it.
void LoadConfig(int16_t& failed, int16_t mode);

// The program-settings steps of LoadConfig (everything before the column table and profile).
// Returns false when the language file is missing. Raises on any other failure.
bool LoadProgramSettings(int16_t& failed);
