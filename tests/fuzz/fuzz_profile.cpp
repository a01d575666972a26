// A profile: the input is the last profile that main.ini names; LoadConfig reads it at start-up
// and SaveConfig writes it back, as the program does between opening and saving a profile.
#include "FuzzSupport.h"

#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"

namespace {

const QString kProfile = QStringLiteral("fuzz.tnl");

QByteArray mainIni() {
    return "[General]\r\nLanguageConfig = s\"english\"\r\nLoadLastConfiguration = l 1\r\nPrivateConfig = s\"" +
           fuzzsupport::HomeFile(kProfile).toUtf8() + "\"\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both files afresh, so each input runs from the same start whatever the last one saved.
    fuzzsupport::WriteHomeFile(QStringLiteral("main.ini"), mainIni());
    fuzzsupport::WriteHomeFile(kProfile, fuzzsupport::Bytes(data, size));
    ResetAllGlobals();
    InitCameraRecords();
    int16_t failed = 0;
    LoadConfig(failed, 0);  // reports its own failures in a message box, which answers itself
    SaveConfig(QString());
    fuzzsupport::EndInput();
    return 0;
}
