#include "platform/camera/sim/SimulatedDevice.h"

#include "platform/camera/sim/CamNetIni.h"
#include "platform/camera/sim/SimTftpServer.h"
#include "platform/forms/Forms.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <algorithm>
#include <QDebug>
#include <QRegularExpression>
#include <QSet>
#include <utility>

namespace camsim {
namespace {

const QString kSource = QStringLiteral("CameraServer");

// Image parameters in the order SetImageAdjustment takes them.
const std::array<const char*, 7> kImageOrder = {"ImageResolution", "ImageCompression", "ImageFrameRate",
                                                "ImageBrightness", "ImageContrast",    "ImageHue",
                                                "ImageLightFreq"};

// Parameters a factory reset leaves alone, so that the device stays where it is on the network.
bool keptByFactoryReset(const ParamSpec& spec) {
    const QString n = spec.Name();
    return n == QLatin1String("DeviceType") || n == QLatin1String("SysIPAddress") ||
           n == QLatin1String("SysSubnetMask") || n == QLatin1String("SysDefaultGateway");
}

bool parseInteger(const QString& text, qlonglong& out) {
    bool ok = false;
    out = text.trimmed().toLongLong(&ok, 0);  // decimal, or hexadecimal with "0x"
    return ok;
}

}  // namespace

SimulatedDevice::SimulatedDevice() {
    for (const ParamSpec& spec : AllParams()) {
        if (spec.group == ParamGroup::Selector) continue;
        const int triggers = spec.scope == ParamScope::Device ? 1 : kTriggerCount;
        const int outputs = spec.scope == ParamScope::Output ? kTriggerOutputCount : 1;
        for (int t = 0; t < triggers; ++t)
            for (int o = 0; o < outputs; ++o) m_values.insert(Key(spec, t, o), spec.Factory());
    }
    m_upClock.start();
    m_backTimer.setSingleShot(true);
    QObject::connect(&m_backTimer, &QTimer::timeout, &m_backTimer, [this] { m_offline = false; });
}

SimulatedDevice::~SimulatedDevice() = default;

QString SimulatedDevice::Key(const ParamSpec& spec, int trigger, int output) {
    switch (spec.scope) {
    case ParamScope::Device: return spec.Name();
    case ParamScope::Trigger: return spec.Name() + '/' + QString::number(trigger);
    case ParamScope::Output: return spec.Name() + '/' + QString::number(trigger) + '/' + QString::number(output);
    }
    return spec.Name();
}

QString SimulatedDevice::IniKey(const ParamSpec& spec, int trigger, int output) {
    const QString prefix = QStringLiteral("Trigger%1.").arg(trigger + 1);
    switch (spec.scope) {
    case ParamScope::Device: return spec.Name();
    case ParamScope::Trigger: return prefix + spec.Name();
    case ParamScope::Output: return prefix + spec.Name() + QString::number(output + 1);
    }
    return spec.Name();
}

const ParamSpec& SimulatedDevice::Spec(const QString& name) const {
    const ParamSpec* spec = FindParam(name);
    if (!spec) RaiseError(errInvalidCall, QStringLiteral("Unknown device parameter \"%1\"").arg(name), kSource);
    return *spec;
}

// ---- identity --------------------------------------------------------------------------

DeviceIdentity SimulatedDevice::Identity() const {
    DeviceIdentity id;
    id.macAddress = MacText();
    id.hwVersion = hwVersion;
    id.romVersion = romVersion;
    id.fwVersion = fwVersion;
    id.ipAddress = FormatIPv4(Address());
    id.upTime = UpTime();
    id.serverModel = serverModel;
    id.serverName = Value("SysName").toString();
    id.location = Value("SysLocation").toString();
    id.serverStatus = serverStatus;
    id.protocol = protocol;
    id.subnetMask = Value("SysSubnetMask").toString();
    id.defaultGateway = Value("SysDefaultGateway").toString();
    return id;
}

qint32 SimulatedDevice::UpTime() const {
    const qint64 up = m_upTimeBase + m_upClock.elapsed() / 1000;
    return static_cast<qint32>(qMin<qint64>(up, 0x7FFFFFFF));
}

void SimulatedDevice::SetUpTime(qint32 seconds) {
    m_upTimeBase = qMax(0, seconds);
    m_upClock.restart();
}

bool SimulatedDevice::HasTriggerOutputs() const { return (Value("DeviceType").toInt() & (1 << 22)) == 0; }

int SimulatedDevice::UserLimit() const {
    return protocol.size() >= 10 && protocol[9] == '1' ? kUserLimitSmall : kUserLimitLarge;
}

// ---- stored parameters -----------------------------------------------------------------

QVariant SimulatedDevice::Value(const QString& name, int trigger, int output) const {
    const ParamSpec& spec = Spec(name);
    return m_values.value(Key(spec, trigger, output));
}

void SimulatedDevice::SetValue(const QString& name, const QVariant& stored, int trigger, int output) {
    const ParamSpec& spec = Spec(name);
    if (spec.group == ParamGroup::Selector || !IsAcceptedValue(spec, stored))
        RaiseError(errInvalidCall, QStringLiteral("Value not accepted for \"%1\"").arg(name), kSource);
    m_values.insert(Key(spec, trigger, output), stored);
}

quint32 SimulatedDevice::Address() const {
    quint32 address = 0;
    int port = 0;
    ParseHostPort(Value("SysIPAddress").toString(), address, port);
    return address;
}

// ---- parameters through a control --------------------------------------------------------

QVariant SimulatedDevice::ReadParameter(const QString& name) const {
    const ParamSpec& spec = Spec(name);
    if (name == QLatin1String("TriggerIndex")) return QVariant(static_cast<qint32>(m_triggerIndex));
    if (name == QLatin1String("TriggerOutputTimeIndex")) return QVariant(static_cast<qint32>(m_outputIndex));
    return m_values.value(Key(spec, m_triggerIndex, m_outputIndex));
}

void SimulatedDevice::WriteParameter(const QString& name, const QVariant& value) {
    const ParamSpec& spec = Spec(name);
    if (spec.group == ParamGroup::Fixed)
        RaiseError(errInvalidCall, QStringLiteral("Device parameter \"%1\" cannot be written").arg(name), kSource);
    const QVariant stored = NormalizeParamValue(spec, value);
    if (spec.group == ParamGroup::Selector) {
        if (!IsAcceptedValue(spec, stored))
            RaiseError(errSubscript, QStringLiteral("\"%1\" selects 0 to %2").arg(name).arg(spec.high), kSource);
        (name == QLatin1String("TriggerIndex") ? m_triggerIndex : m_outputIndex) = stored.toInt();
        return;
    }
    m_pending.append({&spec, m_triggerIndex, m_outputIndex, stored});
}

bool SimulatedDevice::Apply(const Pending& p) {
    if (!IsAcceptedValue(*p.spec, p.value)) return false;  // the device keeps its value
    const QString name = p.spec->Name();
    if (name == QLatin1String("SysIPAddress")) {
        quint32 address = 0;
        int port = 0;
        ParseHostPort(p.value.toString(), address, port);
        if (m_host && m_host->AddressTaken(address, this)) return false;
    }
    m_values.insert(Key(*p.spec, p.trigger, p.output), p.value);
    // The key format is carried by which of the two key parameters was written last.
    if (name == QLatin1String("WlanWEPKeyHEX") || name == QLatin1String("WlanWEPKey")) {
        qint32 flag = m_values.value("WlanWEPFlag").toInt();
        flag = name == QLatin1String("WlanWEPKeyHEX") ? (flag | 0x0100) : (flag & ~0x0100);
        m_values.insert("WlanWEPFlag", QVariant(flag));
    }
    return true;
}

QStringList SimulatedDevice::Commit(int mode, int mask) {
    if (mode != 1 && mode != 2)
        RaiseError(errInvalidCall, QStringLiteral("Commit mode %1 is not 1 or 2").arg(mode), kSource);
    bool changed = false;
    QStringList refused;
    const QList<Pending> pending = std::exchange(m_pending, {});
    for (const Pending& p : pending) {
        if (mode == 2) {
            const int bit = CommitMaskBit(p.spec->group);
            if (bit < 0 || ((mask >> bit) & 1) == 0) continue;
        }
        if (Apply(p)) changed = true;
        else refused << IniKey(*p.spec, p.trigger, p.output);
    }
    if (changed) Changed();
    if (mode == 1) Restart(kCommitRestartMs);
    return refused;
}

void SimulatedDevice::AdjustImage(const std::array<int, 7>& values) {
    bool changed = false;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == -1) continue;
        const ParamSpec& spec = Spec(QString::fromLatin1(kImageOrder[i]));
        const QVariant stored(static_cast<qint32>(values[i]));
        if (!IsAcceptedValue(spec, stored)) continue;
        m_values.insert(spec.Name(), stored);
        changed = true;
    }
    if (changed) Changed();
}

