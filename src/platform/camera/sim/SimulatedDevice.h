#pragma once
// One simulated camera server: its identity, its named device parameters (with the values
// written but not yet committed), its user accounts, its clock and whether it is on the
// network. It knows nothing of camera controls: a control finds it by address or MAC address
// through the SimulatedNetwork and talks to it through the operations below, which raise
// RuntimeError for a request the device rejects.
#include "platform/camera/sim/DeviceParameters.h"
#include "platform/camera/sim/NetAddress.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <array>
#include <memory>

namespace camsim {

class SimulatedDevice;
class SimTftpServer;
struct IniSection;
struct IniError;

// What a device needs of the network it is on.
class DeviceHost {
public:
    virtual ~DeviceHost() = default;
    // True when another device already uses the address.
    virtual bool AddressTaken(quint32 address, const SimulatedDevice* except) const = 0;
    // The device's lasting state changed (parameters, users, address, clock).
    virtual void DeviceChanged(SimulatedDevice* device) = 0;
};

struct DeviceUser {
    QString name;
    QString password;
    qint16 flags = 0;  // bit 0: may switch the I/O outputs
};

// The identity a device reports to the network search and to a control's identity properties.
struct DeviceIdentity {
    QString macAddress;
    QString hwVersion;
    QString romVersion;
    QString fwVersion;
    QString ipAddress;
    qint32 upTime = 0;
    QString serverModel;
    QString serverName;
    QString location;
    qint16 serverStatus = 0;
    QString protocol;
    QString subnetMask;
    QString defaultGateway;
};

enum class Account { None, User, Admin };

class SimulatedDevice {
public:
    // Times a device stays off the network, before scaling with forms::ScaledMs.
    static constexpr int kCommitRestartMs = 8000;
    static constexpr int kRebootMs = 20000;
    static constexpr int kUserLimitSmall = 8;
    static constexpr int kUserLimitLarge = 64;

    SimulatedDevice();  // factory parameters, no identity
    ~SimulatedDevice();
    SimulatedDevice(const SimulatedDevice&) = delete;
    SimulatedDevice& operator=(const SimulatedDevice&) = delete;

    void SetHost(DeviceHost* host) { m_host = host; }

    // Identity: hardware facts that no parameter changes.
    MacAddress mac{};
    QString hwVersion;
    QString romVersion;
    QString fwVersion;
    QString serverModel;
    QString protocol;  // capability string: char 4 "0" camera, 5 "1" web-port log-in, 6-8 model, 10 "1" no trigger outputs
    qint16 serverStatus = 0;
    bool loginRequired = false;
    qint64 clockOffsetSecs = 0;  // device clock minus the program's clock

    QString MacText() const { return FormatMac(mac); }
    DeviceIdentity Identity() const;
    qint32 UpTime() const;
    void SetUpTime(qint32 seconds);
    bool HasTriggerOutputs() const;
    int UserLimit() const;

    // Parameters as stored (committed). trigger and output select per-trigger values.
    QVariant Value(const QString& name, int trigger = 0, int output = 0) const;
    // Sets a stored value without a commit (loading, defaults, tests); the value must be the
    // stored form (see NormalizeParamValue) and accepted by the parameter.
    void SetValue(const QString& name, const QVariant& stored, int trigger = 0, int output = 0);
    quint32 Address() const;  // the address part of "SysIPAddress"

    // Parameter access through a control. Reads follow the two selectors; a write is pending
    // until Commit, except a selector, which applies at once.
    QVariant ReadParameter(const QString& name) const;
    void WriteParameter(const QString& name, const QVariant& value);
    // mode 1: every pending value, then a restart; mode 2: the live groups of mask. A value the
    // device does not take keeps the old one and is reported, the rest applied all the same: the
    // result names each refused value by its camnet.ini key ("SysWebServerPort",
    // "Trigger2.TriggerSMTPAddress", "Trigger1.TriggerOutputTime2"), in the order written.
    QStringList Commit(int mode, int mask);
    // Resolution, compression, frame rate, brightness, contrast, hue, light frequency; -1 keeps.
    void AdjustImage(const std::array<int, 7>& values);
    // Changes address, mask and gateway at once; false when a value is not acceptable.
    bool SetNetworkAddress(const QString& address, const QString& mask, const QString& gateway);

