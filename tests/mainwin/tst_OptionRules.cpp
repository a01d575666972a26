#include "mainwin/OptionRules.h"
#include "support/TestSupport.h"

using options::Field;
using options::OptionFields;

Q_DECLARE_METATYPE(OptionFields)

namespace {
// Fields that pass every check.
OptionFields valid() {
    OptionFields f;
    f.userName = "admin";
    f.password = f.confirm = "secret";
    f.recycleTime = "24";
    f.reservedSpace = "500";
    f.proxyHost = "127.0.0.1";
    f.proxyPort = "8080";
    return f;
}
}  // namespace

// The options' input checks and the mapping between the settings and the dialog's fields.
class TestOptionRules : public QObject {
    Q_OBJECT
private slots:
    void decimalValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "500" << true << 500.0;
        QTest::newRow("blanks around") << "  500 " << true << 500.0;
        QTest::newRow("sign and exponent") << "+5e2" << true << 500.0;
        QTest::newRow("fraction") << "5000.4" << true << 5000.4;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "  " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("hex") << "&H1F4" << false << 0.0;
        QTest::newRow("grouped") << "1,000" << false << 0.0;
        QTest::newRow("inner blank") << "5 00" << false << 0.0;
        QTest::newRow("Boolean word") << "True" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("too large") << "1e999" << false << 0.0;
    }
    void decimalValue() {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        const std::optional<double> v = options::DecimalValue(text);
        QCOMPARE(v.has_value(), numeric);
        if (numeric) QCOMPARE(*v, value);
    }

    void checks_data() {
        QTest::addColumn<OptionFields>("fields");
        QTest::addColumn<int>("field");  // -1: passes
        QTest::addColumn<QStringList>("keys");
        const QStringList msg3{"str_frmOptions_Msg3"}, msg4{"str_frmOptions_Msg4"};
        const QStringList space{"str_frmOptions_Msg7", "str_frmOptions_Msg5"};
        const QStringList hours{"str_frmOptions_Msg7", "str_frmOptions_Msg6"};
        const int host = int(Field::ProxyHost), port = int(Field::ProxyPort), user = int(Field::UserName);
        const int pass = int(Field::Password), disk = int(Field::ReservedSpace), time = int(Field::RecycleTime);
        auto with = [](std::function<void(OptionFields&)> change) {
            OptionFields f = valid();
            change(f);
            return f;
        };
        auto proxy = [&](const QString& h, const QString& p) {
            return with([=](OptionFields& f) {
                f.proxyFlag = true;
                f.proxyHost = h;
                f.proxyPort = p;
            });
        };
        QTest::newRow("all valid") << valid() << -1 << QStringList();
        QTest::newRow("proxy: blank host") << proxy("  ", "80") << host << msg3;
        QTest::newRow("proxy: port of letters") << proxy("h", "abc") << host << msg3;
        QTest::newRow("proxy: port 0") << proxy("h", "0") << port << msg4;
        QTest::newRow("proxy: port 0.4") << proxy("h", "0.4") << port << msg4;
        QTest::newRow("proxy: negative port") << proxy("h", "-1") << port << msg4;
        QTest::newRow("proxy: port 65536") << proxy("h", "65536") << port << msg4;
        QTest::newRow("proxy: port 65535.5") << proxy("h", "65535.5") << port << msg4;
        QTest::newRow("proxy: port 1") << proxy("h", "1") << -1 << QStringList();
        QTest::newRow("proxy: port 40000") << proxy("h", "40000") << -1 << QStringList();
        QTest::newRow("proxy: port 65535") << proxy("h", " 65535 ") << -1 << QStringList();
        QTest::newRow("no proxy: nothing checked") << with([](OptionFields& f) {
            f.proxyHost.clear();
            f.proxyPort = "abc";
        }) << -1 << QStringList();
        QTest::newRow("empty user") << with([](OptionFields& f) { f.userName.clear(); }) << user
                                    << QStringList{"str_frmOptions_Msg1"};
        QTest::newRow("blank user") << with([](OptionFields& f) { f.userName = " "; }) << -1 << QStringList();
        QTest::newRow("confirmation in other case")
            << with([](OptionFields& f) { f.confirm = "Secret"; }) << pass << QStringList{"str_frmOptions_Msg2"};
        for (const char* bad : {"499", "5000.4", "499.9", "abc", ""})
            QTest::addRow("space %s", bad) << with([=](OptionFields& f) { f.reservedSpace = bad; }) << disk << space;
        for (const char* good : {"500", "5000", "4999.6"})
            QTest::addRow("space %s", good)
                << with([=](OptionFields& f) { f.reservedSpace = good; }) << -1 << QStringList();
        for (const char* bad : {"0", "241", "0.5", "240.6", "x", ""})
            QTest::addRow("hours %s", bad) << with([=](OptionFields& f) { f.recycleTime = bad; }) << time << hours;
        for (const char* good : {"1", "240", "0.6", "240.5"})
            QTest::addRow("hours %s", good)
                << with([=](OptionFields& f) { f.recycleTime = good; }) << -1 << QStringList();
        // The first failing check in the table's order is the one reported.
        QTest::newRow("proxy before user") << with([](OptionFields& f) {
            f.proxyFlag = true;
            f.proxyPort = "0";
            f.userName.clear();
        }) << port << msg4;
        QTest::newRow("user before password") << with([](OptionFields& f) {
            f.userName.clear();
            f.confirm = "x";
        }) << user << QStringList{"str_frmOptions_Msg1"};
        QTest::newRow("password before space") << with([](OptionFields& f) {
            f.confirm = "x";
            f.reservedSpace = "1";
        }) << pass << QStringList{"str_frmOptions_Msg2"};
        QTest::newRow("space before hours") << with([](OptionFields& f) {
            f.reservedSpace = "1";
            f.recycleTime = "0";
        }) << disk << space;
    }
    void checks() {
        QFETCH(OptionFields, fields);
        QFETCH(int, field);
        QFETCH(QStringList, keys);
        const std::optional<options::Refusal> r = options::CheckFields(fields);
        QCOMPARE(r.has_value(), field >= 0);
        if (!r) return;
        QCOMPARE(int(r->field), field);
        QCOMPARE(r->messageKeys, keys);
    }

    void storedValues_data() {
        QTest::addColumn<OptionFields>("fields");
        QTest::addColumn<int>("overWriteTime");
        QTest::addColumn<int>("diskReservedSpace");
        QTest::addColumn<int>("proxyPort");
        auto with = [](const QString& hours, const QString& space, bool proxy, const QString& port) {
            OptionFields f = valid();
            f.recycleTime = hours;
            f.reservedSpace = space;
            f.proxyFlag = proxy;
            f.proxyPort = port;
            return f;
        };
        QTest::newRow("1 hour") << with("1", "500", true, "80") << 60 << 500 << 80;
        QTest::newRow("240 hours") << with("240", "5000", true, "65535") << 240 * 60 << 5000 << 65535;
        QTest::newRow("0.6 hours, space rounded up") << with("0.6", "4999.6", true, "40000") << 60 << 5000 << 40000;
        QTest::newRow("half to even") << with("2.5", "500.5", true, "80.5") << 120 << 500 << 80;
        // Without the proxy the port is not checked; what no port can be is kept as 0.
        QTest::newRow("no proxy: letters") << with("1", "500", false, "abc") << 60 << 500 << 0;
        QTest::newRow("no proxy: negative") << with("1", "500", false, "-5") << 60 << 500 << 0;
        QTest::newRow("no proxy: too large") << with("1", "500", false, "70000") << 60 << 500 << 0;
        QTest::newRow("no proxy: a port") << with("1", "500", false, "3128") << 60 << 500 << 3128;
    }
    void storedValues() {
        QFETCH(OptionFields, fields);
        QFETCH(int, overWriteTime);
        QFETCH(int, diskReservedSpace);
        QFETCH(int, proxyPort);
        const ProgramSettings s = options::SettingsFrom(fields);
        QCOMPARE(s.OverWriteTime, overWriteTime);
        QCOMPARE(s.DiskReservedSpace, diskReservedSpace);
        QCOMPARE(s.ProxyPort, proxyPort);
    }

    void settingsShownAndStoredBack() {
        ProgramSettings s;
        s.UserName = "op";
        s.Password = "pw";
        s.LoadLastConfiguration = 1;
        s.UseOverWrite = 1;
        s.OverWriteMode = 1;
        s.OverWriteTime = 90;  // shown as 1 hour, stored back as 60 minutes
        s.DiskReservedSpace = 800;
        s.KeepMotionFile = 0;
        s.ProxyFlag = 1;
        s.ProxyHost = "proxy.local";
        s.ProxyPort = 40000;
        const OptionFields f = options::FieldsFor(s);
        QCOMPARE(f.confirm, QString("pw"));
        QCOMPARE(f.recycleTime, QString("1"));
        QCOMPARE(f.reservedSpace, QString("800"));
        QCOMPARE(f.proxyPort, QString("40000"));
        QVERIFY(!f.recycleByTime);
        QVERIFY(!options::CheckFields(f));
        ProgramSettings back = options::SettingsFrom(f);
        QCOMPARE(back.OverWriteTime, 60);
        back.OverWriteTime = 90;
        QCOMPARE(back, s);
    }

    // A value a check box cannot show is shown as what the program makes of it: only 1 is on.
    void checkBoxesShowOnlyOneAsOn() {
        ProgramSettings s;
        s.LoadLastConfiguration = 2;
        s.UseOverWrite = -1;
        s.KeepMotionFile = 1;
        s.ProxyFlag = -1;  // any value but 0 is a proxy in use
        const OptionFields f = options::FieldsFor(s);
        QVERIFY(!f.loadLastConfiguration);
        QVERIFY(!f.useRecycle);
        QVERIFY(f.keepMotionFile);
        QVERIFY(f.proxyFlag);
    }

    void tabsOfTheFields() {
        QCOMPARE(options::TabOf(Field::ProxyPort), QString("Networking"));
        QCOMPARE(options::TabOf(Field::Password), QString("Account"));
        QCOMPARE(options::TabOf(Field::RecycleTime), QString("SystemConfiguration"));
    }
};

TARNEL_TEST_MAIN(TestOptionRules)
#include "tst_OptionRules.moc"
