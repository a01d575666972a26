#include "platform/camera/sim/NetAddress.h"

#include <QStringList>

namespace camsim {
namespace {

// A decimal group of 1..maxDigits digits with a value up to maxValue.
bool parseGroup(const QString& text, int maxDigits, int maxValue, int& value) {
    if (text.isEmpty() || text.size() > maxDigits) return false;
    value = 0;
    for (QChar c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return value <= maxValue;
}

}  // namespace

bool ParseIPv4(const QString& text, quint32& address) {
    const QStringList groups = text.split('.');
    if (groups.size() != 4) return false;
    quint32 result = 0;
    for (const QString& g : groups) {
        int v = 0;
        if (!parseGroup(g, 3, 255, v)) return false;
        result = (result << 8) | static_cast<quint32>(v);
    }
    address = result;
    return true;
}

QString FormatIPv4(quint32 address) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

bool IsLoopback(quint32 address) { return (address >> 24) == 127; }

bool ParseHostPort(const QString& text, quint32& address, int& port) {
    const qsizetype colon = text.indexOf(':');
    if (colon < 0) {
        port = -1;
        return ParseIPv4(text, address);
    }
    int p = 0;
    if (!parseGroup(text.mid(colon + 1), 5, 65535, p) || p == 0) return false;
    if (!ParseIPv4(text.left(colon), address)) return false;
    port = p;
    return true;
}

bool ParseMac(const QString& text, MacAddress& mac) {
    const QStringList parts = text.split('.');
    if (parts.size() != 6) return false;
    for (int i = 0; i < 6; ++i) {
        int v = 0;
        if (!parseGroup(parts[i], 3, 255, v)) return false;
        mac[static_cast<size_t>(i)] = static_cast<quint8>(v);
    }
    return true;
}

QString FormatMac(const MacAddress& mac) {
    QStringList parts;
    for (quint8 b : mac) parts << QString::number(b);
    return parts.join('.');
}

}  // namespace camsim
