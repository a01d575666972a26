#include "settings/modConfig.h"

#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/ini/IniFile.h"
#include "settings/SettingRead.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QFileInfo>

namespace {
const char* const kPasswordOption = "7c3e";

// When no language file is loaded yet, the text of the missing-file message is empty; a bare
// path tells the user nothing, so an English text stands in.
const char* const kMissingLanguageText = "The language file was not found: ";

// "empty or 0" gives the fallback, else the number.
int32_t readLongOr(const char* key, int32_t fallback) {
    return ReadSetting(MainIni(), "General", key,
                       [fallback](const QVariant& v) { return val::IsEmptyOrZero(v) ? fallback : val::CLng(v); });
}

// The default main.ini, written byte for byte when the program folder has none: as every save,
// through a temporary file renamed into place, so a start that stops half-way leaves either no
// main.ini or this whole text.
QByteArray DefaultMainIniText() {
    return QByteArray("[General]\r\n"
                      "\tPrivateConfig = s\"\"\r\n"
                      "\tLanguageConfig = s\"english\"\r\n"
                      "\tUserName = s\"admin\"\r\n"
                      "\tPassword = a 12 8 7C 85 6F 47 C8 2E D2 40 5F C9 62 C8 22 3F A7 4E 28 C7 2C 7C\r\n");
}

constexpr int32_t kDefaultReservedSpace = 500;
// The options dialog's box for the space takes four digits. A larger value, only ever typed into
// main.ini by hand, would show there cut to its first four digits: it is reported as a damaged
// value, and the start goes on with the default, which the box then shows.
constexpr int32_t kMostReservedSpaceShown = 9999;

void useDefaultReservedSpace() {
    const QVariant stored = MainIni().ReadKey("General", "DiskReservedSpace");
    const QString text = BadSettingText(errOverflow, MainIni(), "General", "DiskReservedSpace", stored) +
                         QStringLiteral(" Until then the program keeps the default of %1 MB free.").arg(kDefaultReservedSpace);
    ShowStdErrorBox(RuntimeError(errOverflow, text), "LoadConfig");
    DiskReservedSpace = kDefaultReservedSpace;
}

void showMissingLanguage(const QString& path) {
    QString text = LangText("frmMain", "str_frmMain_Msg19");
    if (text.isEmpty()) text = kMissingLanguageText;
    const QString message = val::TextEquals(CurrentLanguage, "japanese") ? path + text : text + path;
    forms::MsgBox(message, forms::vbCritical, "Tarnel");
}
}  // namespace

QString MainIniPath() { return forms::ProgramFolder() + "/main.ini"; }

QString DamagedPasswordText() {
    return LangText("frmLogin", "str_frmLogin_Msg3").arg(MainIniPath());
}

QString LanguageFilePath(const QString& language) {
    return forms::ProgramFolder() + "/lang/" + language + ".ini";
}

