// The camera control driven against the simulated camera network, the way the program's
// dialogs and property sheet drive it.
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/Forms.h"
#include "support/FreshRun.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <memory>

using camera::CameraControl;
using camsim::ParamGroup;
using camsim::ParamRule;
using camsim::ParamScope;
using camsim::ParamSpec;
using camsim::SimulatedNetwork;
using testsupport::ErrorOf;

namespace {

const QString kPlain = "127.0.1.1";      // open camera, model 001, 64 users
const QString kWireless = "127.0.1.2";   // log-in required: admin/admin, users guest, operator
const QString kServer = "127.0.1.3";     // video server, open
const QString kNoTrigger = "127.0.1.4";  // log-in required, 8 users at most, one user
const QString kBroadcastMac = "0.13.136.16.2.1";  // only a broadcast reaches it (127.0.2.10)

std::unique_ptr<CameraControl> controlAt(const QString& host, const QString& user = {}, const QString& credential = {}) {
    auto c = std::make_unique<CameraControl>();
    c->SetRemoteHost(host);
    c->SetAccessUser(user);
    c->SetAccessCredential(credential);
    return c;
}

// Values the camera takes for a parameter, for the trigger t and output o.
QVariant newValue(const ParamSpec& s, int t, int o, const QVariant& current) {
    QList<qint32> numbers;
    switch (s.rule) {
    case ParamRule::Any:
        return QStringLiteral("%1 #%2.%3").arg(s.Name()).arg(t).arg(o);
    case ParamRule::Address:
        return QStringLiteral("255.255.%1.0").arg(128 + t * 2 + o);
    case ParamRule::AddressOrEmpty:
        return QStringLiteral("127.0.1.%1").arg(200 + t * 2 + o);
    case ParamRule::LoopbackHost:
        return QStringLiteral("127.0.1.%1").arg(100 + t * 2 + o);
    case ParamRule::TimeZone:
        numbers = {qint16(0x81E0), qint16(0x830C), 0x01E0, 0};
        break;
    case ParamRule::BitMask:
        numbers = {s.high, s.high & -s.high, s.high & ~(s.high & -s.high)};
        break;
    case ParamRule::Range:
        numbers = {s.low + 1 <= s.high ? s.low + 1 : s.low, s.high, s.low, (s.low + s.high) / 2};
        break;
    case ParamRule::Port:  // kept unsigned: given as the number it reads back as
        numbers = {40000, s.high, s.low};
        break;
    }
    for (int i = 0; i < numbers.size(); ++i) {
        const qint32 n = numbers[(t * 2 + o + i) % numbers.size()];
        if (n == current.toInt()) continue;
        return s.bits == 16 && s.rule != ParamRule::Port ? val::Int(static_cast<qint16>(n)) : val::Lng(n);
    }
    return {};
}

void select(CameraControl& c, const ParamSpec& s, int t, int o) {
    if (s.scope != ParamScope::Device) c.SetParameter("TriggerIndex", val::Int(static_cast<qint16>(t)));
    if (s.scope == ParamScope::Output) c.SetParameter("TriggerOutputTimeIndex", val::Int(static_cast<qint16>(o)));
}

QVariant read(CameraControl& c, const ParamSpec& s) {
    return s.IsNumber() ? QVariant(c.GetNumericParameter(s.Name())) : QVariant(c.GetParameter(s.Name()));
}

}  // namespace

class TestCameraControl : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

