#include "platform/camera/CameraControl.h"
#include "settings/modGlobal.h"
#include "setup/SetupFixture.h"
#include "util/modHelpFunc.h"

#include <QLabel>

using namespace setuptest;

namespace {
QString Text(const char* key) { return LangText("frmChangeIPAddress", key); }
QString PatternText(const char* key) { return Text(key) + "\r\n" + Text("str_frmChangeIPAddress_Msg4"); }
QString MaskBitsText() { return Text("str_frmChangeIPAddress_Msg5") + "\r\n" + Text("str_frmChangeIPAddress_Msg9"); }
}  // namespace

// The address dialog: its checks, the probe of the new address and the change by MAC address.
class TestFrmChangeIPAddress : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> m_fix;

    // The dialog as the search dialog's Change IP shows it for the camera at kGate.
    frmChangeIPAddress& Open(const QString& mac = MacToHex(DeviceAt(kGate).MacText())) {
        frmChangeIPAddress& d = frmChangeIPAddressForm().get();
        d.MACAddress = mac;
        d.IPAddress = kGate;
        d.SubnetMask = "255.255.255.0";
        d.DefaultGateway = "127.0.1.254";
        d.show();
        return d;
    }
    static void Type(frmChangeIPAddress& d, const QString& address, const QString& mask, const QString& gateway) {
        d.txtIPAddress->setText(address);
        d.txtSubnetMask->setText(mask);
        d.txtDefaultGateway->setText(gateway);
        d.cmdOK->click();
    }
    static bool ChangeSent(const frmChangeIPAddress& d) {
        return d.camTemp->CallLog().filter("SetNetworkAddress").size() > 0;
    }