namespace {
// The messages of this part speak English: main.ini names the language, so while it or the
// language file cannot be read there are no texts to take them from.

// What is wrong with main.ini as loaded (empty when nothing): it is empty, cannot be read, holds
// no settings or names no language.
// Loads an INI file; what keeps it from being read, or empty.
QString loadProblem(IniFile& ini) {
    try {
        ini.Load();
    } catch (const std::exception& e) {
        return "cannot be read (" + AsRuntimeError(e).description() + ")";
    }
    return {};
}

QString tooLongValue() {
    const auto found = FindTooLongValue(MainIni(), "General", stored::MainIniTextLimits());
    if (!found) return {};
    return QStringLiteral("holds a value of %1 that is longer than any it can use: %2")
        .arg(found->key, ShownSettingValue(found->value));
}

QString mainIniProblem() {
    // Said before the read, which refuses such a file too, to name what the file is.
    if (QString kind = IniFile::Refusal(MainIni().FileName()); !kind.isEmpty()) return kind;
    if (QFileInfo(MainIni().FileName()).size() == 0) return QStringLiteral("is empty");
    if (QString problem = loadProblem(MainIni()); !problem.isEmpty()) return problem;
    if (!MainIni().Sections().contains("General", Qt::CaseInsensitive)) return QStringLiteral("holds no settings");
    if (QString problem = tooLongValue(); !problem.isEmpty()) return problem;
    if (val::CStr(MainIni().ReadKey("General", "LanguageConfig")).isEmpty())
        return QStringLiteral("names no language (the key LanguageConfig in section [General])");
    return {};
}

// Writes the default main.ini and takes its settings. When it cannot be written (the name is a
// folder, the program folder is read-only) the operator is told and the run goes on with the
// default settings in memory, as after a main.ini that was written: the language and the log-in
// are then the defaults, not nothing.
void writeDefaultMainIni(const QString& path) {
    try {
        IniFile::WriteFile(path, DefaultMainIniText());
    } catch (const std::exception& e) {
        ShowStdErrorBox(e, "LoadConfig");
        MainIni().SetFileName(path);
        MainIni().LoadText(DefaultMainIniText());
        return;
    }
    MainIni().Load();
}

// Loads main.ini. One that is damaged is said; the operator may start on the default settings,
// which are then written as a fresh main.ini; otherwise the file stays as it is and false ends
// the start.
bool loadMainIni(const QString& path) {
    const QString problem = mainIniProblem();
    if (problem.isEmpty()) return true;
    const QString text = "The program settings file " + path + " " + problem +
                         ".\r\n\r\nStart with the default settings? They replace this file with a new main.ini "
                         "(log-in admin, password admin). Choose No to end the program and leave the file as it is.";
    if (forms::MsgBox(text, forms::vbYesNo | forms::vbExclamation, "Tarnel") != forms::vbYes) return false;
    writeDefaultMainIni(path);
    return true;
}

// What is wrong with the language file as loaded (empty when nothing): it cannot be read, or it
// lacks the texts every start needs.
QString languageProblem() {
    if (QString kind = IniFile::Refusal(LanguageIni().FileName()); !kind.isEmpty()) return kind;
    if (QString problem = loadProblem(LanguageIni()); !problem.isEmpty()) return problem;
    const QStringList sections = LanguageIni().Sections();
    for (const char* needed : {"General", "frmLogin", "frmMain"})
        if (!sections.contains(needed, Qt::CaseInsensitive)) return QStringLiteral("has no section [%1]").arg(needed);
    return {};
}

// A stored password that cannot be unscrambled must not become the empty password: the log-in
// refuses every password until main.ini is mended or removed, and the rest of the file is read.
void readPassword() {
    PasswordDamaged = false;
    try {
        Password = val::CStr(MainIni().ReadKey("General", "Password", kPasswordOption));
    } catch (const RuntimeError&) {
        Password.clear();
        PasswordDamaged = true;
        forms::MsgBox(DamagedPasswordText(), forms::vbCritical, "Tarnel");
    }
}

void showDamagedLanguage(const QString& path, const QString& problem) {
    forms::MsgBox("The language file " + path + " " + problem +
                      ".\r\n\r\nThe program cannot show its windows without it. Put back the language files of "
                      "the program folder's lang folder, or name another language as LanguageConfig in main.ini.",
                  forms::vbCritical, "Tarnel");
}

// The program-settings steps of LoadConfig (everything before the column table and profile).
// Returns false when the start cannot go on (main.ini or the language file is missing or damaged,
// said in a box). Raises on any other failure.
bool LoadProgramSettings(int16_t& failed) {
    failed = 0;
    const QString mainPath = MainIniPath();
    MainIni().SetFileName(mainPath);
    if (!QFileInfo::exists(mainPath)) writeDefaultMainIni(mainPath);
    else if (!loadMainIni(mainPath)) {
        failed = 1;
        return false;
    }
    CurrentLanguage = val::CStr(MainIni().ReadKey("General", "LanguageConfig"));

    const QString langPath = LanguageFilePath(CurrentLanguage);
    if (!QFileInfo::exists(langPath)) {
        showMissingLanguage(langPath);
        failed = 1;
        return false;
    }
    LanguageIni().SetFileName(langPath);
    const QString damaged = languageProblem();
    if (!damaged.isEmpty()) {
        showDamagedLanguage(langPath, damaged);
        failed = 1;
        return false;
    }

    UserName = val::CStr(MainIni().ReadKey("General", "UserName"));
    readPassword();
    LoadLastConfiguration = readLongOr("LoadLastConfiguration", 0);
    UseOverWrite = readLongOr("UseOverWrite", 0);
    OverWriteMode = readLongOr("OverWriteMode", 0);
    DiskReservedSpace = std::max<int32_t>(readLongOr("DiskReservedSpace", kDefaultReservedSpace), kDefaultReservedSpace);
    if (DiskReservedSpace > kMostReservedSpaceShown) useDefaultReservedSpace();
    OverWriteTime = readLongOr("OverWriteTime", 1440);
    const QString keep = val::CStr(MainIni().ReadKey("General", "KeepMotionFile"));
    KeepMotionFile = keep.isEmpty() || val::TextEquals(keep, "ENABLE") ? 1 : 0;
    const QVariant flag = MainIni().ReadKey("General", "ProxyFlag");
    ProxyFlag = val::IsEmptyOrZero(flag) ? 0 : val::CInt(flag);
    ProxyHost = val::CStr(MainIni().ReadKey("General", "ProxyHost"));
    const int32_t port = readLongOr("ProxyPort", 0);
    if (port < 0 || port > 65535)
        RaiseBadSetting(errOverflow, MainIni(), "General", "ProxyPort", MainIni().ReadKey("General", "ProxyPort"));
    ProxyPort = port;

    return true;
}
}  // namespace

