#include "platform/camera/sim/DeviceParameters.h"

#include "platform/camera/sim/NetAddress.h"
#include "util/RuntimeError.h"

#include <QHash>

namespace camsim {
namespace {

using T = ParamType;
using G = ParamGroup;
using S = ParamScope;
using R = ParamRule;

constexpr qint32 kMax16 = 32767;
constexpr qint32 kMaxPort = 65535;

const QList<ParamSpec> kParams = {
    {"DeviceType", T::Number, 32, G::Fixed, S::Device, R::Any, 0, 0, "", 0},
    {"SysName", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "Camera Server", 0},
    {"SysLocation", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"SysAdminID", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"SysAdminPassword", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"SysIPAssignment", T::Number, 16, G::Restart, S::Device, R::BitMask, 0, 0x0F03, "", 1},
    {"SysIPAddress", T::Text, 0, G::Restart, S::Device, R::LoopbackHost, 0, 0, "127.0.1.1", 0},
    {"SysSubnetMask", T::Text, 0, G::Restart, S::Device, R::Address, 0, 0, "255.255.255.0", 0},
    {"SysDefaultGateway", T::Text, 0, G::Restart, S::Device, R::AddressOrEmpty, 0, 0, "127.0.1.254", 0},
    {"SysPPPoEServiceName", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"SysPPPoEUserID", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"SysPPPoEPassword", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"SysDNS1IPAddress", T::Text, 0, G::Restart, S::Device, R::AddressOrEmpty, 0, 0, "", 0},
    {"SysDNS2IPAddress", T::Text, 0, G::Restart, S::Device, R::AddressOrEmpty, 0, 0, "", 0},
    {"WlanMode", T::Number, 16, G::Restart, S::Device, R::Range, 0, 2, "", 0},
    {"WlanESSID", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"WlanChannel", T::Number, 16, G::Restart, S::Device, R::Range, 1, 14, "", 11},
    {"WlanWEPFlag", T::Number, 16, G::Fixed, S::Device, R::BitMask, 0, 0x0100, "", 0},
    {"WlanWEPKeyHEX", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"WlanWEPKey", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"SysPortFlag", T::Number, 16, G::Restart, S::Device, R::BitMask, 0, 0x0003, "", 0},
    {"SysWebServerPort", T::Number, 16, G::Restart, S::Device, R::Port, 1, kMaxPort, "", 80},
    {"SysGetImagePort", T::Number, 16, G::Restart, S::Device, R::Port, 1, kMaxPort, "", 8481},
    {"SysLEDControl", T::Number, 16, G::Restart, S::Device, R::Range, 0, 2, "", 0},
    {"SysActiveXLocation", T::Text, 0, G::Restart, S::Device, R::Any, 0, 0, "", 0},
    {"ImageBrightness", T::Number, 16, G::Image, S::Device, R::Range, 1, 128, "", 64},
    {"ImageContrast", T::Number, 16, G::Image, S::Device, R::Range, 1, 128, "", 64},
    {"ImageHue", T::Number, 16, G::Image, S::Device, R::Range, 1, 128, "", 64},
    {"ImageResolution", T::Number, 16, G::Image, S::Device, R::Range, 0, 2, "", 2},
    {"ImageCompression", T::Number, 16, G::Image, S::Device, R::Range, 0, 4, "", 2},
    {"ImageFrameRate", T::Number, 16, G::Image, S::Device, R::Range, 0, 30, "", 0},
    {"ImageLightFreq", T::Number, 32, G::Image, S::Device, R::BitMask, 0, 0x0003, "", 0},
    {"DateMode", T::Number, 16, G::DateTime, S::Device, R::Range, 0, 1, "", 1},
    {"DateSyncServer", T::Text, 0, G::DateTime, S::Device, R::Any, 0, 0, "", 0},
    {"DateSyncProtocol", T::Number, 16, G::DateTime, S::Device, R::Range, 0, 1, "", 0},
    {"DateSyncTimeZone", T::Number, 16, G::DateTime, S::Device, R::TimeZone, 0, 0, "", 0},
    {"TriggerIndex", T::Number, 16, G::Selector, S::Device, R::Range, 0, kTriggerCount - 1, "", 0},
    {"TriggerOption", T::Number, 16, G::Trigger, S::Trigger, R::BitMask, 0, 0x0003, "", 0},
    {"TriggerSMTPAddress", T::Text, 0, G::Trigger, S::Trigger, R::Any, 0, 0, "", 0},
    {"TriggerMailSender", T::Text, 0, G::Trigger, S::Trigger, R::Any, 0, 0, "", 0},
    {"TriggerMailReceiver", T::Text, 0, G::Trigger, S::Trigger, R::Any, 0, 0, "", 0},
    {"TriggerSendingInterval", T::Number, 16, G::Trigger, S::Trigger, R::Range, 0, kMax16, "", 60},
    {"TriggerSendingTimes", T::Number, 16, G::Trigger, S::Trigger, R::Range, 0, kMax16, "", 1},
    {"TriggerOutputOption", T::Number, 16, G::Trigger, S::Trigger, R::BitMask, 0, 0x0003, "", 0},
    {"TriggerOutputTimeIndex", T::Number, 16, G::Selector, S::Device, R::Range, 0, kTriggerOutputCount - 1, "", 0},
    {"TriggerOutputTime", T::Number, 16, G::Trigger, S::Output, R::Range, 0, kMax16, "", 1},
};

bool isIntegerType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

}  // namespace

QVariant ParamSpec::Factory() const {
    if (IsNumber()) return QVariant(static_cast<qint32>(factoryNumber));
    return QVariant(QString::fromLatin1(factoryText));
}

const QList<ParamSpec>& AllParams() { return kParams; }

const ParamSpec* FindParam(const QString& name) {
    static const QHash<QString, const ParamSpec*> index = [] {
        QHash<QString, const ParamSpec*> h;
        for (const ParamSpec& p : kParams) h.insert(p.Name(), &p);
        return h;
    }();
    return index.value(name, nullptr);
}

QVariant NormalizeParamValue(const ParamSpec& spec, const QVariant& value) {
    const QString source = QStringLiteral("SetParameter");
    if (!spec.IsNumber()) {
        if (value.typeId() != QMetaType::QString)
            RaiseError(errTypeMismatch, QStringLiteral("Device parameter \"%1\" takes a text").arg(spec.Name()), source);
        return value;
    }
    if (!isIntegerType(value))
        RaiseError(errTypeMismatch, QStringLiteral("Device parameter \"%1\" takes a whole number").arg(spec.Name()), source);
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    const bool unsignedBig = value.typeId() == QMetaType::ULongLong && value.toULongLong() > 0xFFFFFFFFULL;
    if (spec.bits == 16) {
        if (!ok || unsignedBig || n < -32768 || n > 65535)
            RaiseError(errOverflow, QStringLiteral("Device parameter \"%1\" takes a 16-bit number").arg(spec.Name()), source);
        const auto bits = static_cast<quint16>(n & 0xFFFF);
        if (spec.rule == ParamRule::Port) return QVariant(static_cast<qint32>(bits));
        return QVariant(static_cast<qint32>(static_cast<qint16>(bits)));
    }
    if (!ok || unsignedBig || n < -2147483648LL || n > 4294967295LL)
        RaiseError(errOverflow, QStringLiteral("Device parameter \"%1\" takes a 32-bit number").arg(spec.Name()), source);
    return QVariant(static_cast<qint32>(static_cast<quint32>(n & 0xFFFFFFFF)));
}

bool IsAcceptedValue(const ParamSpec& spec, const QVariant& stored) {
    if (spec.IsNumber() != (stored.typeId() != QMetaType::QString)) return false;
    quint32 address = 0;
    int port = 0;
    switch (spec.rule) {
    case ParamRule::Any:
        return true;
    case ParamRule::Range:
    case ParamRule::Port: {
        const qint32 n = stored.toInt();
        return n >= spec.low && n <= spec.high;
    }
    case ParamRule::BitMask: {
        const qint32 n = stored.toInt();
        return n >= 0 && (n & ~spec.high) == 0;
    }
    case ParamRule::TimeZone: {
        const quint16 bits = static_cast<quint16>(stored.toInt() & 0xFFFF);
        return (bits & 0x7FFF) <= 13 * 60;
    }
    case ParamRule::Address:
        return ParseIPv4(stored.toString(), address);
    case ParamRule::AddressOrEmpty:
        return stored.toString().isEmpty() || ParseIPv4(stored.toString(), address);
    case ParamRule::LoopbackHost:
        return ParseHostPort(stored.toString(), address, port) && IsLoopback(address);
    }
    return false;
}

int CommitMaskBit(ParamGroup group) {
    switch (group) {
    case ParamGroup::Image: return 0;
    case ParamGroup::DateTime: return 1;
    case ParamGroup::Trigger: return 2;
    default: return -1;
    }
}

}  // namespace camsim
