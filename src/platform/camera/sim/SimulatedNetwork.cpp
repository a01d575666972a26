#include "platform/camera/sim/SimulatedNetwork.h"

#include "platform/camera/sim/CamNetIni.h"
#include "platform/files/ReadFile.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QtDebug>
#include <algorithm>

namespace camsim {
namespace {

std::unique_ptr<SimulatedNetwork> g_instance;
SimulatedNetwork::SaveFailureReport g_saveFailureReport;

const char* const kDefaultHost = "127.0.1.254";
const char* const kDefaultMask = "255.255.255.0";
const char* const kDefaultControlVersion = "4.2.1.3";

struct DefaultDevice {
    const char* mac;
    const char* address;
    const char* model;
    const char* protocol;
    qint32 deviceType;
    const char* name;
    const char* location;
    bool loginRequired;
    const char* adminId;
    const char* adminPassword;
    QList<DeviceUser> users;
};

// Four cameras on the program's subnet, one of each kind the program tells apart, and one on
// another subnet that only a broadcast reaches.
QList<DefaultDevice> defaultDevices() {
    return {
        {"0.13.136.16.1.1", "127.0.1.1", "CS-300", "1010100100", 0, "Entrance", "Ground floor", false, "", "", {}},
        {"0.13.136.16.1.2", "127.0.1.2", "CS-300W", "1010001000", 1 << 29, "Yard", "Back yard", true, "admin",
         "admin", {{"guest", "guest", 0}, {"operator", "switch", 1}}},
        {"0.13.136.16.1.3", "127.0.1.3", "VS-410", "1011010000", 1 << 28, "Gate", "Main gate", false, "admin",
         "gate", {}},
        {"0.13.136.16.1.4", "127.0.1.4", "CS-210", "1010002001", 1 << 22, "Stairs", "Staircase", true, "admin",
         "stairs", {{"watch", "watch", 0}}},
        {"0.13.136.16.2.1", "127.0.2.10", "CS-300", "1010000100", 0, "Store room", "Basement", true, "admin",
         "store", {}},
    };
}

std::unique_ptr<SimulatedDevice> makeDevice(const DefaultDevice& d) {
    auto device = std::make_unique<SimulatedDevice>();
    ParseMac(QString::fromLatin1(d.mac), device->mac);
    device->hwVersion = QStringLiteral("1.0");
    device->romVersion = QStringLiteral("1.12");
    device->fwVersion = QStringLiteral("3.82.14");
    device->serverModel = QString::fromLatin1(d.model);
    device->protocol = QString::fromLatin1(d.protocol);
    device->loginRequired = d.loginRequired;
    const QString address = QString::fromLatin1(d.address);
    device->SetValue("DeviceType", QVariant(d.deviceType));
    device->SetValue("SysIPAddress", address);
    device->SetValue("SysDefaultGateway", address.section('.', 0, 2) + QStringLiteral(".254"));
    device->SetValue("SysName", QString::fromUtf8(d.name));
    device->SetValue("SysLocation", QString::fromUtf8(d.location));
    device->SetValue("SysAdminID", QString::fromLatin1(d.adminId));
    device->SetValue("SysAdminPassword", QString::fromLatin1(d.adminPassword));
    for (const DeviceUser& u : d.users) device->AddUser(u);
    return device;
}

// The devices hold timers, so they go with the application object rather than at exit.
void dropInstance() { g_instance.reset(); }

}  // namespace

SimulatedNetwork& SimulatedNetwork::Instance() {
    static const bool dropWithApplication = [] {
        if (QCoreApplication::instance()) qAddPostRoutine(dropInstance);
        return true;
    }();
    Q_UNUSED(dropWithApplication);
    if (!g_instance) {
        g_instance = std::make_unique<SimulatedNetwork>();
        g_instance->Load(forms::ProgramFolder() + '/' + QLatin1String(kFileName));
    }
    return *g_instance;
}

SimulatedNetwork& SimulatedNetwork::Reload() {
    g_instance.reset();
    return Instance();
}

namespace {
// The longest the clock watch sleeps before it looks again (the program's clock may be set).
constexpr qint64 kLongestClockWaitMs = 60 * 60 * 1000;
}  // namespace

SimulatedNetwork::SimulatedNetwork() : SimulatedNetwork(NoDevices{}) { UseDefaults(); }

SimulatedNetwork::SimulatedNetwork(NoDevices) {
    Clear();
    m_clockStop.setSingleShot(true);
    m_clockStop.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_clockStop, &QTimer::timeout, &m_clockStop, [this] {
        // Save arms the watch again; a wait that ended early only waits on.
        if (StoppedClocks() != m_stoppedClocks) Save();
        else WatchClockStops();
    });
}

