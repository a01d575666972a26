#pragma once
// Program settings (main.ini) and language texts.
#include <QString>
#include <cstdint>

QString MainIniPath();
QString LanguageFilePath(const QString& language);
// What the operator is told when main.ini's Password cannot be read (PasswordDamaged): the file,
// the key, and that deleting main.ini brings back the default log-in.
QString DamagedPasswordText();

// Mode 0 start-up, 1 the profile commands. failed is 1 when the program cannot go on: the
// language file is missing or damaged, or main.ini is damaged and the operator did not choose to
// start on the default settings (each said in a box naming the file). Any other failure shows the
// standard error box titled "LoadConfig" and returns at once, keeping what was read before it.
// A profile given with mode 1 is loaded instead of the one main.ini names: a profile command
// records its choice in main.ini only once the profile has loaded. True when all of it was read.
bool LoadConfig(int16_t& failed, int16_t mode, const QString& profile = QString());

// The program settings the operator may change while the program runs.
struct ProgramSettings {
    QString UserName;
    QString Password;
    int32_t LoadLastConfiguration = 0;
    int32_t UseOverWrite = 0;
    int32_t OverWriteMode = 0;
    int32_t DiskReservedSpace = 500;
    int32_t OverWriteTime = 1440;
    int32_t KeepMotionFile = 1;
    int16_t ProxyFlag = 0;
    QString ProxyHost;
    int32_t ProxyPort = 0;  // 0..65535

    bool operator==(const ProgramSettings&) const = default;
};

// The settings in force.
ProgramSettings CurrentProgramSettings();

// Writes the settings into main.ini and saves the file; only once the file is written do they
// come into force, so the program never runs on settings that its next start would not read.
// Raises on failure, leaving main.ini (on disk and in memory) and the settings in force as they were.
void SaveProgramSettings(const ProgramSettings& settings);
