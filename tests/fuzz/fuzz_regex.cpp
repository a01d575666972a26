// The matcher's full-match test. The input is the text, then a NUL (or, without one, a line
// break), then the pattern, both UTF-8; an input without either is a pattern for an empty text.
#include "FuzzSupport.h"

#include "util/RuntimeError.h"
#include "util/modHelpFunc.h"
#include "util/modRegEx.h"

// The instrumented build takes some fifty times as long per matching step: a fiftieth of the
// budget keeps a runaway pattern to about the time it takes in the program, well inside the
// fuzzer's time-out, and still far beyond what a sound pattern needs.
constexpr int32_t kFuzzSteps = modRegEx::kMaxSteps / 50;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(false);
    modRegEx::SetMaxSteps(kFuzzSteps);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    qsizetype cut = bytes.indexOf('\0');
    if (cut < 0) cut = bytes.indexOf('\n');
    const QString text = cut < 0 ? QString() : QString::fromUtf8(bytes.first(cut));
    const QString pattern = QString::fromUtf8(cut < 0 ? bytes : bytes.sliced(cut + 1));
    try {
        IsFullMatch(text, pattern);
    } catch (const RuntimeError&) {
        // A bad pattern, or a text too long for the matcher's depth: the input checks report it.
    }
    return 0;
}
