#pragma once
// The simulated camera network: every simulated camera server of the process, read from
// camnet.ini in the program folder and written back whenever a device's lasting state changes.
// Nothing here sends a packet: "reaching" a device is a lookup by address or MAC address.
//
// The program's computer sits on one subnet (HostAddress/HostMask). A device answers a
// unicast request (a probe, a log-in, a parameter) when it is on the network and its address
// is on that subnet; the broadcast operations (search, broadcast log-in, address change by
// MAC address) reach every device that is on the network, whatever its subnet.
//
// camnet.ini holds a [Network] section (HostAddress, HostMask, ControlVersion: the version the
// installed camera control reports) and one [DeviceN] section per device (at least one), in order: identity
// keys (MACAddress, HWVersion, ROMVersion, FWVersion, ServerModel, Protocol, ServerStatus,
// UpTime), LoginRequired (0/1), ClockOffset (seconds ahead of the program's clock),
// MotionSchedule (an object crosses the picture every so many seconds; 0 never), every
// device parameter by name, "TriggerN.<name>" for per-trigger parameters,
// "TriggerN.TriggerOutputTimeM" per output, and "UserN.Name", "UserN.Password", "UserN.Flags".
// MACAddress and SysIPAddress are required; a missing parameter takes its factory value.
// Selectors, pending writes and restarts are not kept.
//
// The network is one per process (Instance()); tests call Reload() after pointing the program
// folder at a fresh place, and may change devices directly through Device(). Everything runs
// on the thread that first used the network.
#include "platform/camera/sim/SimulatedDevice.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace camsim {

struct IniError;

class SimulatedNetwork : public DeviceHost {
public:
    static constexpr const char* kFileName = "camnet.ini";

    // The network of this process, read from camnet.ini on first use.
    static SimulatedNetwork& Instance();
    // Drops every device and reads camnet.ini again from the current program folder.
    static SimulatedNetwork& Reload();

    SimulatedNetwork();  // the default devices, not tied to a file
    ~SimulatedNetwork() override;

    // A network read from the text of a camnet.ini alone: no file is read or written and no
    // default device is made. Null, with the fault in error, when the text is damaged.
    static std::unique_ptr<SimulatedNetwork> FromText(const QByteArray& text, IniError& error);
    // The camnet.ini text that Save writes.
    QByteArray Text() const;
    // What a damaged camnet.ini at path is reported with.
    static QString DamagedFileMessage(const QString& path, const IniError& error);

    QString FilePath() const { return m_filePath; }
    // False after a damaged camnet.ini: the defaults then run in memory and the file is kept.
    bool Persistent() const { return m_persistent; }
    QString ControlVersion() const { return m_controlVersion; }
    quint32 HostAddress() const { return m_hostAddress; }
    quint32 HostMask() const { return m_hostMask; }

    // The device that answers a unicast request at "a.b.c.d" or "a.b.c.d:port", or null.
    SimulatedDevice* DeviceAt(const QString& remoteHost) const;
    // The port on which the device at "a.b.c.d" (any port given is ignored) takes a firmware
    // image by TFTP, or 0 when no device there is in upgrade mode.
    int TftpPortAt(const QString& host) const;
    // The device with that MAC address that a broadcast reaches (on the network), or null.
    SimulatedDevice* DeviceByMac(const QString& mac) const;
    // The identities of every device that answers a broadcast search, in file order.
    QList<DeviceIdentity> Search() const;

    // All devices, on the network or not (tests and tools).
    int DeviceCount() const { return static_cast<int>(m_devices.size()); }
    SimulatedDevice& Device(int index) const { return *m_devices.at(static_cast<size_t>(index)); }
    SimulatedDevice* FindByMac(const QString& mac) const;

    // Writes camnet.ini now (when persistent). A file that cannot be written keeps its old
    // content; the failure goes to the save-failure report with the file and the reason.
    void Save();
    // Who is told that camnet.ini was not saved (the main window's event line); without one the
    // failure is only logged.
    using SaveFailureReport = std::function<void(const QString& path, const QString& reason)>;
    static void SetSaveFailureReport(SaveFailureReport report);

    // DeviceHost
    bool AddressTaken(quint32 address, const SimulatedDevice* except) const override;
    void DeviceChanged(SimulatedDevice* device) override;

private:
    struct NoDevices {};
    explicit SimulatedNetwork(NoDevices);
    void UseDefaults();
    void Clear();
    // The device on the network at "a.b.c.d" or "a.b.c.d:port" on the host's subnet, with the
    // port given (-1 none); null when none answers there.
    SimulatedDevice* Reachable(const QString& host, int& port) const;
    void Load(const QString& path);
    // Writes back what reading the file corrected (a clock put back), so it is corrected once.
    void KeepCorrections();
    bool Parse(const QByteArray& text, IniError& error);
    void Adopt(std::unique_ptr<SimulatedDevice> device);
    // Arms m_clockStop for the next device clock that reaches the chip's last second.
    void WatchClockStops();
    int StoppedClocks() const;

    std::vector<std::unique_ptr<SimulatedDevice>> m_devices;
    QString m_filePath;
    bool m_persistent = false;
    QString m_controlVersion;
    quint32 m_hostAddress = 0;
    quint32 m_hostMask = 0;
    // A clock stops at the chip's last second and is stored so as it stops: a start after that
    // finds it stopped, not run past.
    QTimer m_clockStop;
    int m_stoppedClocks = 0;  // when m_clockStop was armed
};

}  // namespace camsim