bool SimulatedDevice::SetNetworkAddress(const QString& address, const QString& mask, const QString& gateway) {
    quint32 ip = 0;
    quint32 other = 0;
    if (!ParseIPv4(address, ip) || !IsLoopback(ip) || !ParseIPv4(mask, other)) return false;
    if (!gateway.isEmpty() && !ParseIPv4(gateway, other)) return false;
    if (m_host && m_host->AddressTaken(ip, this)) return false;
    m_values.insert("SysIPAddress", FormatIPv4(ip));
    m_values.insert("SysSubnetMask", mask);
    m_values.insert("SysDefaultGateway", gateway);
    Changed();
    return true;
}

// ---- accounts ----------------------------------------------------------------------------

bool SimulatedDevice::HasAdminAccount() const {
    return !Value("SysAdminID").toString().isEmpty() || !Value("SysAdminPassword").toString().isEmpty();
}

Account SimulatedDevice::Match(const QString& user, const QString& password) const {
    if (HasAdminAccount() && user == Value("SysAdminID").toString() &&
        password == Value("SysAdminPassword").toString())
        return Account::Admin;
    for (const DeviceUser& u : m_users)
        if (u.name == user && u.password == password) return Account::User;
    return Account::None;
}

bool SimulatedDevice::Admits(const QString& user, const QString& password) const {
    return !loginRequired || Match(user, password) != Account::None;
}