    // Accounts.
    bool HasAdminAccount() const;
    Account Match(const QString& user, const QString& password) const;
    // True when the device lets user in: it checks no log-ins, or the account matches.
    bool Admits(const QString& user, const QString& password) const;
    const QList<DeviceUser>& Users() const { return m_users; }
    bool AddUser(const DeviceUser& user);
    bool DeleteUser(int index);

    // Clock.
    QDateTime Clock() const;
    // Whether an offset gives a clock the chip can hold (the years 1970 to 2099) now.
    static bool ClockOffsetFits(qint64 offsetSecs);
    // Whether a stored offset is a clock set in range that has since run past the last year; such
    // a clock is put back to the last second of the range when the camera is read.
    static bool ClockRanPast(qint64 offsetSecs);
    // Whether ReadFrom put the clock back: the file still holds the clock that ran past.
    bool ClockPutBack() const { return m_clockPutBack; }
    // Whether the clock stands at the chip's last second, where it stops until it is set again.
    bool ClockStopped() const;
    // How long until the clock reaches that second, in ms of the program's clock; -1 once there.
    qint64 MsecsUntilClockStops() const;
    bool SetClock(int second, int minute, int hour, int day, int month, int year);

    // Network presence.
    bool Online() const;
    bool AnswersOnPort(int port) const;  // -1: no port given
    void Reboot();
    void FactoryReset();
    // Upgrade mode: a TFTP server on the device's address, on an unprivileged port (TftpPort),
    // takes one firmware image; the device then restarts running it and leaves upgrade mode.
    // False when no port can be opened.
    bool PrepareUpgrade();
    bool InUpgradeMode() const { return m_upgradeMode; }
    int TftpPort() const;  // 0 outside upgrade mode
    // The version an image carries: the text after the first "FWVersion=" in it, up to the
    // first byte that is not printable ASCII (at most 32 characters, trimmed). An image without
    // one leaves the device's version as it was.
    static QString FirmwareVersionOf(const QByteArray& image);

    // Live picture. An object crosses the scene every motionScheduleSecs seconds of the device
    // clock (camnet.ini "MotionSchedule"; 0: never) and whenever StartMotionEvent asks for one
    // (its height in percent of the picture). A stalled device stays on the network but sends
    // no pictures.
    int motionScheduleSecs = 0;
    void StartMotionEvent(int sizePercent = 40);
    quint32 MotionEventSerial() const { return m_motionSerial; }
    int MotionEventSize() const { return m_motionSize; }
    void SetPictureStalled(bool stalled) { m_pictureStalled = stalled; }
    bool PictureStalled() const { return m_pictureStalled; }

    // Trigger outputs (0 off, 1 on); a device without outputs reads 0 and ignores writes.
    int TriggerOutput(int n) const;
    void SetTriggerOutput(int n, int on);

    // camnet.ini form.
    void WriteTo(IniSection& section) const;
    bool ReadFrom(const IniSection& section, IniError& error);

private:
    struct Pending {
        const ParamSpec* spec;
        int trigger;
        int output;
        QVariant value;
    };

    static QString Key(const ParamSpec& spec, int trigger, int output);
    static QString IniKey(const ParamSpec& spec, int trigger, int output);  // as camnet.ini names it
    const ParamSpec& Spec(const QString& name) const;  // raises for an unknown name
    bool Apply(const Pending& p);
    void Restart(int ms);
    void Changed();
    void ResetRuntime();
    void InstallFirmware(const QByteArray& image);

    DeviceHost* m_host = nullptr;
    QHash<QString, QVariant> m_values;
    QList<Pending> m_pending;
    QList<DeviceUser> m_users;
    int m_triggerIndex = 0;
    int m_outputIndex = 0;
    std::array<int, 2> m_outputs{};
    bool m_upgradeMode = false;
    std::unique_ptr<SimTftpServer> m_tftp;
    qint32 m_upTimeBase = 0;
    QElapsedTimer m_upClock;
    bool m_offline = false;
    int m_offlineMs = 0;
    QElapsedTimer m_offlineClock;
    bool m_clockPutBack = false;
    QTimer m_backTimer;
    quint32 m_motionSerial = 0;
    int m_motionSize = 0;
    bool m_pictureStalled = false;
};

}  // namespace camsim
