// The toolbar layout reader: parses and checks the input as a layout file.
#include "FuzzSupport.h"

#include "platform/ini/IniLine.h"
#include "platform/widgets/LayoutFile.h"
#include "util/RuntimeError.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        widgets::ParseLayout(IniFileText(fuzzsupport::Bytes(data, size)), QStringLiteral("fuzz.atb"));
    } catch (const RuntimeError&) {
        // A malformed layout; the window that loads it reports the error.
    }
    return 0;
}
