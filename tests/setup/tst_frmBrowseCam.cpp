#include "platform/camera/CameraControl.h"
#include "platform/widgets/PVListBox.h"
#include "settings/modGlobal.h"
#include "setup/SetupFixture.h"
#include "util/modHelpFunc.h"

#include <QLabel>
#include <QTreeWidget>

using namespace setuptest;

namespace {
int Searches(const frmBrowseCam& d) { return d.camTemp->CallLog().filter("SearchCameras").size(); }

int RowOf(const frmBrowseCam& d, const QString& address) {
    for (int row = 0; row < d.list->ListCount(); ++row)
        if (d.list->CellText(row, frmBrowseCam::ColumnIPAddress) == address) return row;
    return -1;
}

std::function<void(QWidget*)> PassAdminCheck(const QString& id, const QString& password) {
    return [id, password](QWidget* w) {
        auto* d = static_cast<frmCheckPassword*>(w);
        d->txtSysID->setText(id);
        d->txtPassword->setText(password);
        d->cmdOK->click();
    };
}

// What the address dialog showed when it came up, then the new address typed and OK.
struct AddressDialogSeen {
    QString ip, mac, mask, gateway;
};
std::function<void(QWidget*)> NewAddress(const QString& address, AddressDialogSeen* seen = nullptr) {
    return [address, seen](QWidget* w) {
        auto* d = static_cast<frmChangeIPAddress*>(w);
        if (seen)
            *seen = {d->txtIPAddress->text(), d->MACAddress, d->txtSubnetMask->text(), d->txtDefaultGateway->text()};
        d->txtIPAddress->setText(address);
        d->cmdOK->click();
    };
}
}  // namespace

// The network search dialog, its choice and the address change from it.
class TestFrmBrowseCam : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> m_fix;

    frmBrowseCam& Searched() {
        frmBrowseCam& d = frmBrowseCamForm().get();
        d.cmdSearch->click();
        return d;
    }