bool SimulatedDevice::AddUser(const DeviceUser& user) {
    if (user.name.isEmpty() || user.name.compare(QLatin1String("root"), Qt::CaseInsensitive) == 0) return false;
    if (m_users.size() >= UserLimit()) return false;
    for (const DeviceUser& u : m_users)
        if (u.name.compare(user.name, Qt::CaseInsensitive) == 0) return false;
    m_users.append(user);
    Changed();
    return true;
}

bool SimulatedDevice::DeleteUser(int index) {
    if (index < 0 || index >= m_users.size()) return false;
    m_users.removeAt(index);
    Changed();
    return true;
}

// ---- clock -------------------------------------------------------------------------------

namespace {
// The device's clock chip counts the years 1970 to 2099.
constexpr int kFirstClockYear = 1970;
constexpr int kLastClockYear = 2099;

QDateTime firstClockTime() { return QDateTime(QDate(kFirstClockYear, 1, 1), QTime(0, 0)); }
QDateTime lastClockTime() { return QDateTime(QDate(kLastClockYear, 12, 31), QTime(23, 59, 59)); }
}  // namespace

// A clock that reaches the chip's last second stops there until it is set again, and a stopped
// clock is stored as such, so a start after it stopped does not take it for one that ran past.
QDateTime SimulatedDevice::Clock() const { return std::min(forms::Now().addSecs(clockOffsetSecs), lastClockTime()); }

bool SimulatedDevice::ClockStopped() const { return forms::Now().addSecs(clockOffsetSecs) >= lastClockTime(); }

qint64 SimulatedDevice::MsecsUntilClockStops() const {
    const qint64 left = forms::Now().addSecs(clockOffsetSecs).msecsTo(lastClockTime());
    return left > 0 ? left : -1;
}

bool SimulatedDevice::ClockOffsetFits(qint64 offsetSecs) {
    const QDateTime now = forms::Now();
    return offsetSecs >= now.secsTo(firstClockTime()) && offsetSecs <= now.secsTo(lastClockTime());
}

bool SimulatedDevice::ClockRanPast(qint64 offsetSecs) {
    // No clock set while the program's clock was past the first year is further ahead than this.
    const qint64 mostSet = firstClockTime().secsTo(lastClockTime());
    return offsetSecs >= 0 && offsetSecs <= mostSet && offsetSecs > forms::Now().secsTo(lastClockTime());
}

bool SimulatedDevice::SetClock(int second, int minute, int hour, int day, int month, int year) {
    if (year < kFirstClockYear || year > kLastClockYear) return false;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) return false;
    clockOffsetSecs = forms::Now().secsTo(QDateTime(date, time));
    Changed();
    return true;
}

// ---- network presence ----------------------------------------------------------------------

bool SimulatedDevice::Online() const {
    return !m_offline || (m_offlineMs > 0 && m_offlineClock.elapsed() >= m_offlineMs);
}

