// A profile: the input is the text of the profile that LoadConfig reads at start-up, and what
// SaveConfig writes back, as the program does between opening and saving a profile. The program
// settings and the language texts are loaded once; each input then starts from the same camera
// records and column table, and is parsed and written back in memory.
#include "FuzzSupport.h"

#include "platform/ini/IniFile.h"
#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kProfile = QStringLiteral("fuzz.tnl");

// The column table as the start left it, for every input to begin with.
int16_t g_startColumns = 0;
decltype(ColumnTable) g_startColumnTable;

QByteArray mainIni() {
    return "[General]\r\nLanguageConfig = s\"english\"\r\nLoadLastConfiguration = l 1\r\nPrivateConfig = s\"" +
           fuzzsupport::HomeFile(kProfile).toUtf8() + "\"\r\n";
}

// Every input begins here and ends by coming back here, so that an input that leaks nothing
// frees as many blocks as it allocates (else libFuzzer looks for a leak after it).
void startState() {
    // An input fills the slots below the count it leaves and at most the one at it.
    const int touched = std::clamp<int>(NumOfCamera + 1, 0, kMaxCameras);
    for (int slot = 0; slot < touched; ++slot) CameraRecord[slot] = CameraRecordData{};
    InitCameraRecords();
    NumOfCamera = 0;
    NumOfColumn = g_startColumns;
    ColumnTable = g_startColumnTable;
    ProfileIni().LoadText(QByteArray());
    fuzzsupport::EndInput();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(true);
    fuzzsupport::WriteHomeFile(QStringLiteral("main.ini"), mainIni());
    // The untitled profile as the last one: the start ends with its six columns.
    QFile untitled(UntitledProfilePath());
    if (!untitled.open(QIODevice::ReadOnly)) std::abort();
    fuzzsupport::WriteHomeFile(kProfile, untitled.readAll());
    ResetAllGlobals();
    int16_t failed = 0;
    LoadConfig(failed, 0);
    if (failed != 0 || ProfileIni().FileName() != fuzzsupport::HomeFile(kProfile)) {
        std::fprintf(stderr, "fuzz set-up failed: the start does not load\n");
        std::abort();
    }
    g_startColumns = NumOfColumn;
    g_startColumnTable = ColumnTable;
    WriteProfileValues();  // main.ini now holds every key a save writes
    startState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As LoadConfig and SaveConfig do, each failure in the standard error box (it answers itself).
    try {
        ProfileIni().LoadText(fuzzsupport::Bytes(data, size));
        LoadProfileContents();
    } catch (const std::exception& e) {
        ShowStdErrorBox(e, "LoadConfig");
    }
    try {
        WriteProfileValues();
        ProfileIni().Text();
    } catch (const std::exception& e) {
        ShowStdErrorBox(e, "SaveConfig");
    }
    startState();
    return 0;
}
