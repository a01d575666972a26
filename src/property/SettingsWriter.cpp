#include "property/SettingsWriter.h"

#include "property/ReaderMappings.h"
#include "property/SettingsReader.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"


namespace writer {

namespace {
constexpr int kZoneOffset = 12;     // the position of "+0"
constexpr int16_t kNegative = static_cast<int16_t>(0x8000);
}  // namespace

WriteChoice ChooseWrite(int32_t changeMask, int32_t imageChangeMask) {
    if (changeMask & 2) return {1, 0};
    if (changeMask & 4) return {2, imageChangeMask};
    return {};
}

QString StoredAddressAfterWrite(const QString& stored, const QString& sent, bool manual, const WriteResult& result) {
    const bool taken =
        result.mode == 1 && !result.commitUnanswered && !result.notApplied.contains(QStringLiteral("SysIPAddress"));
    if (!manual || !taken || sent.isEmpty()) return stored;
    return sent;
}

QString NormalizedImageLevel(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("64");
    double level = 0;
    if (!val::ParseNumber(text, level)) return QStringLiteral("1");
    if (level < 1) return QStringLiteral("1");
    if (level > 128) return QStringLiteral("128");
    return text;
}

QString NormalizedWlanChannel(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("14");
    int16_t channel = 0;
    if (!TryStep([&] { channel = val::CInt(QVariant(text)); })) return QStringLiteral("14");
    if (channel > 14) return QStringLiteral("14");
    if (channel < 1) return QStringLiteral("1");
    return text;
}

int16_t ZoneMinutes(int position) {
    const int minutes = (position - kZoneOffset) * 60;
    if (minutes < 0) return static_cast<int16_t>(-minutes | kNegative);
    return static_cast<int16_t>(minutes);
}

std::optional<int16_t> ZoneToSend(int position, int16_t zoneRead) {
    if (position < 0 || position >= reader::kTimeZoneCount) return std::nullopt;
    if (position == reader::TimeZoneIndex(zoneRead)) return zoneRead;  // the position the reader showed
    return ZoneMinutes(position);
}

// The value of a frame-rate entry the reader listed: "Auto" is 0, every other entry its number.
std::optional<int16_t> FrameRateValue(int position, const QString& language) {
    const QStringList rates = reader::FrameRatesFor(language);
    if (position < 0 || position >= rates.size()) return std::nullopt;
    return rates[position] == QLatin1String("Auto") ? int16_t{0} : static_cast<int16_t>(rates[position].toShort());
}

std::optional<int16_t> ResolutionValue(int position, const QString& protocol) {
    if (position < 0) return std::nullopt;
    return static_cast<int16_t>(reader::UsesShortResolutionList(protocol) ? position + 1 : position);
}

std::optional<int32_t> LightFreqValue(bool videoServer, int lightFreq, int videoSource, int videoStandard) {
    if (!videoServer) {
        if (lightFreq < 0) return std::nullopt;
        return lightFreq;
    }
    int32_t bits = 0;
    if (videoSource == 1) bits |= 1;
    if (videoStandard == 1) bits |= 2;
    return bits;
}

int16_t PortBits(const QString& text) {
    const int32_t port = val::CLng(QVariant(text));
    if (port < 0 || port > 0xFFFF) RaiseError(errOverflow, QStringLiteral("A port is 0 to 65535"));
    return static_cast<int16_t>(static_cast<uint16_t>(port));
}

}  // namespace writer