private slots:
    void init() { m_fix = std::make_unique<Fixture>(); }
    void cleanup() { m_fix.reset(); }

    void activationShowsTheInputs() {
        frmChangeIPAddress& d = Open();
        QCOMPARE(d.windowTitle(), Text("str_frmChangeIPAddress_Title"));
        QCOMPARE(d.lblDefaultGateway->text(), Text("str_lblDefaultGateway"));
        QCOMPARE(d.txtIPAddress->text(), kGate);
        QCOMPARE(d.txtSubnetMask->text(), QString("255.255.255.0"));
        QCOMPARE(d.txtDefaultGateway->text(), QString("127.0.1.254"));
        QVERIFY(d.cmdOK->isDefault());
        d.txtIPAddress->clear();
        QTest::keyClicks(d.txtIPAddress, "127.000.001.0033333");
        QCOMPARE(d.txtIPAddress->text().size(), 16);
    }

    void faultyFieldKeepsTheDialogOpen_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        const auto row = [](const char* name, const char* a, const char* m, const char* g, const QString& message,
                            const char* box) {
            QTest::newRow(name) << QString(a) << QString(m) << QString(g) << message << QString(box);
        };
        const QString address = PatternText("str_frmChangeIPAddress_Msg3");
        row("group above 255", "192.168.0.256", "255.255.255.0", "", address, "txtIPAddress");
        row("three digits from 0", "010.1.1.1", "255.255.255.0", "", address, "txtIPAddress");
        row("empty address", "", "255.255.255.0", "", Text("str_frmChangeIPAddress_Msg1"), "txtIPAddress");
        row("empty mask", "127.0.1.40", "", "", Text("str_frmChangeIPAddress_Msg2"), "txtSubnetMask");
        row("mask above 255", "127.0.1.40", "255.255.300.0", "", PatternText("str_frmChangeIPAddress_Msg5"),
            "txtSubnetMask");
        row("mask no network uses", "127.0.1.40", "255.0.255.0", "", MaskBitsText(), "txtSubnetMask");
        row("gateway with a trailing blank", "127.0.1.40", "255.255.255.0", "127.0.1.1 ",
            PatternText("str_frmChangeIPAddress_Msg7"), "txtDefaultGateway");
    }
    void faultyFieldKeepsTheDialogOpen() {
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(QString, message);
        QFETCH(QString, box);
        frmChangeIPAddress& d = Open();
        Type(d, address, mask, gateway);
        QCOMPARE(MsgTexts(), QStringList{message});
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Tarnel"));
        QVERIFY(d.isVisible());
        QCOMPARE(d.focusWidget()->objectName(), box);
        auto* field = d.findChild<QLineEdit*>(box);
        QCOMPARE(field->selectedText(), field->text());
        QVERIFY(!ChangeSent(d));
        QCOMPARE(DeviceAt(kGate).Value("SysSubnetMask").toString(), QString("255.255.255.0"));
    }

    // Another device answers at the new address: nothing is sent to the camera.
    void addressInUseIsRefused() {
        frmChangeIPAddress& d = Open();
        Type(d, kStairs, "255.255.255.0", "");
        QCOMPARE(MsgTexts(), QStringList{kStairs + "\r\n" + LangText("General", "str_Msg3")});
        QVERIFY(!LangText("General", "str_Msg3").isEmpty());
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbCritical));
        QVERIFY(d.isVisible());
        QCOMPARE(d.focusWidget(), d.txtIPAddress);
        QVERIFY(!ChangeSent(d));
        QCOMPARE(DeviceAt(kGate).MacText(), QString("0.13.136.16.1.3"));
    }

    void cameraTakesTheNewValues() {
        frmChangeIPAddress& d = Open();
        Type(d, "127.0.1.55", "255.255.0.0", "");
        QVERIFY(MsgTexts().isEmpty());
        QVERIFY(!d.isVisible());
        QVERIFY(!d.Cancel);
        QVERIFY(d.Success);
        QCOMPARE(d.IPAddress, QString("127.0.1.55"));
        QCOMPARE(d.SubnetMask, QString("255.255.0.0"));
        QCOMPARE(d.DefaultGateway, QString());
        camsim::SimulatedDevice* moved = Net().FindByMac("0.13.136.16.1.3");
        QCOMPARE(moved->Value("SysIPAddress").toString(), QString("127.0.1.55"));
        QCOMPARE(moved->Value("SysSubnetMask").toString(), QString("255.255.0.0"));
        QCOMPARE(moved->Value("SysDefaultGateway").toString(), QString());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The camera's own address is not "in use": a new mask or gateway alone goes through.
    void maskAloneChanges() {
        frmChangeIPAddress& d = Open();
        Type(d, kGate, "255.255.0.0", "127.0.1.200");
        QVERIFY(MsgTexts().isEmpty());
        QVERIFY(d.Success);
        QCOMPARE(DeviceAt(kGate).Value("SysSubnetMask").toString(), QString("255.255.0.0"));
        QCOMPARE(DeviceAt(kGate).Value("SysDefaultGateway").toString(), QString("127.0.1.200"));
    }

    // A refused change still closes the dialog, as a change that went through.
    void refusedChangeIsReported() {
        frmChangeIPAddress& d = Open("00 0D 88 99 99 99");  // no such camera
        Type(d, "127.0.1.56", "255.255.255.0", "");
        QCOMPARE(MsgTexts(), QStringList{Text("str_frmChangeIPAddress_Msg6")});
        QVERIFY(!d.isVisible());
        QVERIFY(!d.Cancel);
        QVERIFY(!d.Success);
        QCOMPARE(d.camTemp->TargetMAC(), QString("0.13.136.153.153.153"));
    }

    void cancelKeepsTheInputs() {
        frmChangeIPAddress& d = Open();
        d.txtIPAddress->setText("127.0.1.77");
        d.cmdCancel->click();
        QVERIFY(d.Cancel);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.IPAddress, kGate);
        QCOMPARE(DeviceAt(kGate).MacText(), QString("0.13.136.16.1.3"));
    }
};

TARNEL_TEST_MAIN(TestFrmChangeIPAddress)
#include "tst_frmChangeIPAddress.moc"