private slots:
    void init() { m_home = std::make_unique<testsupport::FreshRun>(false); }
    void cleanup() { m_home.reset(); }

    void probeHost_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("expected");
        QTest::newRow("camera") << kPlain << -1;
        QTest::newRow("web port") << kPlain + ":80" << -1;
        QTest::newRow("image port") << kPlain + ":8481" << -1;
        QTest::newRow("second port not in use") << kPlain + ":81" << 0;
        QTest::newRow("nobody there") << "127.0.1.9" << 0;
        QTest::newRow("other subnet") << "127.0.2.10" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("colon without port") << kPlain + ":" << 0;
        QTest::newRow("port not a number") << kPlain + ":http" << 0;
        QTest::newRow("port too large") << kPlain + ":70000" << 0;
        QTest::newRow("group above 255") << "127.0.1.256" << 0;
        QTest::newRow("leading blank") << " " + kPlain << 0;
        QTest::newRow("name") << "localhost" << 0;
    }
    void probeHost() {
        QFETCH(QString, host);
        QFETCH(int, expected);
        QCOMPARE(controlAt(host)->ProbeHost(), expected);
    }

    void secondPortAnswersWhenInUse() {
        auto c = controlAt(kPlain);
        c->SetParameter("SysPortFlag", val::Int(3));
        c->SetParameter("SysWebServerPort", val::Int(81));
        c->SetParameter("SysGetImagePort", val::Int(8482));
        c->CommitSettings(1, 0);
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(controlAt(kPlain + ":81")->ProbeHost(), -1);
        QCOMPARE(controlAt(kPlain + ":8482")->ProbeHost(), -1);
        QCOMPARE(controlAt(kPlain + ":82")->ProbeHost(), 0);
    }

    void login_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("credential");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("login");
        QTest::addColumn<int>("auth");
        QTest::addColumn<int>("loginMode");
        QTest::newRow("open camera, any account") << kPlain << "x" << "y" << "" << -1 << 3 << 0;
        QTest::newRow("administrator") << kWireless << "admin" << "admin" << "" << -1 << 3 << 1;
        QTest::newRow("administrator by password") << kWireless << "admin" << "" << "admin" << -1 << 3 << 1;
        QTest::newRow("user") << kWireless << "guest" << "guest" << "" << -1 << 2 << 1;
        QTest::newRow("wrong password") << kWireless << "admin" << "nimda" << "" << 0 << 2 << 1;
        QTest::newRow("name in other case") << kWireless << "Admin" << "admin" << "" << 0 << 2 << 1;
        QTest::newRow("no camera") << "127.0.1.9" << "admin" << "admin" << "" << 0 << 0 << 99;
    }
    void login() {
        QFETCH(QString, host);
        QFETCH(QString, user);
        QFETCH(QString, credential);
        QFETCH(QString, password);
        QFETCH(int, login);
        QFETCH(int, auth);
        QFETCH(int, loginMode);
        auto c = controlAt(host, user, credential);
        c->SetAccessPassword(password);
        c->SetLoginMode(99);
        c->SetConnectMode(3);
        QCOMPARE(c->Login(), login);
        QCOMPARE(c->LoginAccepted(), login);
        QCOMPARE(c->AuthState(), auth);
        QCOMPARE(c->LoginMode(), loginMode);
        // An accepted log-in by password leaves the password as the control's credential.
        QCOMPARE(c->AccessCredential(), login == -1 && credential.isEmpty() ? password : credential);
    }

    void cameraLoginChecksWithoutChangingTheAccount() {
        auto c = controlAt(kWireless, "admin", "admin");
        QCOMPARE(c->CameraLogin("operator", "switch"), 3);
        QCOMPARE(c->CameraLogin("operator", "wrong"), 2);
        QCOMPARE(c->AuthState(), 3);
        QCOMPARE(controlAt(kPlain)->CameraLogin("a", "b"), 3);
        QCOMPARE(controlAt("127.0.1.9")->CameraLogin("a", "b"), 0);
    }

    void connectAndDisconnect() {
        auto c = controlAt(kWireless, "guest", "guest");
        QCOMPARE(c->ViewState(), 0);
        c->Connect();
        QCOMPARE(c->ViewState(), 1);
        c->resize(160, 120);
        QVERIFY(!c->grab().isNull());
        QVERIFY(c->DataActivity() != 0);
        QVERIFY(!c->RecordActive());
        c->Disconnect();
        QCOMPARE(c->ViewState(), 0);
        QCOMPARE(c->DataActivity(), 0);
        c->SetAccessCredential("wrong");
        c->Connect();
        QCOMPARE(c->ViewState(), 0);
    }

    // Every parameter the property sheet writes goes to the camera through the selectors,
    // becomes visible after the commit, and keeps one value per trigger and per output.
    void everyParameterThroughSelectors() {
        auto c = controlAt(kWireless, "admin", "admin");
        QHash<QString, QVariant> expected;
        const auto each = [&](const std::function<void(const ParamSpec&, int, int, const QString&)>& fn) {
            for (const ParamSpec& s : camsim::AllParams()) {
                if (s.group == ParamGroup::Fixed || s.group == ParamGroup::Selector || s.Name() == "SysIPAddress")
                    continue;
                for (int t = 0; t < (s.scope == ParamScope::Device ? 1 : camsim::kTriggerCount); ++t)
                    for (int o = 0; o < (s.scope == ParamScope::Output ? camsim::kTriggerOutputCount : 1); ++o)
                        fn(s, t, o, QStringLiteral("%1/%2/%3").arg(s.Name()).arg(t).arg(o));
            }
        };
        each([&](const ParamSpec& s, int t, int o, const QString& key) {
            select(*c, s, t, o);
            const QVariant v = newValue(s, t, o, read(*c, s));
            QVERIFY2(v.isValid(), qPrintable(key));
            expected.insert(key, v);
            c->SetParameter(s.Name(), v);
        });
        // Pending until the commit.
        select(*c, *camsim::FindParam("TriggerOption"), 1, 0);
        QVERIFY(read(*c, *camsim::FindParam("TriggerOption")).toInt() != expected.value("TriggerOption/1/0").toInt());
        QCOMPARE(c->GetParameter("SysName"), QString("Yard"));

        c->CommitSettings(1, 0);
        QTRY_COMPARE(c->ProbeHost(), -1);
        each([&](const ParamSpec& s, int t, int o, const QString& key) {
            select(*c, s, t, o);
            const QVariant want = expected.value(key);
            if (s.IsNumber()) {
                QCOMPARE(c->GetNumericParameter(s.Name()), want.toInt());
                QCOMPARE(c->GetParameter(s.Name()), QString::number(want.toInt()));
            } else {
                QCOMPARE(c->GetParameter(s.Name()), want.toString());
            }
        });
        QCOMPARE(c->GetNumericParameter("TriggerIndex"), 1);
        QCOMPARE(c->GetNumericParameter("TriggerOutputTimeIndex"), 1);
    }

    void refusedRequests_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("error");
        QTest::newRow("unknown name") << "SysNickname" << QVariant("x") << int(errInvalidCall);
        QTest::newRow("name in other case") << "sysname" << QVariant("x") << int(errInvalidCall);
        QTest::newRow("number for a text") << "SysName" << val::Int(3) << int(errTypeMismatch);
        QTest::newRow("text for a number") << "ImageHue" << QVariant("12") << int(errTypeMismatch);
        QTest::newRow("double for a number") << "ImageHue" << QVariant(12.0) << int(errTypeMismatch);
        QTest::newRow("empty for a number") << "ImageHue" << QVariant() << int(errTypeMismatch);
        QTest::newRow("too wide for 16 bits") << "ImageHue" << val::Lng(70000) << int(errOverflow);
        QTest::newRow("read-only capabilities") << "DeviceType" << val::Lng(0) << int(errInvalidCall);
        QTest::newRow("read-only key format") << "WlanWEPFlag" << val::Int(256) << int(errInvalidCall);
        QTest::newRow("selector beyond trigger 2") << "TriggerIndex" << val::Int(2) << int(errSubscript);
        QTest::newRow("selector below output 1") << "TriggerOutputTimeIndex" << val::Int(-1) << int(errSubscript);
    }
    void refusedRequests() {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(int, error);
        auto c = controlAt(kPlain);
        QCOMPARE(ErrorOf([&] { c->SetParameter(name, value); }), error);
        c->CommitSettings(2, 7);
        QCOMPARE(c->GetParameter("SysName"), QString("Entrance"));
    }

    void refusedReads() {
        auto c = controlAt(kPlain);
        QCOMPARE(ErrorOf([&] { c->GetParameter("NoSuchThing"); }), int(errInvalidCall));
        QCOMPARE(ErrorOf([&] { c->GetNumericParameter("SysName"); }), int(errTypeMismatch));
        auto nobody = controlAt("127.0.1.9");
        QCOMPARE(ErrorOf([&] { nobody->GetParameter("SysName"); }), int(errDeviceIO));
        QCOMPARE(ErrorOf([&] { nobody->SetParameter("SysName", QVariant("x")); }), int(errDeviceIO));
        QCOMPARE(ErrorOf([&] { nobody->CommitSettings(1, 0); }), int(errDeviceIO));
        QCOMPARE(ErrorOf([&] { c->CommitSettings(3, 0); }), int(errInvalidCall));
    }

    void commitMode1RestartsTheCamera() {
        auto c = controlAt(kServer);
        c->SetParameter("SysName", QString("Gate 2"));
        c->SetParameter("ImageHue", val::Int(100));
        QCOMPARE(c->GetParameter("SysName"), QString("Gate"));
        c->CommitSettings(1, 0);
        QCOMPARE(c->ProbeHost(), 0);  // restarting: off the network
        c->SearchCameras();
        QCOMPARE(c->FoundCount(), 4);
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetParameter("SysName"), QString("Gate 2"));
        QCOMPARE(c->GetNumericParameter("ImageHue"), 100);
    }

    void commitMode1MovesTheCamera() {
        auto c = controlAt(kServer);
        c->SetParameter("SysIPAddress", QString("127.0.1.30"));
        c->CommitSettings(1, 0);
        auto moved = controlAt("127.0.1.30");
        QTRY_COMPARE(moved->ProbeHost(), -1);
        QCOMPARE(c->ProbeHost(), 0);
        // An address that another camera uses, or one off the loopback network, is not taken.
        moved->SetParameter("SysIPAddress", kPlain);
        moved->CommitSettings(1, 0);
        QTRY_COMPARE(moved->ProbeHost(), -1);
        moved->SetParameter("SysIPAddress", QString("192.168.0.20"));
        moved->CommitSettings(1, 0);
        QTRY_COMPARE(moved->ProbeHost(), -1);
        QCOMPARE(moved->GetParameter("SysIPAddress"), QString("127.0.1.30"));
    }

    void commitMode2AppliesTheMaskedGroups_data() {
        QTest::addColumn<int>("mask");
        QTest::newRow("nothing") << 0;
        QTest::newRow("image") << 1;
        QTest::newRow("date and time") << 2;
        QTest::newRow("triggers") << 4;
        QTest::newRow("all live groups") << 7;
    }
    void commitMode2AppliesTheMaskedGroups() {
        QFETCH(int, mask);
        auto c = controlAt(kPlain);
        c->SetParameter("SysName", QString("Renamed"));
        c->SetParameter("ImageBrightness", val::Int(10));
        c->SetParameter("DateSyncServer", QString("127.0.0.1"));
        c->SetParameter("TriggerIndex", val::Int(1));
        c->SetParameter("TriggerSMTPAddress", QString("127.0.0.1:2525"));
        c->CommitSettings(2, mask);
        QCOMPARE(c->ProbeHost(), -1);  // no restart
        QCOMPARE(c->GetParameter("SysName"), QString("Entrance"));
        QCOMPARE(c->GetNumericParameter("ImageBrightness") == 10, bool(mask & 1));
        QCOMPARE(c->GetParameter("DateSyncServer") == "127.0.0.1", bool(mask & 2));
        QCOMPARE(c->GetParameter("TriggerSMTPAddress") == "127.0.0.1:2525", bool(mask & 4));
        // The commit used up what was written: a later full commit applies none of it.
        c->CommitSettings(1, 0);
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetParameter("SysName"), QString("Entrance"));
        QCOMPARE(c->GetNumericParameter("ImageBrightness") == 10, bool(mask & 1));
    }

    // The commit applies what the camera takes and names what it refuses, by its camnet.ini key,
    // in the order written; a live commit names only refusals within its groups.
    void commitNamesTheRefusedValues_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("full") << 1 << 0
                              << QStringList{"SysWebServerPort", "ImageResolution", "Trigger2.TriggerOutputTime1"};
        QTest::newRow("image") << 2 << 1 << QStringList{"ImageResolution"};
        QTest::newRow("date and time") << 2 << 2 << QStringList();
    }
    void commitNamesTheRefusedValues() {
        QFETCH(int, mode);
        QFETCH(int, mask);
        QFETCH(QStringList, refused);
        auto c = controlAt(kPlain);
        c->SetParameter("SysName", QString("Lobby"));
        c->SetParameter("SysWebServerPort", val::Int(0));
        c->SetParameter("ImageResolution", val::Int(3));
        c->SetParameter("ImageHue", val::Int(9));
        c->SetParameter("TriggerIndex", val::Int(1));
        c->SetParameter("TriggerOutputTimeIndex", val::Int(0));
        c->SetParameter("TriggerOutputTime", val::Int(-5));
        QCOMPARE(c->CommitSettings(mode, mask), refused);
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetParameter("SysName"), mode == 1 ? QString("Lobby") : QString("Entrance"));
        QCOMPARE(c->GetNumericParameter("ImageHue"), mode == 1 || (mask & 1) ? 9 : 64);
        QCOMPARE(c->GetNumericParameter("SysWebServerPort"), 80);
        QCOMPARE(c->GetNumericParameter("ImageResolution"), 2);
        QCOMPARE(c->CommitSettings(1, 0), QStringList());  // nothing left pending
    }

    // The two ports are unsigned: 1 to 65535, given as a number or as its 16 bits.
    void portsAreUnsigned_data() {
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<int>("stored");
        QTest::newRow("40000") << val::Lng(40000) << 40000;
        QTest::newRow("40000 as 16 bits") << val::Int(static_cast<qint16>(40000)) << 40000;
        QTest::newRow("65535 as 16 bits") << val::Int(-1) << 65535;
        QTest::newRow("1") << val::Int(1) << 1;
        QTest::newRow("0 refused") << val::Int(0) << 8481;
    }
    void portsAreUnsigned() {
        QFETCH(QVariant, given);
        QFETCH(int, stored);
        auto c = controlAt(kPlain);
        c->SetParameter("SysGetImagePort", given);
        const QStringList refused = c->CommitSettings(1, 0);
        QCOMPARE(refused.isEmpty(), stored != 8481);
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetNumericParameter("SysGetImagePort"), stored);
        QCOMPARE(c->GetParameter("SysGetImagePort"), QString::number(stored));
    }

    // Values the property sheet sends for an empty list or a time zone, taken without harm.
    void oddValuesFromTheSheet() {
        auto c = controlAt(kServer);
        c->SetParameter("ImageCompression", val::Int(-1));
        c->SetParameter("ImageResolution", val::Int(-1));
        c->SetParameter("ImageLightFreq", val::Lng(-1));
        c->SetParameter("DateSyncTimeZone", val::Int(static_cast<qint16>(0x81E0)));
        c->SetParameter("TriggerOutputTime", val::Int(-5));
        c->CommitSettings(2, 7);
        QCOMPARE(c->GetNumericParameter("ImageCompression"), 2);
        QCOMPARE(c->GetNumericParameter("ImageResolution"), 2);
        QCOMPARE(c->GetNumericParameter("ImageLightFreq"), 0);
        QCOMPARE(c->GetNumericParameter("TriggerOutputTime"), 1);
        QCOMPARE(val::CInt(c->GetNumericParameter("DateSyncTimeZone")), qint16(0x81E0));
        QCOMPARE(c->GetNumericParameter("DateSyncTimeZone") & 0x7FFF, 480);

        c->SetParameter("DateSyncTimeZone", val::Lng(0x830C));  // -13 h given as a 32-bit pattern
        c->CommitSettings(2, 2);
        QCOMPARE(c->GetNumericParameter("DateSyncTimeZone") & 0xFFFF, 0x830C);
        c->SetParameter("DateSyncTimeZone", val::Int(static_cast<qint16>(0x8400)));  // 17 h: no such zone
        c->CommitSettings(2, 2);
        QCOMPARE(c->GetNumericParameter("DateSyncTimeZone") & 0xFFFF, 0x830C);
        c->SetImageAdjustment(-1, -1, -1, 0, 200, 5, -1);
        QCOMPARE(c->GetNumericParameter("ImageBrightness"), 64);
        QCOMPARE(c->GetNumericParameter("ImageContrast"), 64);
        QCOMPARE(c->GetNumericParameter("ImageHue"), 5);
    }

    void wepKeyFormatFollowsTheKeyWritten() {
        auto c = controlAt(kWireless, "admin", "admin");
        QCOMPARE(c->GetNumericParameter("WlanWEPFlag") & 0x100, 0);
        c->SetParameter("WlanWEPKeyHEX", QString("0123456789ABCDEF0123456789"));
        c->CommitSettings(2, 7);  // not a live group
        QCOMPARE(c->GetNumericParameter("WlanWEPFlag") & 0x100, 0);
        c->SetParameter("WlanWEPKeyHEX", QString("0123456789ABCDEF0123456789"));
        c->CommitSettings(1, 0);
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetNumericParameter("WlanWEPFlag") & 0x100, 0x100);
        QCOMPARE(c->GetParameter("WlanWEPKeyHEX"), QString("0123456789ABCDEF0123456789"));
        c->SetParameter("WlanWEPKeyHEX", QString("FFFFFFFFFFFFFFFFFFFFFFFFFF"));
        c->SetParameter("WlanWEPKey", QString("thirteen char"));
        c->CommitSettings(1, 0);
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetNumericParameter("WlanWEPFlag") & 0x100, 0);
        QCOMPARE(c->GetParameter("WlanWEPKey"), QString("thirteen char"));
    }

    void imageAdjustmentAppliesAtOnce() {
        auto c = controlAt(kPlain);
        c->SetImageAdjustment(1, 4, 15, 20, 30, 40, 1);
        QCOMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetNumericParameter("ImageResolution"), 1);
        QCOMPARE(c->GetNumericParameter("ImageCompression"), 4);
        QCOMPARE(c->GetNumericParameter("ImageFrameRate"), 15);
        QCOMPARE(c->GetNumericParameter("ImageBrightness"), 20);
        QCOMPARE(c->GetNumericParameter("ImageContrast"), 30);
        QCOMPARE(c->GetNumericParameter("ImageHue"), 40);
        QCOMPARE(c->GetNumericParameter("ImageLightFreq"), 1);
    }

    void searchFindsEveryCameraThatAnswers() {
        auto c = controlAt(QString());
        c->SearchCameras();
        QCOMPARE(c->FoundCount(), 5);
        QStringList addresses;
        for (int i = 0; i < c->FoundCount(); ++i) {
            c->SetFoundIndex(i);
            addresses << c->IPAddress();
        }
        QCOMPARE(addresses, QStringList({"127.0.1.1", "127.0.1.2", "127.0.1.3", "127.0.1.4", "127.0.2.10"}));
        c->SetFoundIndex(4);
        QCOMPARE(c->MACAddress(), kBroadcastMac);
        QCOMPARE(c->ServerName(), QString("Store room"));
        QCOMPARE(c->SubnetMask(), QString("255.255.255.0"));
        QCOMPARE(c->Protocol().mid(5, 3), QString("001"));
        QCOMPARE(ErrorOf([&] { c->SetFoundIndex(5); }), int(errSubscript));

        // The broadcast-only camera: no answer at its address, but reachable by MAC address.
        c->SetRemoteHost(c->IPAddress());
        c->SetTargetMAC(c->MACAddress());
        QCOMPARE(c->ProbeHost(), 0);
        QCOMPARE(c->BroadcastState(), qint16(2));
        QCOMPARE(c->BroadcastLogin("admin", "wrong"), 2);
        QCOMPARE(c->BroadcastLogin("admin", "store"), 3);
        c->SetTargetMAC("0.13.136.16.1.1");
        QCOMPARE(c->BroadcastState(), qint16(3));
        c->SetTargetMAC("1.2.3.4.5.6");
        QCOMPARE(c->BroadcastState(), qint16(0));
        QCOMPARE(c->BroadcastLogin("admin", "store"), 0);
    }

    void identityOfTheCameraAtRemoteHost() {
        auto c = controlAt(kNoTrigger);
        c->SetFoundIndex(-1);
        QCOMPARE(c->MACAddress(), QString("0.13.136.16.1.4"));
        QCOMPARE(c->IPAddress(), kNoTrigger);
        QCOMPARE(c->ServerName(), QString("Stairs"));
        QCOMPARE(c->Protocol().at(9), QChar('1'));
        QCOMPARE(c->GetNumericParameter("DeviceType") & (1 << 22), 1 << 22);
        QCOMPARE(controlAt(kWireless)->GetNumericParameter("DeviceType") & (1 << 29), 1 << 29);
        QCOMPARE(controlAt(kServer)->GetNumericParameter("DeviceType") & (1 << 28), 1 << 28);
        QCOMPARE(controlAt(kServer)->Protocol().at(3), QChar('1'));
        QCOMPARE(controlAt(kPlain)->Protocol().mid(3, 5), QString("01001"));
        auto nobody = controlAt("127.0.1.9");
        QCOMPARE(nobody->IPAddress(), QString("0.0.0.0"));
        QCOMPARE(nobody->MACAddress(), QString());
        QVERIFY(c->ControlVersion().startsWith('4'));
    }

    void addressChangeByMac() {
        auto c = controlAt(QString());
        c->SetTargetMAC(kBroadcastMac);
        QCOMPARE(c->SetNetworkAddress("127.0.1.1", "255.255.255.0", ""), 0);  // taken
        QCOMPARE(c->SetNetworkAddress("192.168.0.5", "255.255.255.0", ""), 0);
        QCOMPARE(c->SetNetworkAddress("127.0.1.5", "255.255.255.300", ""), 0);
        QCOMPARE(c->SetNetworkAddress("127.0.1.5", "255.255.255.0", "gateway"), 0);
        QCOMPARE(c->SetNetworkAddress("127.0.1.5", "255.255.0.0", "127.0.1.254"), -1);
        c->SetRemoteHost("127.0.1.5");
        QCOMPARE(c->ProbeHost(), -1);
        c->SetFoundIndex(-1);
        QCOMPARE(c->MACAddress(), kBroadcastMac);
        QCOMPARE(c->SubnetMask(), QString("255.255.0.0"));
        QCOMPARE(c->DefaultGateway(), QString("127.0.1.254"));
        QCOMPARE(controlAt("127.0.2.10")->ProbeHost(), 0);
        c->SetTargetMAC("0.0.0.0.0.9");
        QCOMPARE(c->SetNetworkAddress("127.0.1.6", "255.255.255.0", ""), 0);
        c->SetTargetMAC(QString());
        QCOMPARE(c->SetNetworkAddress("127.0.1.6", "255.255.255.0", ""), 0);
    }

    void usersUpToTheLimit_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("limit");
        QTest::newRow("no trigger outputs: 8") << kNoTrigger << 8;
        QTest::newRow("others: 64") << kPlain << 64;
    }
    void usersUpToTheLimit() {
        QFETCH(QString, host);
        QFETCH(int, limit);
        auto c = controlAt(host);
        for (int i = c->UserCount(); i < limit; ++i)
            QCOMPARE(c->AddUser(QStringLiteral("user%1").arg(i), "pw", qint16(i % 2)), -1);
        QCOMPARE(int(c->UserCount()), limit);
        QCOMPARE(c->AddUser("one too many", "pw", 0), 0);
        QCOMPARE(int(c->UserCount()), limit);
        QCOMPARE(c->DeleteUser(2), -1);
        QCOMPARE(int(c->UserCount()), limit - 1);
        QString name, password;
        qint16 flags = 0;
        c->GetUser(2, name, password, flags);
        QCOMPARE(name, QString("user3"));
        QCOMPARE(flags, qint16(1));
        QCOMPARE(ErrorOf([&] { c->GetUser(qint16(limit - 1), name, password, flags); }), int(errSubscript));
        QCOMPARE(c->DeleteUser(qint16(limit)), 0);
    }

    void usersRefused() {
        auto c = controlAt(kWireless);
        QCOMPARE(c->AddUser("GUEST", "x", 0), 0);
        QCOMPARE(c->AddUser("Root", "x", 0), 0);
        QCOMPARE(c->AddUser("", "x", 0), 0);
        QCOMPARE(c->AddUser("viewer", "", 1), -1);
        QCOMPARE(c->UserCount(), qint16(3));
        auto viewer = controlAt(kWireless, "viewer");
        viewer->SetAccessPassword("");
        QCOMPARE(viewer->Login(), -1);
        QCOMPARE(viewer->AuthState(), 2);
        QCOMPARE(viewer->CameraLogin("viewer", "x"), 2);
    }

    void rebootTakesTheCameraAwayAndDropsPendingValues() {
        auto c = controlAt(kPlain);
        c->SetParameter("SysName", QString("Never"));
        c->SetParameter("TriggerIndex", val::Int(1));
        c->Reboot();
        QCOMPARE(c->ProbeHost(), 0);
        QCOMPARE(ErrorOf([&] { c->GetParameter("SysName"); }), int(errDeviceIO));
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetNumericParameter("TriggerIndex"), 0);
        c->CommitSettings(1, 0);
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetParameter("SysName"), QString("Entrance"));
    }

    void factoryResetRestoresParametersAndUsers() {
        auto c = controlAt(kWireless, "admin", "admin");
        c->SetImageAdjustment(-1, -1, -1, 99, -1, -1, -1);
        c->FactoryReset();
        QCOMPARE(c->ProbeHost(), 0);
        QTRY_COMPARE(c->ProbeHost(), -1);
        QCOMPARE(c->GetParameter("SysName"), QString("Camera Server"));
        QCOMPARE(c->GetParameter("SysAdminID"), QString());
        QCOMPARE(c->GetNumericParameter("ImageBrightness"), 64);
        QCOMPARE(c->UserCount(), qint16(0));
        QCOMPARE(c->GetNumericParameter("DeviceType") & (1 << 29), 1 << 29);
        QCOMPARE(c->AuthState(), 3);  // factory cameras are open
        c->SetFoundIndex(-1);
        QCOMPARE(c->MACAddress(), QString("0.13.136.16.1.2"));
    }

    // The sheet reads and sets the clock through its own preview control pointed at the
    // same camera; the camera holds the clock, not the control.
    void clockThroughASecondControl() {
        forms::SetNow(QDateTime(QDate(2024, 5, 17), QTime(10, 20, 30)));
        auto cam = controlAt(kNoTrigger, "admin", "stairs");
        auto preview = controlAt(kNoTrigger);
        qint16 s = 0, mi = 0, h = 0, d = 0, mo = 0, sixth = 0, y = 0;
        QCOMPARE(preview->GetDeviceTime(s, mi, h, d, mo, sixth, y), -1);
        QCOMPARE(QList<qint16>({y, mo, d, h, mi, s, sixth}), QList<qint16>({2024, 5, 17, 10, 20, 30, 5}));
        QCOMPARE(preview->SetDeviceTime(5, 6, 7, 29, 2, sixth, 2028), -1);
        QCOMPARE(cam->GetDeviceTime(s, mi, h, d, mo, sixth, y), -1);
        QCOMPARE(QList<qint16>({y, mo, d, h, mi, s}), QList<qint16>({2028, 2, 29, 7, 6, 5}));

        // Invalid clocks are refused and the old one kept.
        QCOMPARE(preview->SetDeviceTime(0, 0, 0, 0, 0, 0, 0), 0);
        QCOMPARE(preview->SetDeviceTime(0, 0, 0, 1, 99, 0, 2024), 0);
        QCOMPARE(preview->SetDeviceTime(0, 0, 0, 30, 2, 0, 2024), 0);
        QCOMPARE(preview->SetDeviceTime(0, 60, 0, 1, 1, 0, 2024), 0);
        QCOMPARE(preview->SetDeviceTime(-1, 0, 0, 1, 1, 0, 2024), 0);
        QCOMPARE(preview->SetDeviceTime(0, 0, 0, 1, 1, 0, 32767), 0);
        forms::SetNow(QDateTime(QDate(2024, 5, 17), QTime(10, 21, 30)));  // a minute later
        QCOMPARE(cam->GetDeviceTime(s, mi, h, d, mo, sixth, y), -1);
        QCOMPARE(QList<qint16>({y, mo, d, h, mi, s}), QList<qint16>({2028, 2, 29, 7, 7, 5}));

        auto nobody = controlAt("127.0.1.9");
        qint16 untouched = 77;
        QCOMPARE(nobody->GetDeviceTime(untouched, mi, h, d, mo, sixth, y), 0);
        QCOMPARE(untouched, qint16(77));
        QCOMPARE(nobody->SetDeviceTime(0, 0, 0, 1, 1, 0, 2024), 0);
    }

    void triggerOutputs() {
        auto c = controlAt(kPlain);
        c->SetTriggerOutput1(1);
        QCOMPARE(c->TriggerOutput1(), 1);
        QCOMPARE(c->TriggerOutput2(), 0);
        QCOMPARE(controlAt(kPlain)->TriggerOutput1(), 1);  // the camera's output, seen by any control
        auto none = controlAt(kNoTrigger);
        none->SetTriggerOutput2(1);
        QCOMPARE(none->TriggerOutput2(), 0);
        QCOMPARE(ErrorOf([] { controlAt("127.0.1.9")->SetTriggerOutput1(1); }), int(errDeviceIO));
    }

    void proxyFlagReportedBack() {
        auto c = controlAt(kPlain);
        c->SetProxyFlag(1);
        c->SetProxyPort(8080);
        QCOMPARE(c->ProxyFlag(), 0);  // no proxy host: not in use
        c->SetProxyHost("127.0.0.1");
        QCOMPARE(c->ProxyFlag(), 1);
    }

    void prepareUpgrade() {
        QVERIFY(controlAt(kPlain)->PrepareUpgrade());
        QVERIFY(SimulatedNetwork::Instance().Device(0).InUpgradeMode());
        QVERIFY(!controlAt("127.0.1.9")->PrepareUpgrade());
    }

    void callLogKeepsValuesAndOrder() {
        CameraControl c;
        c.SetLoginMode(99);
        c.SetRemoteHost(kWireless);
        c.ProbeHost();
        c.SetFoundIndex(-1);
        c.SetAccessUser("admin");
        c.SetAccessCredential("admin");
        c.Login();
        c.SetParameter("TriggerIndex", val::Int(1));
        c.CommitSettings(2, 4);
        QCOMPARE(c.CallLog(), QStringList({"LoginMode=99", "RemoteHost=127.0.1.2", "ProbeHost()", "FoundIndex=-1",
                                           "AccessUser=admin", "AccessCredential=admin", "Login()",
                                           "SetParameter(TriggerIndex, 1)", "CommitSettings(2, 4)"}));
        QCOMPARE(c.Calls().at(7).args.at(1).typeId(), int(QMetaType::Short));
        c.ClearCallLog();
        QVERIFY(c.CallLog().isEmpty());
    }
};

TARNEL_TEST_MAIN(TestCameraControl)
#include "tst_cameraControl.moc"