bool LoadConfig(int16_t& failed, int16_t mode, const QString& profile) {
    failed = 0;
    try {
        if (!LoadProgramSettings(failed)) return false;
        if (mode == 1 && !profile.isEmpty()) LoadProfile(profile);
        else LoadColumnsAndProfile(mode);
        return true;
    } catch (const std::exception& e) {
        ShowStdErrorBox(e, "LoadConfig");
        return false;
    }
}

// Every member of ProgramSettings, each named as the global that holds it in force.
#define TARNEL_PROGRAM_SETTINGS(X)                                                                \
    X(UserName) X(Password) X(LoadLastConfiguration) X(UseOverWrite) X(OverWriteMode)             \
    X(DiskReservedSpace) X(OverWriteTime) X(KeepMotionFile) X(ProxyFlag) X(ProxyHost) X(ProxyPort)

ProgramSettings CurrentProgramSettings() {
    ProgramSettings s;
#define TARNEL_TAKE_SETTING(name) s.name = name;
    TARNEL_PROGRAM_SETTINGS(TARNEL_TAKE_SETTING)
#undef TARNEL_TAKE_SETTING
    return s;
}

namespace {
void writeProgramSettings(IniFile& ini, const ProgramSettings& s) {
    ini.WriteKey("General", "UserName", val::Str(s.UserName));
    ini.WriteKey("General", "Password", val::Str(s.Password), kPasswordOption);
    ini.WriteKey("General", "LoadLastConfiguration", val::Lng(s.LoadLastConfiguration));
    ini.WriteKey("General", "UseOverWrite", val::Lng(s.UseOverWrite));
    ini.WriteKey("General", "OverWriteMode", val::Lng(s.OverWriteMode));
    ini.WriteKey("General", "DiskReservedSpace", val::Lng(s.DiskReservedSpace));
    ini.WriteKey("General", "OverWriteTime", val::Lng(s.OverWriteTime));
    ini.WriteKey("General", "ProxyFlag", val::Int(s.ProxyFlag));
    ini.WriteKey("General", "ProxyHost", val::Str(s.ProxyHost));
    // 32-bit: a port above 32767 is a port like any other.
    ini.WriteKey("General", "ProxyPort", val::Lng(s.ProxyPort));
    ini.WriteKey("General", "KeepMotionFile", val::Str(s.KeepMotionFile == 1 ? "ENABLE" : "DISABLE"));
}

void putInForce(const ProgramSettings& s) {
#define TARNEL_PUT_SETTING(name) name = s.name;
    TARNEL_PROGRAM_SETTINGS(TARNEL_PUT_SETTING)
#undef TARNEL_PUT_SETTING
}
}  // namespace

void SaveProgramSettings(const ProgramSettings& settings) {
    IniFile& ini = MainIni();
    // A later save of main.ini (with the profile) must not write what failed here.
    const IniFile before = ini;
    try {
        writeProgramSettings(ini, settings);
        ini.Save();
    } catch (...) {
        ini = before;
        throw;
    }
    putInForce(settings);
}
