#include "setup/NetworkFields.h"
#include "setup/frmAddCam.h"
#include "support/TestSupport.h"
#include "util/modHelpFunc.h"

// The checks of the address dialog's fields and the address texts of the add-camera dialog.
class TestNetworkFields : public QObject {
    Q_OBJECT

private slots:
    void addressPatternAndRange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pattern");
        QTest::addColumn<bool>("range");
        QTest::newRow("plain") << "192.168.0.30" << true << true;
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("group 256 passes the pattern") << "192.168.0.256" << true << false;
        QTest::newRow("group 299 passes the pattern") << "299.1.1.1" << true << false;
        QTest::newRow("group 300") << "300.1.1.1" << false << false;
        QTest::newRow("three groups") << "1.2.3" << false << true;
        QTest::newRow("five groups") << "1.2.3.4.5" << false << true;
        QTest::newRow("two-digit groups with a leading zero") << "01.02.03.04" << true << true;
        QTest::newRow("three digits beginning with 0") << "010.1.1.1" << false << true;
        QTest::newRow("099") << "099.1.1.1" << false << true;
        QTest::newRow("trailing blank") << "1.2.3.4 " << false << true;
        QTest::newRow("leading blank") << " 1.2.3.4" << false << true;
        QTest::newRow("letters") << "a.b.c.d" << false << false;
        QTest::newRow("with a port") << "1.2.3.4:80" << false << false;
        QTest::newRow("empty group") << "1..3.4" << false << false;
    }
    void addressPatternAndRange() {
        QFETCH(QString, text);
        QFETCH(bool, pattern);
        QFETCH(bool, range);
        QCOMPARE(MatchesAddressPattern(text), pattern);
        if (pattern) QCOMPARE(AddressGroupsInRange(text), range);
    }

    // A text too long for the matcher is a failed check, not an error that escapes.
    void textTooLongForTheMatcherFails() {
        const QString text = QString("1.").repeated(20000);
        QVERIFY(testsupport::ErrorOf([&] { IsFullMatch(text, kAddressPattern); }) != 0);
        QVERIFY(!MatchesAddressPattern(text));
        const NetworkFieldFault fault = CheckNetworkFields(text, "255.255.255.0", "");
        QCOMPARE(fault.field, NetworkField::Address);
        QCOMPARE(fault.messageKeys, QStringList({"str_frmChangeIPAddress_Msg3", "str_frmChangeIPAddress_Msg4"}));
    }

    void firstFaultInOrder_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("keys");
        const QStringList address{"str_frmChangeIPAddress_Msg3", "str_frmChangeIPAddress_Msg4"};
        const QStringList mask{"str_frmChangeIPAddress_Msg5", "str_frmChangeIPAddress_Msg4"};
        const QStringList gateway{"str_frmChangeIPAddress_Msg7", "str_frmChangeIPAddress_Msg4"};
        const auto row = [](const char* name, const char* a, const char* m, const char* g, NetworkField field,
                            const QStringList& keys) { QTest::newRow(name) << a << m << g << int(field) << keys; };
        using F = NetworkField;
        row("all good", "127.0.1.9", "255.255.255.0", "127.0.1.254", F::None, {});
        row("empty gateway passes", "127.0.1.9", "255.255.255.0", "", F::None, {});
        row("empty address first", "", "", "x", F::Address, {"str_frmChangeIPAddress_Msg1"});
        row("empty mask", "1.2.3.4", "", "", F::Mask, {"str_frmChangeIPAddress_Msg2"});
        row("address pattern", "1.2.3", "255.255.255.0", "", F::Address, address);
        row("mask pattern", "1.2.3.4", "255.255.255", "", F::Mask, mask);
        row("gateway pattern", "1.2.3.4", "255.255.255.0", "1.2.3.4 ", F::Gateway, gateway);
        // Every pattern test comes before any range test.
        row("range of the address after the gateway's pattern", "192.168.0.256", "255.255.255.0", "x", F::Gateway,
            gateway);
        row("address range", "192.168.0.256", "255.255.255.0", "", F::Address, address);
        row("mask range", "1.2.3.4", "255.255.256.0", "", F::Mask, mask);
        row("gateway range", "1.2.3.4", "255.255.255.0", "1.2.3.260", F::Gateway, gateway);
        // A mask no network uses is refused once every field has the form of an address.
        const QStringList bits{"str_frmChangeIPAddress_Msg5", "str_frmChangeIPAddress_Msg9"};
        row("mask with a gap", "127.0.2.10", "255.0.255.0", "0.0.0.0", F::Mask, bits);
        row("mask bits after the gateway's range", "1.2.3.4", "255.0.255.0", "1.2.3.260", F::Gateway, gateway);
        row("mask of leading zeros", "1.2.3.4", "0.255.255.255", "", F::Mask, bits);
        row("mask of one address", "1.2.3.4", "255.255.255.255", "", F::None, {});
    }

    // A mask is a run of one bits followed by zero bits.
    void subnetMask_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mask");
        for (const char* good : {"0.0.0.0", "128.0.0.0", "255.0.0.0", "255.255.0.0", "255.255.255.0", "255.255.255.128",
                                 "255.255.255.252", "255.255.255.255", "255.255.254.0", "255.255.255.000"})
            QTest::newRow(good) << QString(good) << true;
        for (const char* bad : {"255.0.255.0", "0.255.255.255", "255.255.255.1", "255.255.253.0", "254.255.0.0",
                                "255.255.255.127", "1.0.0.0", "255.255.256.0", "255.255.255", "", "a.b.c.d"})
            QTest::newRow(bad) << QString(bad) << false;
    }
    void subnetMask() {
        QFETCH(QString, text);
        QFETCH(bool, mask);
        QCOMPARE(IsSubnetMask(text), mask);
    }
    void firstFaultInOrder() {
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(int, field);
        QFETCH(QStringList, keys);
        const NetworkFieldFault fault = CheckNetworkFields(address, mask, gateway);
        QCOMPARE(int(fault.field), field);
        QCOMPARE(fault.messageKeys, keys);
    }

    // The property sheet names a number above 255 with its own text; a group of 300 or of four
    // digits is a fault of the form. The address dialog explains both by the form (above).
    void valueFaultHasItsOwnText_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("keys");
        using F = NetworkField;
        using K = NetworkFaultKind;
        const auto row = [](const char* name, const char* a, const char* m, const char* g, F field, K kind,
                            const char* first, const char* second) {
            QTest::newRow(name) << a << m << g << int(field) << int(kind)
                                << QStringList{QString("str_frmChangeIPAddress_") + first,
                                               QString("str_frmChangeIPAddress_") + second};
        };
        row("address 256", "192.168.0.256", "255.255.255.0", "", F::Address, K::Value, "Msg3", "Msg8");
        row("address 299", "299.1.1.1", "255.255.255.0", "", F::Address, K::Value, "Msg3", "Msg8");
        row("address 300", "300.1.1.1", "255.255.255.0", "", F::Address, K::Form, "Msg3", "Msg4");
        row("address of four digits", "1.2.3.1000", "255.255.255.0", "", F::Address, K::Form, "Msg3", "Msg4");
        row("mask 256", "1.2.3.4", "255.255.256.0", "", F::Mask, K::Value, "Msg5", "Msg8");
        row("gateway 260", "1.2.3.4", "255.255.255.0", "1.2.3.260", F::Gateway, K::Value, "Msg7", "Msg8");
        row("form before value", "192.168.0.256", "255.255.255.0", "1.2.3", F::Gateway, K::Form, "Msg7", "Msg4");
        row("mask bits", "1.2.3.4", "255.0.255.0", "", F::Mask, K::MaskBits, "Msg5", "Msg9");
        QTest::newRow("empty address") << "" << "" << "" << int(F::Address) << int(K::Empty)
                                       << QStringList{"str_frmChangeIPAddress_Msg1"};
    }
    void valueFaultHasItsOwnText() {
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(int, field);
        QFETCH(int, kind);
        QFETCH(QStringList, keys);
        const NetworkFieldFault fault = CheckNetworkFields(address, mask, gateway, ValueFaultText::OwnText);
        QCOMPARE(int(fault.field), field);
        QCOMPARE(int(fault.kind), kind);
        QCOMPARE(fault.messageKeys, keys);
    }

    void sameAddress_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        const auto row = [](const char* name, const char* a, const char* b, bool same) {
            QTest::newRow(name) << QString(a) << QString(b) << same;
        };
        row("same text", "127.0.1.3", "127.0.1.3", true);
        row("leading zeros", "127.000.01.3", "127.0.1.3", true);
        row("other address", "127.0.1.3", "127.0.1.4", false);
        row("empty and address", "", "127.0.1.3", false);
        row("blank", "127.0.1.3 ", "127.0.1.3", false);
    }
    void sameAddress() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(SameAddress(a, b), same);
        QCOMPARE(SameAddress(b, a), same);
    }

    void webPortReplacesATypedPort_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        const auto row = [](const char* name, const char* typed, const char* result) {
            QTest::newRow(name) << QString(typed) << QString(result);
        };
        row("port replaced", "192.168.0.30:88", "192.168.0.30:81");
        row("port added", "192.168.0.30", "192.168.0.30:81");
        row("up to the first colon", "192.168.0.30:88:9", "192.168.0.30:81");
        row("empty port", "192.168.0.30:", "192.168.0.30:81");
    }
    void webPortReplacesATypedPort() {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QCOMPARE(AddressWithPort(typed, "81"), result);
    }
};

TARNEL_TEST_MAIN(TestNetworkFields)
#include "tst_NetworkFields.moc"
