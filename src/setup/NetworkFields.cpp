#include "setup/NetworkFields.h"

#include "util/RuntimeError.h"
#include "util/modHelpFunc.h"

#include <array>
#include <optional>

namespace {

const QString kSeparator = QStringLiteral(".");

// The four numbers of a dotted address, or nothing when the text is not four plain numbers.
std::optional<std::array<int, 4>> AddressNumbers(const QString& text) {
    const QStringList groups = text.split(kSeparator);
    if (groups.size() != 4) return std::nullopt;
    std::array<int, 4> numbers{};
    for (int i = 0; i < 4; ++i) {
        const QString& group = groups[i];
        if (group.isEmpty() || group.size() > 3) return std::nullopt;
        for (const QChar c : group)
            if (c < u'0' || c > u'9') return std::nullopt;
        numbers[static_cast<size_t>(i)] = group.toInt();
    }
    return numbers;
}

QStringList FaultMessage(const char* fieldKey, const char* reasonKey) {
    return {QString::fromLatin1(fieldKey), QString::fromLatin1(reasonKey)};
}

const char* const kFormKey = "str_frmChangeIPAddress_Msg4";
const char* const kValueKey = "str_frmChangeIPAddress_Msg8";
const char* const kMaskBitsKey = "str_frmChangeIPAddress_Msg9";

}  // namespace

QString HostPart(const QString& address) {
    const qsizetype colon = address.indexOf(u':');
    return colon >= 0 ? address.left(colon) : address.trimmed();
}

bool MatchesAddressPattern(const QString& text) {
    try {
        return IsFullMatch(text, kAddressPattern);
    } catch (const RuntimeError&) {
        return false;  // too long for the matcher: certainly no address
    }
}

bool AddressGroupsInRange(const QString& text) {
    if (text.isEmpty()) return true;
    for (const QString& group : text.split(kSeparator)) {
        bool ok = false;
        const int value = group.toInt(&ok);
        if (!ok || value < 0 || value > 255) return false;
    }
    return true;
}

bool IsSubnetMask(const QString& text) {
    const auto numbers = AddressNumbers(text);
    if (!numbers) return false;
    quint32 bits = 0;
    for (const int n : *numbers) {
        if (n > 255) return false;
        bits = (bits << 8) | static_cast<quint32>(n);
    }
    // The zeros after the ones, turned into ones, make a run that reaches bit 0: adding one
    // carries through all of them.
    const quint32 zeros = ~bits;
    return (zeros & (zeros + 1)) == 0;
}

NetworkFieldFault CheckNetworkFields(const QString& address, const QString& mask, const QString& gateway,
                                     ValueFaultText valueText) {
    using K = NetworkFaultKind;
    if (address.isEmpty()) return {NetworkField::Address, K::Empty, {QStringLiteral("str_frmChangeIPAddress_Msg1")}};
    if (mask.isEmpty()) return {NetworkField::Mask, K::Empty, {QStringLiteral("str_frmChangeIPAddress_Msg2")}};
    const struct {
        NetworkField field;
        const QString& text;
        const char* key;
    } fields[] = {{NetworkField::Address, address, "str_frmChangeIPAddress_Msg3"},
                  {NetworkField::Mask, mask, "str_frmChangeIPAddress_Msg5"},
                  {NetworkField::Gateway, gateway, "str_frmChangeIPAddress_Msg7"}};
    for (const auto& f : fields)
        if (!MatchesAddressPattern(f.text)) return {f.field, K::Form, FaultMessage(f.key, kFormKey)};
    const char* const valueKey = valueText == ValueFaultText::OwnText ? kValueKey : kFormKey;
    for (const auto& f : fields)
        if (!AddressGroupsInRange(f.text)) return {f.field, K::Value, FaultMessage(f.key, valueKey)};
    if (!IsSubnetMask(mask))
        return {NetworkField::Mask, K::MaskBits, FaultMessage("str_frmChangeIPAddress_Msg5", kMaskBitsKey)};
    return {};
}

bool SameAddress(const QString& a, const QString& b) {
    if (a == b) return true;
    const auto first = AddressNumbers(a);
    const auto second = AddressNumbers(b);
    return first && second && *first == *second;
}
