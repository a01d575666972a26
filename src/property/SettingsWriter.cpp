#include "property/SettingsWriter.h"

namespace writer {

WriteChoice ChooseWrite(int32_t changeMask, int32_t imageChangeMask) {
    if (changeMask & 2) return {1, 0};
    if (changeMask & 4) return {2, imageChangeMask};
    return {};
}

QString StoredAddressAfterWrite(const QString& stored, const QString& sent, bool manual, const WriteResult& result) {
    if (!manual || result.commitUnanswered || result.notApplied.contains(QStringLiteral("SysIPAddress"))) return stored;
    return sent;
}

}  // namespace writer
