#pragma once
// The named device parameters a simulated camera keeps: type, width, commit group, whether the
// camera keeps one per trigger or per trigger output, the values it accepts, and the factory
// value. Numbers are stored as 32-bit values; a 16-bit parameter holds the signed 16-bit value
// of the bit pattern it was given (0x81E0 is stored as -32288, as an Integer reads it).
#include <QList>
#include <QString>
#include <QVariant>

namespace camsim {

constexpr int kTriggerCount = 2;        // triggers selected by "TriggerIndex"
constexpr int kTriggerOutputCount = 2;  // outputs selected by "TriggerOutputTimeIndex"

enum class ParamType { Text, Number };

// Which commit applies a parameter: mode 1 applies every group; mode 2 the live groups of its
// mask (bit 0 image, bit 1 date and time, bit 2 triggers). Fixed parameters are only read;
// selectors apply at once.
enum class ParamGroup { Fixed, Restart, Image, DateTime, Trigger, Selector };

// Device: one value; Trigger: one per trigger; Output: one per trigger and output.
enum class ParamScope { Device, Trigger, Output };

enum class ParamRule {
    Any,             // any text
    Range,           // low..high
    BitMask,         // only the bits in high
    TimeZone,        // sign and magnitude minutes: bit 15 negative, magnitude 0..780
    Address,         // a dotted IPv4 address
    AddressOrEmpty,  // the same or the empty text
    LoopbackHost,    // an address in 127.0.0.0/8, optionally ":" and a port
    Port,            // a TCP port low..high, kept unsigned (16 bits: 40000 stays 40000)
};

struct ParamSpec {
    const char* name;
    ParamType type;
    int bits;  // 16 or 32 for numbers, 0 for texts
    ParamGroup group;
    ParamScope scope;
    ParamRule rule;
    qint32 low;
    qint32 high;
    const char* factoryText;  // texts
    qint32 factoryNumber;     // numbers

    bool IsNumber() const { return type == ParamType::Number; }
    QString Name() const { return QString::fromLatin1(name); }
    QVariant Factory() const;
};

// Every parameter, in the order the property sheet first reads them.
const QList<ParamSpec>& AllParams();
// The parameter of that exact name, or null.
const ParamSpec* FindParam(const QString& name);

// The stored form of a value handed to the device: a QString for a text, a qint32 for a number
// (a 16-bit parameter takes -32768..65535 and keeps the 16-bit pattern, read as signed, or as
// unsigned for a port: -25536 and 40000 are both the port 40000). Raises RuntimeError
// Type mismatch (13) for a value of the wrong kind and Overflow (6) for a number too wide.
QVariant NormalizeParamValue(const ParamSpec& spec, const QVariant& value);

// True when the device takes the stored value; the device keeps its old value otherwise.
bool IsAcceptedValue(const ParamSpec& spec, const QVariant& stored);

// Mask bit of a live group in a mode 2 commit, -1 for the others.
int CommitMaskBit(ParamGroup group);

}  // namespace camsim
