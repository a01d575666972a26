#include "property/CameraUsers.h"

#include "property/frmProperty.h"

#include <algorithm>

namespace {
constexpr int kSmallLimit = 8;
constexpr int kLargeLimit = 64;
const QString kReservedName = QStringLiteral("root");
}  // namespace

int CameraUserLimit(const QString& protocol) {
    return protocol.size() >= 10 && protocol.at(9) == QLatin1Char('1') ? kSmallLimit : kLargeLimit;
}

CameraUserFault CheckCameraUser(const QString& name, const QStringList& known, int limit) {
    if (known.size() >= limit) return CameraUserFault::TableFull;
    if (known.contains(name, Qt::CaseInsensitive)) return CameraUserFault::Duplicate;
    if (name.compare(kReservedName, Qt::CaseInsensitive) == 0) return CameraUserFault::Reserved;
    return CameraUserFault::None;
}

void RemoveUserEntry(std::span<UserEntry> table, int16_t& count, int index) {
    const int used = std::clamp<int>(count, 0, static_cast<int>(table.size()));
    if (index < 0 || index >= used) return;
    std::move(table.begin() + index + 1, table.begin() + used, table.begin() + index);
    table[used - 1] = UserEntry{};
    count = static_cast<int16_t>(used - 1);
}
