// The property sheet's Users and Tools tabs on the simulated cameras: users added and deleted on
// the camera at once with the sheet's rules, reboot and factory reset with their waits, and the
// firmware update from the name check to the version the camera reports afterwards.
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/FileDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/PVListBox.h"
#include "platform/widgets/TabControl.h"
#include "property/CameraUsers.h"
#include "property/frmProperty.h"
#include "property/pages/InformationPage.h"
#include "property/pages/ToolsPage.h"
#include "property/pages/UsersPage.h"
#include "settings/modGlobal.h"
#include "setup/frmAddUser.h"
#include "setup/frmProgress.h"
#include "setup/frmTFTPProgress.h"
#include "support/FreshRun.h"
#include "support/ModalScript.h"
#include "support/ShownWindows.h"
#include "util/modValue.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Q_DECLARE_METATYPE(CameraUserFault)

namespace {

QString Text(const char* key) { return LangText("frmProperty", key); }

camsim::SimulatedDevice& DeviceAt(const QString& address) {
    camsim::SimulatedNetwork& net = camsim::SimulatedNetwork::Instance();
    for (int i = 0; i < net.DeviceCount(); ++i)
        if (net.Device(i).Value("SysIPAddress").toString() == address.section(':', 0, 0)) return net.Device(i);
    qFatal("no simulated device at %s", qPrintable(address));
}

QStringList UserNames(const camsim::SimulatedDevice& d) {
    QStringList names;
    for (const camsim::DeviceUser& u : d.Users()) names << u.name;
    return names;
}

// The sheet of the camera at an address in slot 0, read once, with its user table filled from
// the camera; the main window's hooks are counted.
class ToolsFixture {
public:
    explicit ToolsFixture(const QString& address) {
        m_run.UseLanguage();
        WindowHooks& h = CaptureHooks();
        h.control = [this](int) -> camera::CameraControl& { return control; };
        h.factoryReset = [this] { ++factoryResets; };
        h.profileChanged = [this] { ++profileChanges; };
        CameraRecordData& rec = CameraRecordAt(0);
        rec.SysIPAddress() = val::Str(address);
        rec.SysMACAddress() = val::Str(DeviceAt(address).MacText());
        rec.CtrlIndex() = val::Int(0);
        rec.SetEnableState(CamEnabled);
        ActiveLoginUser = "admin";
        const QString host = address.section(':', 0, 0);
        ActiveLoginPassword = host == "127.0.1.4" ? "stairs" : host == "127.0.1.3" ? "gate" : "admin";
        sheet = &frmPropertyForm().get();
        sheet->m_iActiveCamera = "0";
        sheet->Form_Activate();
        ReadUsers();
        control.ClearCallLog();
    }
    ~ToolsFixture() {
        script.reset();
        frmAddUserForm().unload();
        frmTFTPProgressForm().unload();
        frmProgressForm().unload();
        frmPropertyForm().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CaptureHooks() = WindowHooks{};
    }
    testsupport::FreshRun& run() { return m_run; }

    // The user table as the reader leaves it: the camera's users in its order.
    void ReadUsers() {
        const qint16 count = control.UserCount();
        for (qint16 i = 0; i < count; ++i) {
            UserEntry& e = sheet->m_aUsers[i];
            control.GetUser(i, e.UserName, e.Password, e.Flags);
        }
        sheet->m_iUserCount = count;
        sheet->RefreshUserList();
    }
    QStringList ListedNames() const {
        QStringList names;
        for (int r = 0; r < sheet->Users->lstUser->ListCount(); ++r) names << sheet->Users->lstUser->CellText(r, 0);
        return names;
    }
    QStringList TableNames() const {
        QStringList names;
        for (int i = 0; i < sheet->m_iUserCount; ++i) names << sheet->m_aUsers[i].UserName;
        return names;
    }
    // Types into the add-user dialog at its next showing, then OK (or Cancel).
    void TypeUser(const QString& name, const QString& password = {}, bool output = false, bool ok = true) {
        script->When("frmAddUser", [=](QWidget* w) {
            auto* d = static_cast<frmAddUser*>(w);
            d->txtUserName->setText(name);
            d->txtPassword->setText(password);
            d->chkOutputControl->setChecked(output);
            (ok ? d->cmdOK : d->cmdCancel)->click();
        });
    }
    void Add(const QString& name, const QString& password = {}, bool output = false, bool ok = true) {
        TypeUser(name, password, output, ok);
        sheet->Users->cmdAddUser->click();
    }
    int calls(const QString& name) const {
        int n = 0;
        for (const camera::ControlCall& c : control.Calls())
            if (c.name == name) ++n;
        return n;
    }
    QStringList boxes() const {
        QStringList texts;
        for (const forms::MsgBoxRecord& r : forms::MsgBoxLog()) texts << r.text;
        return texts;
    }

