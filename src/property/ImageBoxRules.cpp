#include "property/ImageBoxRules.h"

#include "util/RuntimeError.h"
#include "util/modValue.h"

namespace imagebox {

BoxCheck CheckBoxText(const QString& text) {
    if (text.isEmpty()) return {BoxAction::Push, kResetLevel, QString::number(kResetLevel)};
    int16_t n = 0;
    if (!TryStep([&] { n = val::CInt(QVariant(text)); }))
        return {BoxAction::Reset, kResetLevel, QString::number(kResetLevel)};
    if (n < kMinLevel) return {BoxAction::Correct, kMinLevel, QString::number(kMinLevel)};
    if (n > kMaxLevel) return {BoxAction::Correct, kMaxLevel, QString::number(kMaxLevel)};
    return {BoxAction::Push, n, QString::number(n)};
}

std::array<int16_t, 7> AdjustmentValues(int position, int16_t level) {
    std::array<int16_t, 7> values;
    values.fill(-1);
    if (position >= 1 && position <= static_cast<int>(values.size())) values[static_cast<size_t>(position - 1)] = level;
    return values;
}

}  // namespace imagebox