private slots:
    void init() { m_fix = std::make_unique<Fixture>(); }
    void cleanup() { m_fix.reset(); }

    void searchListsEveryDevice() {
        camsim::ParseMac("0.13.136.1.2.255", DeviceAt(kStairs).mac);
        frmBrowseCam& d = Searched();
        QCOMPARE(d.list->ListCount(), 5);
        const int store = RowOf(d, kStoreRoom);
        QVERIFY(store >= 0);  // on another subnet: the search reaches it all the same
        QCOMPARE(d.list->CellText(store, frmBrowseCam::ColumnName), QString("Store room"));
        QCOMPARE(d.list->CellText(store, frmBrowseCam::ColumnMAC), QString("00 0D 88 10 02 01"));
        QCOMPARE(d.list->CellText(RowOf(d, kStairs), frmBrowseCam::ColumnMAC), QString("00 0D 88 01 02 FF"));
        QCOMPARE(d.list->ColumnHeader(frmBrowseCam::ColumnMAC), LangText("frmBrowseCam", "str_list_Column_MACAddress"));
        QCOMPARE(d.windowTitle(), LangText("frmBrowseCam", "str_frmBrowseCam_Title"));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Enter runs Search; the next use shows that list and its selection without searching.
    void reopeningShowsTheLastResult() {
        frmBrowseCam& d = frmBrowseCamForm().get();
        m_fix->Script().When("frmBrowseCam", [&](QWidget* w) {
            QVERIFY(!d.cmdAdd->isEnabled());
            QVERIFY(!d.cmdChangeIPAddress->isEnabled());
            QTest::keyClick(w, Qt::Key_Return);
            d.list->SetListIndex(RowOf(d, kYard));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        forms::ShowModal(d, nullptr);
        QCOMPARE(Searches(d), 1);
        QCOMPARE(d.list->ListCount(), 5);
        QVERIFY(d.Cancel);

        bool enabled = false;
        m_fix->Script().When("frmBrowseCam", [&](QWidget*) {
            enabled = d.cmdAdd->isEnabled() && d.cmdChangeIPAddress->isEnabled() && d.cmdSearch->isDefault();
            d.cmdCancel->click();
        });
        forms::ShowModal(d, nullptr);
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QVERIFY(enabled);
        QCOMPARE(Searches(d), 1);
        QCOMPARE(d.list->ListIndex(), RowOf(d, kYard));
    }

    void addWithoutAChoice() {
        frmBrowseCam& d = Searched();
        d.show();
        QVERIFY(!d.cmdAdd->isEnabled());
        d.cmdAdd_Click();
        QCOMPARE(MsgTexts(), QStringList{LangText("frmBrowseCam", "str_frmBrowseCam_Msg1")});
        QVERIFY(d.isVisible());
    }

    void addHandsTheIdentityBack_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Add") << false;
        QTest::newRow("double click") << true;
    }
    void addHandsTheIdentityBack() {
        QFETCH(bool, doubleClick);
        frmBrowseCam& d = Searched();
        d.show();
        const int row = RowOf(d, kYard);
        if (doubleClick) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTreeWidget* view = d.list->view();
            const QRect cell = view->visualItemRect(view->topLevelItem(row));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());  // the first click of the two
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            d.list->SetListIndex(row);
            QVERIFY(d.cmdAdd->isEnabled());
            d.cmdAdd->click();
        }
        QVERIFY(!d.isVisible());
        QVERIFY(!d.Cancel);
        QCOMPARE(d.IPAddress, kYard);
        QCOMPARE(d.MACAddress, QString("0.13.136.16.1.2"));
        QCOMPARE(d.ServerName, QString("Yard"));
        QCOMPARE(d.ServerModel, QString("CS-300W"));
        QCOMPARE(d.Protocol, DeviceAt(kYard).protocol);
        QCOMPARE(d.ServerStatus, QString::number(DeviceAt(kYard).serverStatus));
    }

    // A camera that answers: its administrator account is checked, then it takes its new address
    // and its row is selected in the new list.
    void changeAnsweringCamera() {
        frmBrowseCam& d = Searched();
        d.list->SetListIndex(RowOf(d, kYard));
        AddressDialogSeen seen;
        m_fix->Script().When("frmCheckPassword", PassAdminCheck("admin", "admin"));
        m_fix->Script().When("frmChangeIPAddress", NewAddress("127.0.1.66", &seen));
        d.cmdChangeIPAddress->click();
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QCOMPARE(seen.ip, kYard);
        QCOMPARE(seen.mac, QString("00 0D 88 10 01 02"));
        QCOMPARE(seen.mask, QString("255.255.255.0"));
        QCOMPARE(seen.gateway, QString("127.0.1.254"));
        QCOMPARE(Searches(d), 2);
        const int row = d.list->ListIndex();
        QCOMPARE(d.list->CellText(row, frmBrowseCam::ColumnIPAddress), QString("127.0.1.66"));
        QCOMPARE(d.list->CellText(row, frmBrowseCam::ColumnMAC), QString("00 0D 88 10 01 02"));
        QVERIFY(row != 0);
        QVERIFY(d.cmdAdd->isEnabled());
        QCOMPARE(d.focusWidget(), d.list->view());  // Enter searches again, it does not cancel
        QVERIFY(d.cmdSearch->isDefault());
        QVERIFY(!frmChangeIPAddressForm().loaded());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void cancelledAddressDialogSearchesNothing() {
        frmBrowseCam& d = Searched();
        d.list->SetListIndex(RowOf(d, kYard));
        m_fix->Script().When("frmCheckPassword", PassAdminCheck("admin", "admin"));
        m_fix->Script().When("frmChangeIPAddress", CancelIt());
        d.cmdChangeIPAddress->click();
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QCOMPARE(Searches(d), 1);
        QCOMPARE(d.list->ListIndex(), RowOf(d, kYard));
        QCOMPARE(DeviceAt(kYard).MacText(), QString("0.13.136.16.1.2"));
    }

    // A camera reached only by broadcast: the administrator account goes into the relabelled
    // camera log-in dialog.
    void changeBroadcastCamera() {
        frmBrowseCam& d = Searched();
        d.list->SetListIndex(RowOf(d, kStoreRoom));
        QString label;
        AddressDialogSeen seen;
        m_fix->Script().When("frmLoginCam", [&](QWidget* w) {
            label = static_cast<frmLoginCam*>(w)->lblUserName->text();
            LogIn("admin", "store")(w);
        });
        m_fix->Script().When("frmChangeIPAddress", NewAddress("127.0.1.70", &seen));
        d.cmdChangeIPAddress->click();
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QCOMPARE(label, QString("Administrator &ID:"));
        QVERIFY(!frmLoginCamForm().loaded());
        QCOMPARE(seen.ip, kStoreRoom);
        QCOMPARE(seen.mac, QString("00 0D 88 10 02 01"));
        QCOMPARE(seen.mask, QString("255.255.255.0"));
        QCOMPARE(seen.gateway, QString("0.0.0.0"));
        QCOMPARE(Net().FindByMac("0.13.136.16.2.1")->Value("SysIPAddress").toString(), QString("127.0.1.70"));
        QCOMPARE(d.list->CellText(d.list->ListIndex(), frmBrowseCam::ColumnIPAddress), QString("127.0.1.70"));
    }

    void refusedBroadcastLogInIsReported() {
        frmBrowseCam& d = Searched();
        d.list->SetListIndex(RowOf(d, kStoreRoom));
        m_fix->Script().When("frmLoginCam", LogIn("admin", "wrong"));
        d.cmdChangeIPAddress->click();
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QCOMPARE(MsgTexts(), QStringList{LangText("frmBrowseCam", "str_frmBrowseCam_Msg2")});
        QVERIFY(!frmChangeIPAddressForm().loaded());
        QCOMPARE(DeviceAt(kStoreRoom).MacText(), QString("0.13.136.16.2.1"));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The camera leaves the network while the operator types the administrator account: the
    // command ends with the standard error box, the pointer and BusyFlag as they were.
    void cameraGoneDuringTheCommand() {
        frmBrowseCam& d = Searched();
        d.list->SetListIndex(RowOf(d, kYard));
        BusyFlag = true;
        m_fix->Script().When("frmCheckPassword", [](QWidget* w) {
            DeviceAt(kYard).SetValue("SysIPAddress", QString("127.0.1.99"));
            PassAdminCheck("admin", "admin")(w);
        });
        d.cmdChangeIPAddress->click();
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("cmdChangeIPAddress_Click"));
        QVERIFY(forms::MsgBoxLog().first().text.startsWith(LangText("General", "str_Msg13")));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(BusyFlag);
        QVERIFY(!frmChangeIPAddressForm().loaded());
    }
};

TARNEL_TEST_MAIN(TestFrmBrowseCam)
#include "tst_frmBrowseCam.moc"
