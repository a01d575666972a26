// The INI component: loads a file made of the input, then reads every key in it, plain and as
// the scrambled form that main.ini's log-in password is read with.
#include "FuzzSupport.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/IniLine.h"
#include "util/RuntimeError.h"

namespace {

const QString kFile = QStringLiteral("fuzz.ini");
const QString kPasswordOption = QStringLiteral("7c3e");

void readKey(const IniFile& ini, const QString& section, const QString& key) {
    try {
        ini.ReadKey(section, key);
        ini.ReadKey(section, key, kPasswordOption);
    } catch (const RuntimeError&) {
        // A value that is not in the scrambled form; the program reports it like any failure.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    fuzzsupport::WriteHomeFile(kFile, bytes);
    IniFile ini;
    ini.SetFileName(fuzzsupport::HomeFile(kFile));
    try {
        ini.Load();
    } catch (const RuntimeError&) {
        return 0;
    }
    // The component lists no keys; the shared line grammar finds them as the loader saw them.
    QString section;
    for (const QString& text : IniFileText(bytes).split('\n')) {
        const IniLine line = ReadIniLine(text);
        if (line.kind == IniLine::Section) section = line.name;
        else if (line.kind == IniLine::Key) readKey(ini, section, line.name);
    }
    ini.Sections();
    return 0;
}