std::unique_ptr<SimulatedNetwork> SimulatedNetwork::FromText(const QByteArray& text, IniError& error) {
    std::unique_ptr<SimulatedNetwork> net(new SimulatedNetwork(NoDevices{}));
    if (!net->Parse(text, error)) return nullptr;
    return net;
}

SimulatedNetwork::~SimulatedNetwork() = default;

void SimulatedNetwork::UseDefaults() {
    Clear();
    for (const DefaultDevice& d : defaultDevices()) Adopt(makeDevice(d));
}

// No devices, the default [Network] values.
void SimulatedNetwork::Clear() {
    m_devices.clear();
    m_controlVersion = QString::fromLatin1(kDefaultControlVersion);
    ParseIPv4(QString::fromLatin1(kDefaultHost), m_hostAddress);
    ParseIPv4(QString::fromLatin1(kDefaultMask), m_hostMask);
}

void SimulatedNetwork::Adopt(std::unique_ptr<SimulatedDevice> device) {
    device->SetHost(this);
    m_devices.push_back(std::move(device));
}

namespace {
// A camera network of a few dozen devices takes a few dozen KB; a file of megabytes is none.
constexpr qint64 kMostFileBytes = 4 * 1024 * 1024;
}  // namespace

void SimulatedNetwork::Load(const QString& path) {
    m_filePath = path;
    m_persistent = false;
    QByteArray text;
    QString why;
    const files::ReadFault fault =
        files::ReadRegularFile(path, kMostFileBytes, &text, &why, QStringLiteral("a camera network file"));
    if (fault == files::ReadFault::Missing) {
        UseDefaults();
        m_persistent = true;
        Save();
        return;
    }
    // A file that is not read (a named pipe, a folder, one too large) is never saved over.
    IniError error;
    if (fault != files::ReadFault::None) {
        error = {0, QStringLiteral("it ") + why};
    } else if (Parse(text, error)) {
        m_persistent = true;
        KeepCorrections();
        WatchClockStops();
        return;
    }
    UseDefaults();
    forms::MsgBox(DamagedFileMessage(path, error), forms::vbExclamation, QStringLiteral("Tarnel"));
}

QString SimulatedNetwork::DamagedFileMessage(const QString& path, const IniError& error) {
    const QString why = error.line > 0 ? QStringLiteral("line %1: %2").arg(error.line).arg(error.message) : error.message;
    return QStringLiteral("The camera network file %1 cannot be used (%2).\r\n"
                          "The default cameras are used for this run and the file is left as it is.")
        .arg(path, why);
}

bool SimulatedNetwork::Parse(const QByteArray& text, IniError& error) {
    QList<IniSection> sections;
    if (!ParseIni(text, sections, error)) return false;
    Clear();
    for (const IniSection& s : sections) {
        if (s.name.compare(QLatin1String("Network"), Qt::CaseInsensitive) == 0) {
            for (const IniEntry& e : s.entries) {
                bool ok = true;
                if (e.key == QLatin1String("HostAddress")) ok = ParseIPv4(e.value, m_hostAddress) && IsLoopback(m_hostAddress);
                else if (e.key == QLatin1String("HostMask")) ok = ParseIPv4(e.value, m_hostMask);
                else if (e.key == QLatin1String("ControlVersion")) m_controlVersion = e.value;
                else {
                    error = {e.line, QStringLiteral("unknown key \"%1\"").arg(e.key)};
                    return false;
                }
                if (!ok) {
                    error = {e.line, QStringLiteral("\"%1\" is not a loopback address or mask").arg(e.key)};
                    return false;
                }
            }
            continue;
        }
        if (!s.name.startsWith(QLatin1String("Device"), Qt::CaseInsensitive)) {
            error = {s.line, QStringLiteral("unknown section [%1]").arg(s.name)};
            return false;
        }
        auto device = std::make_unique<SimulatedDevice>();
        if (!device->ReadFrom(s, error)) return false;
        for (const auto& other : m_devices) {
            if (other->mac == device->mac) {
                error = {s.line, QStringLiteral("[%1] has the MAC address of another device").arg(s.name)};
                return false;
            }
            if (other->Address() == device->Address()) {
                error = {s.line, QStringLiteral("[%1] has the address of another device").arg(s.name)};
                return false;
            }
        }
        Adopt(std::move(device));
    }
    // With no device every camera of the profile would just "not answer": an empty or truncated
    // file is as damaged as one with a bad line.
    if (m_devices.empty()) {
        error = {0, QStringLiteral("it holds no camera: no [Device1] section")};
        return false;
    }
    return true;
}

