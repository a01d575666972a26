#pragma once
// What the tabs of the property sheet show, one plain struct per tab: the reader fills them from
// the camera and its record, the pages show them, and the writer and the field rules read them
// back. Text boxes are kept as the text they hold (a field may hold what the operator typed,
// valid or not); option groups as the index of the chosen option, lists as the chosen position.
#include <QList>
#include <QString>
#include <QStringList>

namespace sheet {

// The variant of the program (by its language's name, compared exactly) whose cameras take
// neither another administrator ID nor PPPoE, offer more frame rates and take stricter names.
inline bool IsOemLanguage(const QString& language) { return language == QLatin1String("zemta"); }

struct GeneralFields {
    QString name;
    QString location;
    QString adminId;
    QString adminPassword;
    QString adminPasswordConfirm;

    bool operator==(const GeneralFields&) const = default;
};

// How the camera gets its address: by hand (the three address boxes) or automatically by one of
// the protocols.
enum AutoProtocol : int { ProtocolNone = -1, ProtocolRARP = 0, ProtocolBOOTP, ProtocolDHCP, ProtocolPPPoE };

struct IPAssignmentFields {
    bool manual = true;
    QString ipAddress;
    QString subnetMask;
    QString defaultGateway;
    int protocol = ProtocolNone;
    QString pppoeServiceName;
    QString pppoeUserId;
    QString pppoePassword;

    bool operator==(const IPAssignmentFields&) const = default;
};

struct DNSFields {
    QString dns1;
    QString dns2;

    bool operator==(const DNSFields&) const = default;
};

struct WirelessFields {
    int connectionMode = 0;  // 0 infrastructure, 1 802.11 ad hoc, 2 ad hoc
    QString essid;
    QString channel;
    int wepKeyFormat = 0;  // 0 characters, 1 hexadecimal digits
    int wepKeyLength = 26;
    QString wepKey;
    QString wepKeyConfirm;

    bool operator==(const WirelessFields&) const = default;
};

struct MiscFields {
    bool portFlag = false;
    QString webServerPort = QStringLiteral("80");
    QString getImagePort = QStringLiteral("8481");
    int ledControl = 0;  // 0 normal, 1 off, 2 dummy
    QString activeXLocation;

    bool operator==(const MiscFields&) const = default;
};

struct ImageFields {
    // The boxes' texts; each slider follows its box when the box holds a level it can show.
    QString brightness;
    QString contrast;
    QString hue;
    QStringList resolutions;
    int resolution = -1;
    int compression = -1;
    QStringList frameRates;
    int frameRate = -1;
    int lightFreq = -1;
    int videoSource = -1;
    int videoStandard = -1;
    int displayDate = -1;

    bool operator==(const ImageFields&) const = default;
};

struct UserRow {
    QString name;
    bool mayControlOutput = false;  // shown as "Yes" / "No"

    bool operator==(const UserRow&) const = default;
};

struct UsersFields {
    QList<UserRow> users;

    bool operator==(const UsersFields&) const = default;
};

struct DateTimeFields {
    int dateMode = 0;  // 0 synchronised with a time server, 1 set by hand
    QString syncServer;
    int syncProtocol = 0;  // 0 NTP, 1 Time
    int timeZone = -1;     // position in the list "-12" .. "+13"
    QString year, month, day;
    QString hour, minute, second;

    bool operator==(const DateTimeFields&) const = default;
};

struct TriggerFields {
    bool sendEMail = false;
    QString smtpServer;
    QString sender;
    QString receiver;
    QString sendingInterval;
    QString sendingTimes;
    bool triggerOutput = false;
    bool output1 = false;
    QString output1Time;
    bool output2 = false;
    QString output2Time;

    bool operator==(const TriggerFields&) const = default;
};

struct InformationFields {
    QString serverModel;
    QString fwVersion;
    QString macAddress;
    QString ipAddress;
    QString romVersion;
    QString hwVersion;

    bool operator==(const InformationFields&) const = default;
};

struct ToolsFields {
    QString firmwareFileName;

    bool operator==(const ToolsFields&) const = default;
};

// One row of the recording-path list: usable (its check box), the working path, the folder.
struct PathRow {
    bool usable = false;
    bool working = false;
    QString path;

    bool operator==(const PathRow&) const = default;
};

struct RecordingFields {
    bool dynamic = false;  // optDynamic, else optFullTime
    QList<PathRow> paths;  // rows "Path1" .. "Path4"
    int action = 0;        // 0 none, 1 by schedule, 2 on motion
    bool byTime = false;   // optByTime, else optByFileSize
    QString limitFileSize;
    QString limitTime;
    int kBytesPerSecond = -1;

    bool operator==(const RecordingFields&) const = default;
};

}  // namespace sheet