bool SimulatedDevice::AnswersOnPort(int port) const {
    if (port < 0 || port == 80 || port == 8481) return true;
    if ((Value("SysPortFlag").toInt() & 1) == 0) return false;
    const int web = Value("SysWebServerPort").toInt();
    const int image = Value("SysGetImagePort").toInt();
    return port == (web == 0 ? 80 : web) || port == (image == 0 ? 8481 : image);
}

void SimulatedDevice::ResetRuntime() {
    m_pending.clear();
    m_triggerIndex = 0;
    m_outputIndex = 0;
    m_outputs = {};
    m_upgradeMode = false;
    if (m_tftp) {
        m_tftp->Stop();
        m_tftp.release()->deleteLater();  // the image may be arriving through it right now
    }
    SetUpTime(0);
}

// Off the network for ms (scaled). Even a restart scaled to nothing lasts until the event loop
// runs again, so a caller always finds the device away right after the call.
void SimulatedDevice::Restart(int ms) {
    ResetRuntime();
    m_offline = true;
    m_offlineMs = forms::ScaledMs(ms);
    m_offlineClock.start();
    m_backTimer.start(m_offlineMs);
}

void SimulatedDevice::Reboot() { Restart(kRebootMs); }

void SimulatedDevice::FactoryReset() {
    for (const ParamSpec& spec : AllParams()) {
        if (spec.group == ParamGroup::Selector || keptByFactoryReset(spec)) continue;
        for (auto it = m_values.begin(); it != m_values.end(); ++it)
            if (it.key() == spec.Name() || it.key().startsWith(spec.Name() + '/')) it.value() = spec.Factory();
    }
    m_users.clear();
    loginRequired = false;
    Changed();
    Restart(kRebootMs);
}

bool SimulatedDevice::PrepareUpgrade() {
    if (!m_tftp) {
        auto server = std::make_unique<SimTftpServer>([this](const QByteArray& image) { InstallFirmware(image); });
        if (!server->Listen(Address())) return false;
        m_tftp = std::move(server);
    }
    m_upgradeMode = true;
    return true;
}

int SimulatedDevice::TftpPort() const { return m_upgradeMode && m_tftp ? m_tftp->Port() : 0; }

QString SimulatedDevice::FirmwareVersionOf(const QByteArray& image) {
    static const QByteArray marker = QByteArrayLiteral("FWVersion=");
    const qsizetype at = image.indexOf(marker);
    if (at < 0) return {};
    QByteArray version;
    for (qsizetype i = at + marker.size(); i < image.size() && version.size() < 32; ++i) {
        const char c = image.at(i);
        if (c < 0x20 || c > 0x7E) break;
        version += c;
    }
    return QString::fromLatin1(version.trimmed());
}

void SimulatedDevice::InstallFirmware(const QByteArray& image) {
    const QString version = FirmwareVersionOf(image);
    if (!version.isEmpty() && version != fwVersion) {
        fwVersion = version;
        Changed();
    }
    Restart(kRebootMs);
}

void SimulatedDevice::StartMotionEvent(int sizePercent) {
    m_motionSize = qBound(1, sizePercent, 100);
    ++m_motionSerial;
}

int SimulatedDevice::TriggerOutput(int n) const {
    return n >= 1 && n <= 2 && HasTriggerOutputs() ? m_outputs[static_cast<size_t>(n - 1)] : 0;
}

void SimulatedDevice::SetTriggerOutput(int n, int on) {
    if (n >= 1 && n <= 2 && HasTriggerOutputs()) m_outputs[static_cast<size_t>(n - 1)] = on ? 1 : 0;
}

void SimulatedDevice::Changed() {
    if (m_host) m_host->DeviceChanged(this);
}

// ---- camnet.ini ----------------------------------------------------------------------------

