#pragma once
// Address texts of the simulated camera network: IPv4 addresses in dotted form, an address
// optionally followed by ":" and a port, and MAC addresses in the camera control's form
// (six decimal bytes joined by ".").
#include <QString>
#include <array>
#include <cstdint>

namespace camsim {

// Four decimal groups 0..255 joined by "." (one to three digits each, nothing else).
bool ParseIPv4(const QString& text, quint32& address);
QString FormatIPv4(quint32 address);
bool IsLoopback(quint32 address);  // 127.0.0.0/8

// "a.b.c.d" or "a.b.c.d:port" (port 1..65535). port is -1 when none is given.
bool ParseHostPort(const QString& text, quint32& address, int& port);

using MacAddress = std::array<quint8, 6>;
// Six decimal numbers 0..255 joined by "."; leading zeros are allowed on input.
bool ParseMac(const QString& text, MacAddress& mac);
QString FormatMac(const MacAddress& mac);

}  // namespace camsim