void SimulatedNetwork::Save() {
    if (!m_persistent || m_filePath.isEmpty()) return;
    WatchClockStops();
    // The file holds the devices' passwords: owner-only, whatever mode an older copy had.
    const QString problem = forms::WriteWholeFile(m_filePath, Text(), forms::kOwnerOnly);
    if (problem.isEmpty()) return;
    if (g_saveFailureReport) g_saveFailureReport(m_filePath, problem);
    else qWarning() << "camera network not saved:" << m_filePath << problem;
}

int SimulatedNetwork::StoppedClocks() const {
    return int(std::count_if(m_devices.cbegin(), m_devices.cend(), [](const auto& d) { return d->ClockStopped(); }));
}

void SimulatedNetwork::WatchClockStops() {
    m_clockStop.stop();
    if (!m_persistent) return;
    qint64 next = -1;
    for (const auto& device : m_devices)
        if (const qint64 left = device->MsecsUntilClockStops(); left >= 0 && (next < 0 || left < next)) next = left;
    m_stoppedClocks = StoppedClocks();
    if (next >= 0) m_clockStop.start(int(std::min(next + 1, kLongestClockWaitMs)));
}

void SimulatedNetwork::KeepCorrections() {
    const bool corrected = std::any_of(m_devices.cbegin(), m_devices.cend(),
                                       [](const auto& device) { return device->ClockPutBack(); });
    if (corrected) Save();
}

void SimulatedNetwork::SetSaveFailureReport(SaveFailureReport report) { g_saveFailureReport = std::move(report); }

QByteArray SimulatedNetwork::Text() const {
    QList<IniSection> sections;
    IniSection net{QStringLiteral("Network"), 0, {}};
    net.Add("HostAddress", FormatIPv4(m_hostAddress));
    net.Add("HostMask", FormatIPv4(m_hostMask));
    net.Add("ControlVersion", m_controlVersion);
    sections.append(net);
    for (size_t i = 0; i < m_devices.size(); ++i) {
        IniSection s{QStringLiteral("Device%1").arg(i + 1), 0, {}};
        m_devices[i]->WriteTo(s);
        sections.append(s);
    }
    const QStringList comment = {
        QStringLiteral("Simulated camera servers of Tarnel, kept up to date by the program."),
        QStringLiteral("A device answers when its address is on the subnet of HostAddress/HostMask;"),
        QStringLiteral("a network search reaches every device. In values \\\\, \\n and \\r stand for \\, LF and CR."),
    };
    return WriteIni(sections, comment);
}

SimulatedDevice* SimulatedNetwork::Reachable(const QString& host, int& port) const {
    quint32 address = 0;
    port = -1;
    if (!ParseHostPort(host, address, port)) return nullptr;
    if ((address & m_hostMask) != (m_hostAddress & m_hostMask)) return nullptr;
    for (const auto& d : m_devices)
        if (d->Address() == address) return d->Online() ? d.get() : nullptr;
    return nullptr;
}

SimulatedDevice* SimulatedNetwork::DeviceAt(const QString& remoteHost) const {
    int port = -1;
    SimulatedDevice* d = Reachable(remoteHost, port);
    return d && d->AnswersOnPort(port) ? d : nullptr;
}

int SimulatedNetwork::TftpPortAt(const QString& host) const {
    int port = -1;
    const SimulatedDevice* d = Reachable(host, port);
    return d ? d->TftpPort() : 0;
}

SimulatedDevice* SimulatedNetwork::FindByMac(const QString& mac) const {
    MacAddress wanted{};
    if (!ParseMac(mac, wanted)) return nullptr;
    for (const auto& d : m_devices)
        if (d->mac == wanted) return d.get();
    return nullptr;
}

SimulatedDevice* SimulatedNetwork::DeviceByMac(const QString& mac) const {
    SimulatedDevice* d = FindByMac(mac);
    return d && d->Online() ? d : nullptr;
}

QList<DeviceIdentity> SimulatedNetwork::Search() const {
    QList<DeviceIdentity> found;
    for (const auto& d : m_devices)
        if (d->Online()) found.append(d->Identity());
    return found;
}

bool SimulatedNetwork::AddressTaken(quint32 address, const SimulatedDevice* except) const {
    for (const auto& d : m_devices)
        if (d.get() != except && d->Address() == address) return true;
    return false;
}

void SimulatedNetwork::DeviceChanged(SimulatedDevice*) { Save(); }

}  // namespace camsim
