#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/PVListBox.h"
#include "settings/modGlobal.h"
#include "setup/SetupFixture.h"

#include <QLabel>
#include <QRegularExpression>
#include <chrono>
#include <thread>

using namespace setuptest;

namespace {
QString Text(const char* key) { return LangText("frmAddCam", key); }
}  // namespace

// The add-camera dialog: probe, identity, log-in and what it hands the main window.
class TestFrmAddCam : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> m_fix;

    frmAddCam& Add(const QString& address) {
        frmAddCam& d = frmAddCamForm().get();
        d.txtIPAddress->setText(address);
        d.cmdAdd->click();
        return d;
    }
    // Records whether the camera log-in dialog showed (and cancels it if it did).
    void ExpectNoLogInPrompt() { m_fix->Script().When("frmLoginCam", CancelIt()); }
    bool LogInPromptShown() const { return m_fix->Script().Pending().isEmpty(); }

private slots:
    void init() { m_fix = std::make_unique<Fixture>(); }
    void cleanup() { m_fix.reset(); }

    void addNeedsAnAddress() {
        frmAddCam& d = frmAddCamForm().get();
        QCOMPARE(d.windowTitle(), Text("str_frmAddCam_Title"));
        QCOMPARE(d.lblIPAddress->text(), Text("str_lblIPAddress"));
        QCOMPARE(d.cmdBrowse->text(), Text("str_cmdBrowse"));
        QVERIFY(!d.cmdAdd->isEnabled());
        QTest::keyClick(d.txtIPAddress, Qt::Key_1);
        QVERIFY(d.cmdAdd->isEnabled());
        QTest::keyClick(d.txtIPAddress, Qt::Key_Backspace);
        QVERIFY(!d.cmdAdd->isEnabled());
    }

    void nothingAnswers() {
        BusyFlag = true;
        frmAddCam& d = Add("127.0.1.200");
        QCOMPARE(MsgTexts(), QStringList{Text("str_frmAddCam_Msg1")});
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
        QCOMPARE(d.focusWidget(), d.txtIPAddress);
        QCOMPARE(d.txtIPAddress->selectedText(), QString("127.0.1.200"));
        QVERIFY(BusyFlag);  // the dialog stays open
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Full access: no prompt, the administrator, and no log-in of an earlier use.
    void fullAccessAddsWithoutAPrompt() {
        frmAddCam& d = frmAddCamForm().get();
        d.m_sUserName = "guest";
        d.m_sPassword = "guest";
        d.Cancel = true;
        BusyFlag = true;
        ExpectNoLogInPrompt();
        Add(kGate);
        QVERIFY(!LogInPromptShown());
        QVERIFY(MsgTexts().isEmpty());
        QVERIFY(!d.Cancel);
        QVERIFY(!BusyFlag);
        QVERIFY(d.IsAdmin);
        QCOMPARE(d.m_sUserName, QString());
        QCOMPARE(d.m_sPassword, QString());
        QCOMPARE(d.IPAddress, kGate);
        QCOMPARE(d.MACAddress, QString("0.13.136.16.1.3"));
        QCOMPARE(d.ServerName, QString("Gate"));
        QCOMPARE(d.Location, QString("Main gate"));
        QCOMPARE(d.Protocol, DeviceAt(kGate).protocol);
        QVERIFY(!d.UpTime.isEmpty());
    }

    void typedLogIn_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("admin");
        QTest::newRow("administrator") << "admin"
                                       << "admin" << true;
        QTest::newRow("user") << "guest"
                              << "guest" << false;
        QTest::newRow("user named as the administrator in other case") << "Admin"
                                                                       << "upper" << false;
    }
    // A refusal shows its message and the prompt again, until the camera takes the log-in.
    void typedLogIn() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, admin);
        DeviceAt(kYard).AddUser({"Admin", "upper", 0});
        BusyFlag = true;
        m_fix->Script().When("frmLoginCam", LogIn("admin", "wrong"));
        m_fix->Script().When("frmLoginCam", LogIn("nobody", ""));
        m_fix->Script().When("frmLoginCam", LogIn(user, password));
        frmAddCam& d = Add(kYard);
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QCOMPARE(MsgTexts(), QStringList(2, Text("str_frmAddCam_Msg3")));
        QVERIFY(!d.Cancel);
        QCOMPARE(d.IsAdmin, admin);
        QCOMPARE(d.m_sUserName, user);
        QCOMPARE(d.m_sPassword, d.camTemp->AccessCredential());
        QVERIFY(!d.m_sPassword.isEmpty());
        QCOMPARE(d.MACAddress, QString("0.13.136.16.1.2"));
        QVERIFY(!frmLoginCamForm().loaded());
    }

    void cancelledLogInKeepsTheDialogOpen() {
        m_fix->Script().When("frmLoginCam", LogIn("admin", "wrong"));
        m_fix->Script().When("frmLoginCam", CancelIt());
        frmAddCam& d = frmAddCamForm().get();
        d.Cancel = true;
        Add(kYard);
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QCOMPARE(MsgTexts(), QStringList{Text("str_frmAddCam_Msg3")});
        QVERIFY(d.Cancel);
        QCOMPARE(d.txtIPAddress->selectedText(), kYard);
        QVERIFY(!frmLoginCamForm().loaded());
    }

    // A camera that asks for a log-in but has no administrator account takes anyone as its
    // administrator.
    void cameraWithoutAdministratorAccount() {
        DeviceAt(kStairs).SetValue("SysAdminID", QString());
        DeviceAt(kStairs).SetValue("SysAdminPassword", QString());
        m_fix->Script().When("frmLoginCam", LogIn("nobody", "pw"));
        frmAddCam& d = Add(kStairs);
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QVERIFY(MsgTexts().isEmpty());
        QVERIFY(!d.Cancel);
        QVERIFY(d.IsAdmin);
        QCOMPARE(d.m_sUserName, QString("nobody"));
        QCOMPARE(d.m_sPassword, QString("pw"));
    }

    void webPortFallback_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("webPort");
        QTest::addColumn<QString>("address");
        QTest::newRow("typed port replaced") << kEntrance + ":88" << 81 << kEntrance + ":81";
        QTest::newRow("port added") << kEntrance << 81 << kEntrance + ":81";
        QTest::newRow("port above 32767") << kEntrance << 40000 << kEntrance + ":40000";
    }
    void webPortFallback() {
        QFETCH(QString, typed);
        QFETCH(int, webPort);
        QFETCH(QString, address);
        camsim::SimulatedDevice& entrance = DeviceAt(kEntrance);
        QCOMPARE(entrance.protocol.mid(4, 1), QString("1"));
        entrance.SetValue("SysPortFlag", 1);
        entrance.SetValue("SysWebServerPort", webPort);
        entrance.SetValue("SysGetImagePort", 88);
        frmAddCam& d = Add(typed);
        QVERIFY(MsgTexts().isEmpty());
        QVERIFY(!d.Cancel);
        QCOMPARE(d.IPAddress, address);
        QCOMPARE(d.txtIPAddress->text(), address);
    }

    // An old camera control cannot add cameras: the add is refused, the program goes on.
    void oldControlRefusesTheAdd() {
        const QString file = m_fix->Run().file("camnet.ini");
        QString text = QString::fromUtf8(m_fix->Run().read("camnet.ini"));
        text.replace(QRegularExpression("ControlVersion[^\r\n]*"), "ControlVersion=3.9.0.1");
        m_fix->Run().write("camnet.ini", text.toUtf8());
        QCOMPARE(camsim::SimulatedNetwork::Reload().ControlVersion(), QString("3.9.0.1"));
        testsupport::EndProgramCatcher catcher;
        BusyFlag = true;
        frmAddCam& d = frmAddCamForm().get();
        d.txtIPAddress->setText(kGate);
        try {
            d.cmdAdd_Click();
        } catch (const testsupport::ProgramEnded&) {
        }
        QVERIFY(!catcher.code());
        QCOMPARE(MsgTexts(), QStringList{LangText("frmMain", "str_frmMain_Msg15")});
        QVERIFY(BusyFlag);
        QVERIFY(d.camTemp->CallLog().filter("ProbeHost").isEmpty());
        QCOMPARE(d.txtIPAddress->selectedText(), kGate);
    }

    // The camera leaves the network during the pause after the log-in: the add ends with the
    // standard error box, the pointer and BusyFlag as they were.
    void cameraGoneDuringTheAdd() {
        camsim::SimulatedDevice& gate = DeviceAt(kGate);
        forms::SetSleepScale(3);  // the pause lasts 3 s; the camera goes after 1 s of it
        BusyFlag = true;
        frmAddCam& d = frmAddCamForm().get();
        d.txtIPAddress->setText(kGate);
        std::thread leave([&gate] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            gate.SetValue("SysIPAddress", QString("127.0.1.98"));
        });
        d.cmdAdd->click();
        leave.join();
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("cmdAdd_Click"));
        QVERIFY(forms::MsgBoxLog().first().text.startsWith(LangText("General", "str_Msg13")));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(BusyFlag);
        QVERIFY(d.camTemp->CallLog().contains("Login()"));
    }

    // Browse hands over only the chosen camera's address, selected for Add.
    void browseFillsTheAddress() {
        frmAddCam& d = frmAddCamForm().get();
        d.show();
        m_fix->Script().When("frmBrowseCam", [](QWidget* w) {
            auto* browse = static_cast<frmBrowseCam*>(w);
            browse->cmdSearch->click();
            for (int row = 0; row < browse->list->ListCount(); ++row)
                if (browse->list->CellText(row, frmBrowseCam::ColumnName) == "Stairs") browse->list->SetListIndex(row);
            browse->cmdAdd->click();
        });
        d.cmdBrowse->click();
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QCOMPARE(d.txtIPAddress->text(), kStairs);
        QCOMPARE(d.txtIPAddress->selectedText(), kStairs);
        QVERIFY(d.cmdAdd->isEnabled());
        QVERIFY(frmBrowseCamForm().loaded());
    }

    // Opened again, the dialog keeps the address of its last use, selected in the address box:
    // typing replaces it, Return adds it. Whichever button the operator pressed last.
    void reopenedDialogSelectsTheAddress_data() {
        QTest::addColumn<QString>("last");
        QTest::newRow("added") << "cmdAdd";
        QTest::newRow("cancelled") << "cmdCancel";
        QTest::newRow("searched, then cancelled") << "cmdBrowse";
    }
    void reopenedDialogSelectsTheAddress() {
        QFETCH(QString, last);
        frmAddCam& d = frmAddCamForm().get();
        m_fix->Script().When("frmBrowseCam", CancelIt());
        m_fix->Script().When("frmAddCam", [&](QWidget*) {
            d.txtIPAddress->setText(kGate);
            auto* button = d.findChild<QPushButton*>(last);
            button->setFocus();
            button->click();
            if (d.isVisible()) {
                d.cmdCancel->setFocus();
                d.cmdCancel->click();
            }
        });
        forms::ShowModal(d, nullptr);
        // A user reopens the dialog from the main window's event loop, which has delivered all the
        // first use left behind. The script closed the dialog in the same pass in which it was
        // activated on coming back from the search dialog: the line edit's deferred reaction to
        // that activation, which deselects an unfocused address, is still posted and would
        // otherwise clear the selection of the next showing.
        QCoreApplication::processEvents();
        QWidget* focus = nullptr;
        QString selected;
        m_fix->Script().When("frmAddCam", [&](QWidget*) {
            focus = d.focusWidget();
            selected = d.txtIPAddress->selectedText();
            d.cmdCancel->click();
        });
        forms::ShowModal(d, nullptr);
        QCOMPARE(d.txtIPAddress->text(), kGate);
        QCOMPARE(focus, static_cast<QWidget*>(d.txtIPAddress));
        QCOMPARE(selected, kGate);
    }

    // The close box acts as Cancel; the next use starts with an empty address, the variables kept.
    void closeBoxStartsAfresh() {
        frmAddCam& d = Add(kGate);
        QVERIFY(!d.Cancel);
        m_fix->Script().When("frmAddCam", [](QWidget* w) { w->close(); });
        forms::ShowModal(d, nullptr);
        QVERIFY(d.Cancel);
        QCOMPARE(d.IPAddress, kGate);
        bool fresh = false;
        m_fix->Script().When("frmAddCam", [&](QWidget*) {
            fresh = d.txtIPAddress->text().isEmpty() && !d.cmdAdd->isEnabled();
            d.cmdCancel->click();
        });
        forms::ShowModal(d, nullptr);
        QVERIFY(fresh);
    }
};

TARNEL_TEST_MAIN(TestFrmAddCam)
#include "tst_frmAddCam.moc"