    camera::CameraControl control;
    frmProperty* sheet = nullptr;
    std::unique_ptr<testsupport::ModalScript> script = std::make_unique<testsupport::ModalScript>();
    int factoryResets = 0;
    int profileChanges = 0;

private:
    testsupport::FreshRun m_run;
};

}  // namespace

class TestFrmPropertyTools : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsFixture> f;

private slots:
    void cleanup() {
        forms::ClearMsgBoxResponder();
        forms::ClearFileDialogAnswers();
        f.reset();
    }

    // ---- the rules without a window -------------------------------------------------------

    void userLimit_data() {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<int>("limit");
        QTest::newRow("character 10 is 1") << "1010002001" << 8;
        QTest::newRow("character 10 is 0") << "1010100100" << 64;
        QTest::newRow("only 9 characters") << "101000200" << 64;
        QTest::newRow("none") << "" << 64;
    }
    void userLimit() {
        QFETCH(QString, protocol);
        QFETCH(int, limit);
        QCOMPARE(CameraUserLimit(protocol), limit);
    }

    void cameraUserRules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<int>("limit");
        QTest::addColumn<CameraUserFault>("fault");
        const QStringList seven{"a", "b", "c", "d", "e", "f", "g"};
        QTest::newRow("eighth of 8") << "h" << seven << 8 << CameraUserFault::None;
        QTest::newRow("ninth of 8") << "i" << (seven + QStringList{"h"}) << 8 << CameraUserFault::TableFull;
        QTest::newRow("full before duplicate") << "a" << (seven + QStringList{"h"}) << 8 << CameraUserFault::TableFull;
        QTest::newRow("case-blind duplicate") << "GUEST" << QStringList{"guest", "operator"} << 64
                                              << CameraUserFault::Duplicate;
        QTest::newRow("root, empty list") << "ROOT" << QStringList{} << 64 << CameraUserFault::Reserved;
        QTest::newRow("Root") << "Root" << QStringList{"guest"} << 64 << CameraUserFault::Reserved;
        QTest::newRow("rooted") << "rooted" << QStringList{} << 64 << CameraUserFault::None;
    }
    void cameraUserRules() {
        QFETCH(QString, name);
        QFETCH(QStringList, known);
        QFETCH(int, limit);
        QFETCH(CameraUserFault, fault);
        QCOMPARE(CheckCameraUser(name, known, limit), fault);
    }

    // The later entries move down; the last one of a full table too, without reading past it.
    void removeUserEntry_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("countAfter");
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<QString>("atIndexAfter");
        QTest::newRow("row 2 of 5") << 5 << 2 << 4 << "u0" << "u3";
        QTest::newRow("last of a full table") << 101 << 100 << 100 << "u0" << "";
        QTest::newRow("first of a full table") << 101 << 0 << 100 << "u1" << "u1";
        QTest::newRow("outside the count") << 5 << 5 << 5 << "u0" << "";
        QTest::newRow("negative") << 5 << -1 << 5 << "u0" << "";
    }
    void removeUserEntry() {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(int, countAfter);
        QFETCH(QString, firstAfter);
        QFETCH(QString, atIndexAfter);
        std::array<UserEntry, 101> table;
        for (int i = 0; i < count; ++i) table[i] = {QStringLiteral("u%1").arg(i), "pw", int16_t(i & 1)};
        auto n = static_cast<int16_t>(count);
        RemoveUserEntry(table, n, index);
        QCOMPARE(int(n), countAfter);
        QCOMPARE(table[0].UserName, firstAfter);
        if (index >= 0 && index < count) QCOMPARE(table[index].UserName, atIndexAfter);
        if (countAfter < count) {
            QVERIFY(table[countAfter].UserName.isEmpty());
            QCOMPARE(table[countAfter].Flags, int16_t(0));
        }
    }

    // ---- users ------------------------------------------------------------------------------

    // 127.0.1.4 takes 8 users: the eighth goes through, the ninth is refused after the dialog.
    void smallCameraTakesEightUsers() {
        f = std::make_unique<ToolsFixture>("127.0.1.4");
        QCOMPARE(f->TableNames(), QStringList{"watch"});
        for (int i = 2; i <= 8; ++i) f->Add(QStringLiteral("user%1").arg(i));
        QVERIFY(f->boxes().isEmpty());
        QCOMPARE(UserNames(DeviceAt("127.0.1.4")).size(), 8);
        QCOMPARE(f->TableNames().size(), 8);
        QCOMPARE(f->ListedNames().last(), QString("user8"));

        f->Add("user9");
        QCOMPARE(f->boxes(), QStringList{Text("str_frmProperty_Msg78")});
        QCOMPARE(forms::MsgBoxLog().first().style, forms::vbCritical | forms::vbOKOnly);
        QCOMPARE(f->calls("AddUser"), 7);
        QCOMPARE(f->TableNames().size(), 8);
        QVERIFY(!f->run().read("camnet.ini").contains("user9"));
        QVERIFY(f->run().read("camnet.ini").contains("Name=user8"));
        // The refused dialog stays, holding what was typed, for the next Add.
        QVERIFY(frmAddUserForm().loaded());
        QCOMPARE(frmAddUserForm().get().txtUserName->text(), QString("user9"));
    }

    // The sheet's refusals come only after OK; Cancel leaves everything as it was.
    void refusals_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("messages");
        const QString duplicate = "[ GUEST ]\r\n" + Text("str_frmProperty_Msg1") + "\r\n" + Text("str_frmProperty_Msg2");
        QTest::newRow("duplicate in other case") << "127.0.1.2" << "GUEST" << true << QStringList{duplicate};
        QTest::newRow("ROOT on an empty list") << "127.0.1.1" << "ROOT" << true
                                               << QStringList{Text("str_frmProperty_Msg3")};
        QTest::newRow("root on a camera with users") << "127.0.1.2" << "root" << true
                                                     << QStringList{Text("str_frmProperty_Msg3")};
        QTest::newRow("Cancel with a known name") << "127.0.1.2" << "guest" << false << QStringList{};
        QTest::newRow("Cancel with root") << "127.0.1.1" << "root" << false << QStringList{};
    }
    void refusals() {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        f = std::make_unique<ToolsFixture>(address);
        const QStringList before = UserNames(DeviceAt(address));
        f->Add(name, {}, false, ok);
        QCOMPARE(f->boxes(), messages);
        for (const forms::MsgBoxRecord& r : forms::MsgBoxLog()) QCOMPARE(r.style, forms::vbCritical | forms::vbOKOnly);
        QCOMPARE(f->calls("AddUser"), 0);
        QCOMPARE(UserNames(DeviceAt(address)), before);
        QCOMPARE(f->TableNames(), before);
        QCOMPARE(frmAddUserForm().loaded(), ok);  // a cancelled dialog is let go
    }

    // Full table, Cancel: nothing at all (the full-table message is for an operator who asked).
    void cancelOnAFullTable() {
        f = std::make_unique<ToolsFixture>("127.0.1.4");
        for (int i = 2; i <= 8; ++i) DeviceAt("127.0.1.4").AddUser({QStringLiteral("u%1").arg(i), "", 0});
        f->ReadUsers();
        f->Add("u9", {}, false, false);
        QVERIFY(f->boxes().isEmpty());
        QCOMPARE(f->calls("AddUser"), 0);
    }

    void addedUserReachesTheCameraAndTheList() {
        f = std::make_unique<ToolsFixture>("127.0.1.2");
        f->Add("Night_1", "pw_9", true);
        QVERIFY(f->boxes().isEmpty());
        const camsim::DeviceUser added = DeviceAt("127.0.1.2").Users().last();
        QCOMPARE(added.name, QString("Night_1"));
        QCOMPARE(added.password, QString("pw_9"));
        QCOMPARE(added.flags, qint16(1));
        QCOMPARE(f->TableNames(), QStringList({"guest", "operator", "Night_1"}));
        QCOMPARE(f->sheet->m_aUsers[2].Flags, int16_t(1));
        QCOMPARE(f->ListedNames(), f->TableNames());
        QCOMPARE(f->sheet->Users->lstUser->CellText(2, 1), QString("Yes"));
        QVERIFY(f->run().read("camnet.ini").contains("Name=Night_1"));
        // The next Add shows a new, empty dialog.
        QVERIFY(!frmAddUserForm().loaded());
        QCOMPARE(frmAddUserForm().get().txtUserName->text(), QString());
    }

    // The table and the camera can disagree (the camera was changed since it was read): a
    // request the camera refuses leaves the table as it was, and the operator is told.
    void cameraRefusesTheRequest() {
        f = std::make_unique<ToolsFixture>("127.0.1.2");
        f->sheet->m_iUserCount = 0;  // as though read before the camera got its users
        f->sheet->RefreshUserList();
        f->Add("guest");
        QCOMPARE(f->calls("AddUser"), 1);
        QCOMPARE(f->boxes(), QStringList{Text("str_frmProperty_Msg91")});
        QCOMPARE(f->sheet->m_iUserCount, int16_t(0));
        QCOMPARE(f->ListedNames(), QStringList{});

        forms::MsgBoxLog().clear();
        f->ReadUsers();
        DeviceAt("127.0.1.2").DeleteUser(1);  // "operator" goes behind the sheet's back
        f->sheet->Users->lstUser->SetListIndex(1);
        f->sheet->Users->cmdDeleteUser->click();
        QCOMPARE(f->boxes(), QStringList{Text("str_frmProperty_Msg91")});
        QCOMPARE(f->TableNames(), QStringList({"guest", "operator"}));
        QCOMPARE(UserNames(DeviceAt("127.0.1.2")), QStringList{"guest"});
    }

    void deleteRowTwoOfFive() {
        f = std::make_unique<ToolsFixture>("127.0.1.1");
        for (int i = 0; i < 5; ++i) DeviceAt("127.0.1.1").AddUser({QStringLiteral("user%1").arg(i), "", 0});
        f->ReadUsers();
        widgets::PVListBox* list = f->sheet->Users->lstUser;
        list->SetListIndex(-1);
        f->sheet->Users->cmdDeleteUser->click();
        QCOMPARE(f->calls("DeleteUser"), 0);  // no current row: nothing

        list->SetListIndex(2);
        f->sheet->Users->cmdDeleteUser->click();
        QVERIFY(f->boxes().isEmpty());
        QCOMPARE(f->control.CallLog().filter("DeleteUser"), QStringList{"DeleteUser(2)"});
        const QStringList left{"user0", "user1", "user3", "user4"};
        QCOMPARE(UserNames(DeviceAt("127.0.1.1")), left);
        QCOMPARE(f->TableNames(), left);
        QCOMPARE(f->ListedNames(), left);
        QVERIFY(f->sheet->m_aUsers[4].UserName.isEmpty());
        const QByteArray camnet = f->run().read("camnet.ini");
        QVERIFY(camnet.contains("Name=user4") && !camnet.contains("Name=user2"));
    }

    // ---- reboot and factory reset -------------------------------------------------------------

    void reboot_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(forms::vbNo);
        QTest::newRow("Yes") << int(forms::vbYes);
    }
    void reboot() {
        QFETCH(int, answer);
        f = std::make_unique<ToolsFixture>("127.0.1.2");
        frmProperty& s = *f->sheet;
        s.m_lChangeMask = 6;
        s.m_lImageChangeMask = 1;
        forms::ScriptMsgBoxAnswers({answer});
        testsupport::ShownWindows windows;
        int32_t waitTime = 0;
        windows.onShow = [&](QWidget* w) {
            if (auto* wait = qobject_cast<frmProgress*>(w)) waitTime = wait->OpTime;
        };
        s.Tools->cmdReset->click();
        QCOMPARE(f->boxes(), QStringList{Text("str_frmProperty_Msg52")});
        QCOMPARE(forms::MsgBoxLog().first().style, forms::vbQuestion | forms::vbYesNo);
        const bool yes = answer == forms::vbYes;
        QCOMPARE(f->calls("Reboot"), yes ? 1 : 0);
        QCOMPARE(windows.shown, yes ? QStringList{"frmProgress: " + Text("str_frmProperty_reboot")} : QStringList{});
        QCOMPARE(waitTime, yes ? 50000 : 0);
        QCOMPARE(f->calls("Login"), yes ? 1 : 0);  // read again after the wait
        if (yes) {
            const QStringList log = f->control.CallLog();
            QVERIFY(log.indexOf("Reboot()") < log.indexOf("Login()"));
        }
        QCOMPARE(s.m_lChangeMask, yes ? 0 : 6);
        QCOMPARE(s.m_lImageChangeMask, yes ? 0 : 1);
        QVERIFY(!s.m_bLoading);
        QVERIFY(!s.Cancel);
        QCOMPARE(f->factoryResets, 0);
    }

    void factoryReset_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(forms::vbNo);
        QTest::newRow("Yes") << int(forms::vbYes);
    }
    void factoryReset() {
        QFETCH(int, answer);
        f = std::make_unique<ToolsFixture>("127.0.1.2");
        frmProperty& s = *f->sheet;
        s.show();
        forms::ScriptMsgBoxAnswers({answer});
        testsupport::ShownWindows windows;
        s.Tools->cmdFactoryReset->click();
        QCOMPARE(f->boxes(), QStringList{Text("str_frmProperty_Msg51")});
        QCOMPARE(forms::MsgBoxLog().first().style, forms::vbQuestion | forms::vbYesNo);
        const bool yes = answer == forms::vbYes;
        QCOMPARE(f->calls("FactoryReset"), yes ? 1 : 0);
        QCOMPARE(windows.shown, yes ? QStringList{"frmProgress: " + Text("str_frmProperty_reboot")} : QStringList{});
        QCOMPARE(f->factoryResets, yes ? 1 : 0);
        QCOMPARE(f->profileChanges, yes ? 1 : 0);
        QCOMPARE(s.Cancel, yes);
        QCOMPARE(s.isVisible(), !yes);
        QCOMPARE(DeviceAt("127.0.1.2").Users().isEmpty(), yes);
        if (yes) {
            // Pointed at the camera first, the control left disconnected after the wait.
            const QStringList log = f->control.CallLog();
            QCOMPARE(log.mid(0, 5), QStringList({"ProxyFlag=0", "ProxyHost=", "ProxyPort=0", "RemoteHost=127.0.1.2",
                                                 "FactoryReset()"}));
            QCOMPARE(log.last(), QString("Disconnect()"));
        }
    }

    // ---- firmware -----------------------------------------------------------------------------

    void filterConversion_data() {
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QString>("qt");
        QTest::newRow("built-in") << "Firmware (*.bin)|*.bin|Firmware (*.*)|*.*"
                                  << "Firmware (*.bin);;Firmware (*.*)";
        QTest::newRow("description without its pattern") << "Camera image|KTR5100*.BIN" << "Camera image (KTR5100*.BIN)";
        QTest::newRow("several patterns") << "Images|*.bin;*.img" << "Images (*.bin *.img)";
        QTest::newRow("last description alone") << "Firmware (*.bin)|*.bin|Other" << "Firmware (*.bin)";
        QTest::newRow("empty") << "" << "";
    }
    void filterConversion() {
        QFETCH(QString, pairs);
        QFETCH(QString, qt);
        QCOMPARE(forms::QtFileFilter(pairs), qt);
    }

    void browse() {
        f = std::make_unique<ToolsFixture>("127.0.1.1");
        frmProperty& s = *f->sheet;
        s.sBINFile = "Firmware (*.bin)|*.bin|Firmware (*.*)|*.*";
        s.Tools->txtFirmwareFileName->setText("/old/KTR5100.BIN");
        forms::QueueFileDialogAnswer(std::nullopt);
        s.Tools->cmdBrowse->click();
        QCOMPARE(s.Tools->txtFirmwareFileName->text(), QString("/old/KTR5100.BIN"));
        forms::QueueFileDialogAnswer(QString("/fw/new/KTR5100.BIN"));
        s.Tools->cmdBrowse->click();
        QCOMPARE(s.Tools->txtFirmwareFileName->text(), QString("/fw/new/KTR5100.BIN"));
        QCOMPARE(forms::FileDialogLog().size(), 2);
        QVERIFY(!forms::FileDialogLog().last().save);
        QCOMPARE(forms::FileDialogLog().last().filter, QString("Firmware (*.bin);;Firmware (*.*)"));
    }

    // The image name against the camera model: refused in "japanese", asked about elsewhere. The
    // files named here do not exist, so a name that passes ends with the missing-file message.
    void firmwareName_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("answer");  // to the question, when one comes
        QTest::addColumn<QStringList>("keys");
        const QString missing = "str_frmProperty_Msg53";
        QTest::newRow("japanese, wireless, its name in lower case")
            << "japanese" << "127.0.1.2" << "/x/ktr5100w.bin" << 0 << QStringList{missing};
        QTest::newRow("japanese, wireless, the other model's")
            << "japanese" << "127.0.1.2" << "/x/KTR5100.BIN" << 0 << QStringList{"str_frmProperty_Msg65"};
        QTest::newRow("japanese, wired, the wireless model's")
            << "japanese" << "127.0.1.1" << "/x/KTR5100W.BIN" << 0 << QStringList{"str_frmProperty_Msg66"};
        QTest::newRow("english, its name") << "english" << "127.0.1.1" << "/x/KTR5100.BIN" << 0 << QStringList{missing};
        QTest::newRow("english, another name, No")
            << "english" << "127.0.1.1" << "/x/other.bin" << int(forms::vbNo) << QStringList{"str_frmProperty_Msg90"};
        QTest::newRow("english, another name, Yes") << "english" << "127.0.1.2" << "/x/KTR5100.BIN"
                                                    << int(forms::vbYes)
                                                    << QStringList({"str_frmProperty_Msg90", missing});
    }
    void firmwareName() {
        QFETCH(QString, language);
        QFETCH(QString, address);
        QFETCH(QString, file);
        QFETCH(int, answer);
        QFETCH(QStringList, keys);
        f = std::make_unique<ToolsFixture>(address);
        f->run().UseLanguage(language, "lang/english.ini");
        f->sheet->Tools->txtFirmwareFileName->setText(file);
        forms::ScriptMsgBoxAnswers({answer});
        f->sheet->Tools->cmdUpdateFirmware->click();
        QStringList expected;
        for (const QString& k : keys) expected << (k == "str_frmProperty_Msg90" ? "[ " + file.section('/', -1) + " ]\r\n" + Text("str_frmProperty_Msg90") : Text(qPrintable(k)));
        QCOMPARE(f->boxes(), expected);
        QCOMPARE(f->calls("PrepareUpgrade"), 0);
        QCOMPARE(f->calls("Disconnect"), 0);
    }

    void upgradeModeRefused() {
        f = std::make_unique<ToolsFixture>("127.0.1.1");
        f->sheet->Tools->txtFirmwareFileName->setText(f->run().write("KTR5100.BIN", "FWVersion=9\n"));
        f->control.SetRemoteHost("127.0.1.99");  // the camera has gone
        f->control.ClearCallLog();
        testsupport::ShownWindows windows;
        f->sheet->Tools->cmdUpdateFirmware->click();
        QCOMPARE(f->boxes(), QStringList{Text("str_frmProperty_Msg53")});
        QCOMPARE(forms::MsgBoxLog().first().style, forms::vbExclamation | forms::vbOKOnly);
        QCOMPARE(f->control.CallLog(), QStringList({"Disconnect()", "PrepareUpgrade()"}));
        QCOMPARE(windows.count("frmTFTPProgress"), 0);
    }

    // The whole update on a camera whose address carries the web port: the image goes out, the
    // camera restarts, the control logs in again, and the record and the Information tab show
    // the version the camera now reports, as camnet.ini keeps it.
    void firmwareUpdate() {
        f = std::make_unique<ToolsFixture>("127.0.1.1:80");
        const QString image = f->run().write("fw/KTR5100.BIN", testsupport::RandomBytes(3000).replace(10, 20, "\nFWVersion=3.90.1\n..."));
        f->sheet->Tools->txtFirmwareFileName->setText(image);
        testsupport::ShownWindows windows;
        f->sheet->Tools->cmdUpdateFirmware->click();
        QVERIFY(f->boxes().isEmpty());
        QCOMPARE(windows.shown, QStringList({"frmTFTPProgress: Tarnel", "frmProgress: " + LangText("frmTFTPProgress", "str_frmTFTPProgress_reboot")}));
        const QStringList log = f->control.CallLog();
        QVERIFY(log.indexOf("PrepareUpgrade()") < log.indexOf("RemoteHost=127.0.1.1:80"));
        QVERIFY(log.indexOf("RemoteHost=127.0.1.1:80") < log.indexOf("Login()"));
        QCOMPARE(f->control.FoundIndex(), -1);
        QCOMPARE(f->control.TargetMAC(), QString("0.13.136.16.1.1"));
        CameraRecordData& rec = CameraRecordAt(0);
        QCOMPARE(val::CStr(rec.DevFWVersion()), QString("3.90.1"));
        QCOMPARE(val::CStr(rec.DevServerModel()), QString("CS-300"));
        InformationPage* info = f->sheet->Information;
        QCOMPARE(info->lblDevFWVersion->text(), QString("3.90.1"));
        QCOMPARE(info->lblDevServerModel->text(), QString("CS-300"));
        QCOMPARE(info->lblDevIPAddress->text(), QString("127.0.1.1:80"));
        QCOMPARE(info->lblDevMACAddress->text(), QString("00 0D 88 10 01 01"));
        QVERIFY(f->run().read("camnet.ini").contains("FWVersion=3.90.1"));
        QCOMPARE(f->profileChanges, 0);
    }

    // An image goes out whole and the camera restarts, but it comes back with the version it
    // had (it did not take the image, or the image carries that very version): the operator is
    // told the camera runs that version, as before the upload. A version of any length is named
    // by its start. A camera whose version cannot be read after its restart is not said to have
    // kept its firmware: the operator is told the version could not be read, and the record and
    // the Information tab keep the version read before.
    void versionAfterTheRestart_data() {
        QTest::addColumn<QString>("version");  // the camera's version before; empty: as it comes
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("unread");
        QTest::addColumn<QString>("named");  // empty: the version shown before
        QTest::newRow("image not taken") << QString() << QByteArray(5000, 'x') << false << QString();
        const QString longVersion = "3.82." + QString(100000, '7');
        QTest::newRow("a long version") << longVersion << QByteArray(5000, 'x') << false
                                        << longVersion.left(64) + QChar(0x2026);
        QTest::newRow("image of the version it runs")
            << QString("3.90.2") << QByteArray(2000, 'x').append("\nFWVersion=3.90.2\n") << false << QString();
        QTest::newRow("version unreadable") << QString() << QByteArray(5000, 'x') << true << QString();
    }
    void versionAfterTheRestart() {
        QFETCH(QString, version);
        QFETCH(QByteArray, image);
        QFETCH(bool, unread);
        QFETCH(QString, named);
        f = std::make_unique<ToolsFixture>("127.0.1.1");
        if (!version.isEmpty()) {
            DeviceAt("127.0.1.1").fwVersion = version;
            QVERIFY(f->sheet->ReadDeviceSettings());
        }
        const QString before = f->sheet->Information->lblDevFWVersion->text();
        QVERIFY(!before.isEmpty());
        if (named.isEmpty()) named = before;
        if (unread) DeviceAt("127.0.1.1").fwVersion.clear();
        f->sheet->Tools->txtFirmwareFileName->setText(f->run().write("KTR5100.BIN", image));
        testsupport::ShownWindows windows;
        f->sheet->Tools->cmdUpdateFirmware->click();
        QCOMPARE(windows.count("frmProgress"), 1);
        QCOMPARE(f->boxes(), QStringList{unread ? Text("str_frmProperty_FirmwareUnread")
                                                : Text("str_frmProperty_Msg92") + "\r\n" + named});
        QCOMPARE(forms::MsgBoxLog().first().style, forms::vbExclamation | forms::vbOKOnly);
        QCOMPARE(f->sheet->Information->lblDevFWVersion->text(), before);
        QCOMPARE(val::CStr(CameraRecordAt(0).DevFWVersion()), before);
    }

    // An upload that does not go through leaves the record's version as it was; the control is
    // set up for the camera again all the same.
    void failedUploadKeepsTheVersion() {
        f = std::make_unique<ToolsFixture>("127.0.1.1");
        CameraRecordAt(0).DevFWVersion() = val::Str("3.82.14");
        const QString shown = f->sheet->Information->lblDevFWVersion->text();
        f->sheet->Tools->txtFirmwareFileName->setText(f->run().write("KTR5100.BIN", QByteArray()));
        f->sheet->Tools->cmdUpdateFirmware->click();
        QCOMPARE(f->boxes(), QStringList{LangText("frmTFTPProgress", "str_frmTFTPProgress_Msg1")});
        QCOMPARE(f->calls("Login"), 1);
        QCOMPARE(val::CStr(CameraRecordAt(0).DevFWVersion()), QString("3.82.14"));
        QCOMPARE(f->sheet->Information->lblDevFWVersion->text(), shown);
    }
};

TARNEL_TEST_MAIN(TestFrmPropertyTools)
#include "tst_frmPropertyTools.moc"