void SimulatedDevice::WriteTo(IniSection& s) const {
    s.Add("MACAddress", MacText());
    s.Add("HWVersion", hwVersion);
    s.Add("ROMVersion", romVersion);
    s.Add("FWVersion", fwVersion);
    s.Add("ServerModel", serverModel);
    s.Add("Protocol", protocol);
    s.Add("ServerStatus", QString::number(serverStatus));
    s.Add("UpTime", QString::number(UpTime()));
    s.Add("LoginRequired", loginRequired ? "1" : "0");
    s.Add("ClockOffset", QString::number(clockOffsetSecs));
    if (ClockStopped()) s.Add("ClockStopped", "1");
    s.Add("MotionSchedule", QString::number(motionScheduleSecs));
    for (const ParamSpec& spec : AllParams()) {
        if (spec.group == ParamGroup::Selector) continue;
        const auto text = [&](int t, int o) {
            const QVariant v = m_values.value(Key(spec, t, o));
            return spec.IsNumber() ? QString::number(v.toInt()) : v.toString();
        };
        const int triggers = spec.scope == ParamScope::Device ? 1 : kTriggerCount;
        const int outputs = spec.scope == ParamScope::Output ? kTriggerOutputCount : 1;
        for (int t = 0; t < triggers; ++t)
            for (int o = 0; o < outputs; ++o) s.Add(IniKey(spec, t, o), text(t, o));
    }
    for (int i = 0; i < m_users.size(); ++i) {
        const QString prefix = QStringLiteral("User%1.").arg(i + 1);
        s.Add(prefix + "Name", m_users[i].name);
        s.Add(prefix + "Password", m_users[i].password);
        s.Add(prefix + "Flags", QString::number(m_users[i].flags));
    }
}

namespace {

// Where a camnet.ini key of a device section points.
struct KeyTarget {
    const ParamSpec* spec = nullptr;
    int trigger = 0;
    int output = 0;
    int user = -1;  // 0-based user number for "UserN.Field"
    QString field;  // identity key or user field
};

bool resolveKey(const QString& key, KeyTarget& target) {
    static const QRegularExpression userKey(QStringLiteral("^User(\\d{1,3})\\.(Name|Password|Flags)$"));
    static const QRegularExpression triggerKey(QStringLiteral("^Trigger([1-9])\\.([A-Za-z]+?)([1-9])?$"));
    static const QSet<QString> identity = {"MACAddress", "HWVersion", "ROMVersion",    "FWVersion",  "ServerModel",
                                           "Protocol",   "ServerStatus", "UpTime", "LoginRequired", "ClockOffset",
                                           "ClockStopped", "MotionSchedule"};
    if (identity.contains(key)) {
        target.field = key;
        return true;
    }
    if (const auto m = userKey.match(key); m.hasMatch()) {
        target.user = m.captured(1).toInt() - 1;
        target.field = m.captured(2);
        return target.user >= 0;
    }
    if (const auto m = triggerKey.match(key); m.hasMatch()) {
        target.trigger = m.captured(1).toInt() - 1;
        if (target.trigger >= kTriggerCount) return false;
        const ParamSpec* spec = FindParam(m.captured(2) + m.captured(3));
        if (spec && spec->scope == ParamScope::Trigger) {
            target.spec = spec;
            return true;
        }
        spec = FindParam(m.captured(2));
        if (!spec || spec->scope != ParamScope::Output || m.captured(3).isEmpty()) return false;
        target.output = m.captured(3).toInt() - 1;
        target.spec = spec;
        return target.output < kTriggerOutputCount;
    }
    const ParamSpec* spec = FindParam(key);
    if (!spec || spec->scope != ParamScope::Device || spec->group == ParamGroup::Selector) return false;
    target.spec = spec;
    return true;
}

}  // namespace

