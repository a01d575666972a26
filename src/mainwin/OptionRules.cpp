#include "mainwin/OptionRules.h"

#include "util/modValue.h"

#include <QRegularExpression>
#include <cmath>

namespace options {

namespace {
constexpr double kMinReservedSpace = 500;
constexpr double kMaxReservedSpace = 5000;
constexpr double kMinRecycleHours = 1;
constexpr double kMaxRecycleHours = 240;
constexpr double kMinPort = 1;
constexpr double kMaxPort = 65535;

// The rounded value of a decimal text, when it has one.
std::optional<double> roundedValue(const QString& text) {
    const std::optional<double> v = DecimalValue(text);
    if (!v) return std::nullopt;
    return val::RoundHalfEven(*v);
}

bool inRange(std::optional<double> v, double low, double high) { return v && *v >= low && *v <= high; }

// The rounded value of a text when it lies within low..high, else 0.
int32_t wholeWithin(const QString& text, double low, double high) {
    const std::optional<double> v = roundedValue(text);
    return inRange(v, low, high) ? static_cast<int32_t>(*v) : 0;
}
}  // namespace

std::optional<double> DecimalValue(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString t = text.trimmed();
    if (!decimal.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

OptionFields FieldsFor(const ProgramSettings& s) {
    OptionFields f;
    f.userName = s.UserName;
    f.password = s.Password;
    f.confirm = s.Password;
    // A check box shows what the program does with the value: only 1 counts as on.
    f.loadLastConfiguration = s.LoadLastConfiguration == 1;
    f.useRecycle = s.UseOverWrite == 1;
    f.recycleByTime = s.OverWriteMode == 0;
    f.recycleTime = QString::number(s.OverWriteTime / 60);
    f.reservedSpace = QString::number(s.DiskReservedSpace);
    f.keepMotionFile = s.KeepMotionFile == 1;
    f.proxyFlag = s.ProxyFlag != 0;
    f.proxyHost = s.ProxyHost;
    f.proxyPort = QString::number(s.ProxyPort);
    return f;
}

std::optional<Refusal> CheckFields(const OptionFields& f) {
    if (f.proxyFlag) {
        if (f.proxyHost.trimmed().isEmpty() || !DecimalValue(f.proxyPort))
            return Refusal{Field::ProxyHost, {"str_frmOptions_Msg3"}};
        if (!inRange(roundedValue(f.proxyPort), kMinPort, kMaxPort))
            return Refusal{Field::ProxyPort, {"str_frmOptions_Msg4"}};
    }
    if (f.userName.isEmpty()) return Refusal{Field::UserName, {"str_frmOptions_Msg1"}};
    if (f.password != f.confirm) return Refusal{Field::Password, {"str_frmOptions_Msg2"}};
    // The space is checked as typed, the hours as rounded: 4999.6 MB passes (and is kept as
    // 5000), 0.5 hours does not.
    if (!inRange(DecimalValue(f.reservedSpace), kMinReservedSpace, kMaxReservedSpace))
        return Refusal{Field::ReservedSpace, {"str_frmOptions_Msg7", "str_frmOptions_Msg5"}};
    if (!inRange(roundedValue(f.recycleTime), kMinRecycleHours, kMaxRecycleHours))
        return Refusal{Field::RecycleTime, {"str_frmOptions_Msg7", "str_frmOptions_Msg6"}};
    return std::nullopt;
}

ProgramSettings SettingsFrom(const OptionFields& f) {
    ProgramSettings s;
    s.UserName = f.userName;
    s.Password = f.password;
    s.LoadLastConfiguration = f.loadLastConfiguration ? 1 : 0;
    s.UseOverWrite = f.useRecycle ? 1 : 0;
    s.OverWriteMode = f.recycleByTime ? 0 : 1;
    s.OverWriteTime = wholeWithin(f.recycleTime, kMinRecycleHours, kMaxRecycleHours) * 60;
    s.DiskReservedSpace = wholeWithin(f.reservedSpace, kMinReservedSpace, kMaxReservedSpace);
    s.KeepMotionFile = f.keepMotionFile ? 1 : 0;
    s.ProxyFlag = f.proxyFlag ? 1 : 0;
    s.ProxyHost = f.proxyHost;
    // Without the proxy the port is not checked: what is no port at all is kept as 0, so the
    // next start does not refuse the file.
    s.ProxyPort = wholeWithin(f.proxyPort, 0, kMaxPort);
    return s;
}

QString TabOf(Field field) {
    switch (field) {
    case Field::ProxyHost:
    case Field::ProxyPort: return QStringLiteral("Networking");
    case Field::UserName:
    case Field::Password: return QStringLiteral("Account");
    case Field::ReservedSpace:
    case Field::RecycleTime: break;
    }
    return QStringLiteral("SystemConfiguration");
}

}  // namespace options
