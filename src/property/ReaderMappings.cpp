#include "property/ReaderMappings.h"

#include "property/SettingsReader.h"
#include "util/modBitOps.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace reader {

namespace {
const QString kNoAddress = QStringLiteral("0.0.0.0");

// Character 4 of the device-flags string tells a camera ("0") from a video server.
bool isCamera(const QString& protocol) { return protocol.mid(3, 1) == QLatin1String("0"); }
// Characters 6 to 8: the model code.
QString modelCode(const QString& protocol) { return protocol.mid(5, 3); }

QString twoDigits(int n) {
    const QString s = QString::number(n);
    return s.size() < 2 ? QLatin1Char('0') + s : s;
}
}  // namespace

QString CutAtColon(const QString& address) {
    const int colon = address.indexOf(QLatin1Char(':'));
    return colon <= 0 ? address : address.left(colon);
}

AddressRead ReadAddress(const std::optional<QString>& answering, const std::optional<QString>& configured,
                        const QString& boxBefore, const QString& firstBefore) {
    AddressRead r;
    r.box = answering.value_or(boxBefore);
    if (r.box == kNoAddress && configured) {
        r.box = CutAtColon(*configured);
        if (r.box == kNoAddress) r.box = QString::fromLatin1(kFallbackAddress);
    }
    r.lastIPAddress = r.box;
    r.firstIPAddress = configured ? CutAtColon(*configured) : firstBefore;
    if (r.box != r.firstIPAddress) r.box = r.firstIPAddress;
    return r;
}

AssignmentRead AssignmentOf(int16_t assignment, int protocolBefore) {
    AssignmentRead r;
    r.protocol = protocolBefore;
    if (BitTestInteger(assignment, 0)) {
        r.manual = true;
    } else if (BitTestInteger(assignment, 1)) {
        r.manual = false;
        r.protocol = sheet::ProtocolDHCP;
    }
    const int bits[] = {8, 9, 10, 11};
    for (int i = 0; i < 4; ++i)
        if (BitTestInteger(assignment, static_cast<uint8_t>(bits[i]))) r.protocol = sheet::ProtocolRARP + i;
    return r;
}

QString SubnetMaskShown(const QString& mask) { return mask == kNoAddress ? QString::fromLatin1(kUsualSubnetMask) : mask; }

int OptionOf(int32_t value, int count, int before) { return value >= 0 && value < count ? value : before; }

QString EssidShown(const QString& essid) { return essid.isEmpty() ? QStringLiteral("Any") : essid; }

WepFormat WepFormatOf(int16_t wepFlag) {
    if (BitTestInteger(wepFlag, 8)) return {1, 26, QStringLiteral("WlanWEPKeyHEX")};
    return {0, 13, QStringLiteral("WlanWEPKey")};
}

QString PortShown(int32_t port, const QString& usual) { return port == 0 ? usual : QString::number(port); }

ResolutionList ResolutionListOf(const QString& protocol, std::optional<int16_t> resolution) {
    ResolutionList r;
    const bool shortList = UsesShortResolutionList(protocol);
    if (shortList) {
        r.items = QStringList{QStringLiteral("320 * 240"), QStringLiteral("640 * 480")};
        r.hueKey = QStringLiteral("str_lblHueA2");
    } else {
        r.items = QStringList{QStringLiteral("160 * 120"), QStringLiteral("320 * 240"), QStringLiteral("640 * 480")};
        r.hueKey = QStringLiteral("str_lblHue");
    }
    if (resolution) {
        const int entry = shortList ? *resolution - 1 : *resolution;
        if (entry >= 0 && entry < r.items.size()) r.selected = entry;
    }
    return r;
}

QStringList FrameRatesFor(const QString& language) {
    if (sheet::IsOemLanguage(language)) return {"Auto", "1", "2", "3", "5", "7", "9", "15", "20"};
    return {"Auto", "1", "5", "7", "15", "20"};
}

int FrameRateIndex(const QStringList& rates, int16_t frameRate) {
    return frameRate == 0 ? rates.indexOf(QStringLiteral("Auto")) : rates.indexOf(QString::number(frameRate));
}

LightFreqRead LightFreqOf(int32_t lightFreq, bool videoServer, const LightFreqRead& before) {
    LightFreqRead r = before;
    if (videoServer) {
        r.videoSource = lightFreq & 1;
        r.videoStandard = (lightFreq & 2) != 0 ? 1 : 0;
    } else {
        r.lightFreq = lightFreq & 1;
    }
    return r;
}

int EntryOf(int32_t value, int count, int before) { return OptionOf(value, count, before); }

int UsersKept(int userCount, int tableSize) { return std::clamp(userCount, 0, tableSize); }

int TimeZoneIndex(int16_t zone) {
    int minutes = zone;
    if (BitTestInteger(zone, 15)) {
        int16_t magnitude = zone;
        BitClearInteger(magnitude, 15);
        minutes = -magnitude;
    }
    const int index = static_cast<int>(std::floor(minutes / 60.0)) + 12;
    return index >= 0 && index < kTimeZoneCount ? index : -1;
}

ClockTexts ClockTextsOf(int year, int month, int day, int hour, int minute, int second) {
    // A clock that is no date and time (a camera whose clock ran off its range reads as an
    // invalid one) is unknown: empty boxes, never a made-up or negative date.
    if (year < 1 || !QDate(year, month, day).isValid() || !QTime(hour, minute, second).isValid()) return {};
    return {QString::number(year), twoDigits(month),  twoDigits(day),
            twoDigits(hour),       twoDigits(minute), twoDigits(second)};
}

TwoBits TwoBitsOf(int16_t value) { return {BitTestInteger(value, 0), BitTestInteger(value, 1)}; }

PathRepair RepairPathOptions(int32_t pathOptions, int32_t driverIndex) {
    PathRepair r{pathOptions, false};
    // A working path outside 1..4 names no row: there is nothing to make usable.
    if (driverIndex < 1 || driverIndex > 4) return r;
    const auto bit = static_cast<uint8_t>(driverIndex - 1);
    if (!BitTestLong(pathOptions, bit)) {
        BitSetLong(r.pathOptions, bit);
        r.repaired = true;
    }
    return r;
}

QList<sheet::PathRow> PathRowsOf(int16_t pathOptions, int16_t driverIndex, const std::array<QString, 4>& paths) {
    QList<sheet::PathRow> rows;
    for (int k = 1; k <= 4; ++k)
        rows.append({BitTestInteger(pathOptions, static_cast<uint8_t>(k - 1)), driverIndex == k, paths[k - 1]});
    return rows;
}

int RecordingActionOf(int32_t mode) { return OptionOf(mode, 3, -1); }

QString FirmwareFilter(const QString& protocol, const QString& serverModel, const LanguageText& text) {
    const QString section = isCamera(protocol) ? QStringLiteral("Camera_FW_Path") : QStringLiteral("Video_FW_Path");
    const QString code = modelCode(protocol);
    QString filter = text(section, QStringLiteral("str_") + code + QLatin1Char('_') + serverModel);
    if (filter.trimmed().isEmpty()) filter = text(section, QStringLiteral("str_") + code + QStringLiteral("_default"));
    if (filter.trimmed().isEmpty()) filter = QString::fromLatin1(kBuiltInFirmwareFilter);
    return filter;
}

}  // namespace reader