bool SimulatedDevice::ReadFrom(const IniSection& section, IniError& error) {
    QMap<int, DeviceUser> users;
    QMap<int, int> userLines;
    bool haveMac = false;
    bool haveAddress = false;
    bool clockPutBack = false;
    bool clockStopped = false;
    const auto fail = [&](int line, const QString& message) {
        error = {line, message};
        return false;
    };
    for (const IniEntry& e : section.entries) {
        KeyTarget target;
        if (!resolveKey(e.key, target)) return fail(e.line, QStringLiteral("unknown key \"%1\"").arg(e.key));
        qlonglong n = 0;
        const bool numeric = parseInteger(e.value, n);
        if (target.spec) {
            QVariant stored(e.value);
            if (target.spec->IsNumber()) {
                if (!numeric) return fail(e.line, QStringLiteral("\"%1\" must be a whole number").arg(e.key));
                if (!TryStep([&] { stored = NormalizeParamValue(*target.spec, QVariant(n)); }))
                    return fail(e.line, QStringLiteral("\"%1\" is too large").arg(e.key));
            }
            if (!IsAcceptedValue(*target.spec, stored))
                return fail(e.line, QStringLiteral("\"%1\" is not a value the camera takes").arg(e.key));
            m_values.insert(Key(*target.spec, target.trigger, target.output), stored);
            haveAddress = haveAddress || e.key == QLatin1String("SysIPAddress");
            continue;
        }
        if (target.user >= 0) {
            DeviceUser& u = users[target.user];
            userLines.insert(target.user, e.line);
            if (target.field == QLatin1String("Name")) u.name = e.value;
            else if (target.field == QLatin1String("Password")) u.password = e.value;
            else if (!numeric || n < -32768 || n > 32767)
                return fail(e.line, QStringLiteral("\"%1\" must be a 16-bit number").arg(e.key));
            else u.flags = static_cast<qint16>(n);
            continue;
        }
        const QString& f = target.field;
        if (f == QLatin1String("MACAddress")) {
            if (!ParseMac(e.value, mac)) return fail(e.line, QStringLiteral("MACAddress must be six numbers 0-255 joined by \".\""));
            haveMac = true;
        } else if (f == QLatin1String("HWVersion")) hwVersion = e.value;
        else if (f == QLatin1String("ROMVersion")) romVersion = e.value;
        else if (f == QLatin1String("FWVersion")) fwVersion = e.value;
        else if (f == QLatin1String("ServerModel")) serverModel = e.value;
        else if (f == QLatin1String("Protocol")) protocol = e.value;
        else if (!numeric) return fail(e.line, QStringLiteral("\"%1\" must be a whole number").arg(e.key));
        else if (f == QLatin1String("ServerStatus") && (n < -32768 || n > 32767))
            return fail(e.line, QStringLiteral("ServerStatus must be a 16-bit number"));
        else if (f == QLatin1String("ServerStatus")) serverStatus = static_cast<qint16>(n);
        else if (f == QLatin1String("UpTime") && (n < 0 || n > 0x7FFFFFFF))
            return fail(e.line, QStringLiteral("UpTime must be 0 or more seconds"));
        else if (f == QLatin1String("UpTime")) SetUpTime(static_cast<qint32>(n));
        else if (f == QLatin1String("LoginRequired")) loginRequired = n != 0;
        else if (f == QLatin1String("ClockStopped")) clockStopped = n != 0;
        else if (f == QLatin1String("MotionSchedule") && (n < 0 || n > 86400))
            return fail(e.line, QStringLiteral("MotionSchedule must be 0 to 86400 seconds"));
        else if (f == QLatin1String("MotionSchedule")) motionScheduleSecs = static_cast<int>(n);
        else if (ClockRanPast(n)) {
            clockOffsetSecs = forms::Now().secsTo(lastClockTime());
            clockPutBack = true;
        } else if (!ClockOffsetFits(n))
            return fail(e.line, QStringLiteral("ClockOffset puts the clock outside the years %1 to %2")
                                    .arg(kFirstClockYear)
                                    .arg(kLastClockYear));
        else clockOffsetSecs = n;
    }
    if (!haveMac) return fail(section.line, QStringLiteral("[%1] has no MACAddress").arg(section.name));
    if (!haveAddress) return fail(section.line, QStringLiteral("[%1] has no SysIPAddress").arg(section.name));
    // A clock the camera kept running past its last year: the camera stays with its settings.
    m_clockPutBack = clockPutBack && !clockStopped;
    if (m_clockPutBack)
        qWarning().noquote() << QStringLiteral("camera network: the clock of [%1] (%2) had run past %3 and is put back to it")
                                    .arg(section.name, Value("SysIPAddress").toString(), val::DateTimeText(lastClockTime()));
    m_users.clear();
    int expected = 0;
    for (auto it = users.cbegin(); it != users.cend(); ++it, ++expected) {
        const int line = userLines.value(it.key());
        if (it.key() != expected) return fail(line, QStringLiteral("users must be numbered 1, 2, 3 ... without a gap"));
        if (it->name.isEmpty()) return fail(line, QStringLiteral("User%1 has no name").arg(it.key() + 1));
        for (const DeviceUser& u : m_users)
            if (u.name.compare(it->name, Qt::CaseInsensitive) == 0)
                return fail(line, QStringLiteral("user \"%1\" appears twice").arg(it->name));
        m_users.append(*it);
    }
    if (m_users.size() > UserLimit())
        return fail(section.line, QStringLiteral("[%1] has more than %2 users").arg(section.name).arg(UserLimit()));
    return true;
}

}  // namespace camsim
