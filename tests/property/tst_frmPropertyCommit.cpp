// OK and Apply of the property sheet on the simulated cameras: the address and password checks,
// the store of the Recording tab, the write chosen from the change marks with its restart wait,
// what the writer reports, the new administrator account, the search after automatic
// addressing, Apply's read-back, and the profile marked changed whenever the record changed.
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/ClickGuard.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/TabControl.h"
#include "property/CommitChecks.h"
#include "property/frmProperty.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/RecordingPage.h"
#include "recording/frmMotionSetting.h"
#include "recording/frmSchedule.h"
#include "settings/CameraSetup.h"
#include "settings/modGlobal.h"
#include "setup/frmProgress.h"
#include "support/FreshRun.h"
#include "support/ModalScript.h"
#include "support/QueuedInput.h"
#include "util/modValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QSlider>

namespace {

const QString kYard = "127.0.1.2";
const QString kYardMac = "0.13.136.16.1.2";

QString Text(const QString& section, const QString& key) { return LangText(section, key); }
QString Lines(const QString& section, const QStringList& keys) {
    QStringList out;
    for (const QString& k : keys) out << Text(section, k);
    return out.join("\r\n");
}

// The wait dialogs shown, by title and time.
class WaitWatch : public QObject {
public:
    WaitWatch() { qApp->installEventFilter(this); }
    ~WaitWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == "frmProgress")
            if (auto* d = qobject_cast<frmProgress*>(o)) shown << QString("%1 %2").arg(d->windowTitle()).arg(d->OpTime);
        return false;
    }
};

// A fresh run with the yard camera (127.0.1.2, administrator "admin"/"admin") in slot 0, its
// control the test's own, and the sheet loaded and filled as the reader leaves it. Every write is
// logged; by default it goes on to the sheet's writer, a test may stand in for the camera instead.
class CommitFixture {
public:
    CommitFixture() {
        m_run.UseLanguage();
        WindowHooks& h = CaptureHooks();
        h.control = [this](int) -> camera::CameraControl& { return control; };
        h.profileChanged = [this] { ++profileChanges; };
        // A camera as the program adds it: every setting at its default first.
        for (int i = 0; i < kNumSettings; ++i) PutNewSetting(0, i, QVariant());
        CameraRecordData& rec = CameraRecordAt(0);
        rec.SysIPAddress() = val::Str(kYard);
        rec.SysMACAddress() = val::Str(kYardMac);
        rec.SysName() = val::Str("Yard");
        rec.SysLocation() = val::Str("Back yard");
        rec.CtrlIndex() = val::Int(0);
        rec.SetEnableState(CamEnabled);
        rec.NewLoginID() = val::Str("Admin");
        rec.LoginUser() = val::Str("admin");
        rec.LoginPassword() = val::Str("admin");
        ActiveCamera = 0;
        ActiveLoginUser = "admin";
        ActiveLoginPassword = "admin";
        forms::SetMsgBoxResponder([this](const forms::MsgBoxRecord& box) {
            boxes << box.text;
            return answers.isEmpty() ? forms::DefaultAnswer(box.style) : answers.takeFirst();
        });
        commit::SetDeviceWrite([this](frmProperty& s, int32_t mode, int32_t mask) {
            writes << QString("%1 %2").arg(mode).arg(mask);
            buttonsAtWrite = s.cmdOK->isEnabled() || s.cmdApply->isEnabled() || s.cmdCancel->isEnabled();
            if (camera) {
                camera();
                return reported.value_or(writer::WriteResult{{}, false, mode, {}});
            }
            const writer::WriteResult r = s.SaveDeviceSettings(mode, mask);
            return reported.value_or(r);
        });
        Fill();
    }
    ~CommitFixture() {
        commit::SetDeviceWrite({});
        forms::ClearMsgBoxResponder();
        frmPropertyForm().unload();
        CaptureHooks() = WindowHooks{};
    }

    frmProperty& sheet() { return frmPropertyForm().get(); }
    CameraRecordData& rec() { return CameraRecordAt(0); }
    camsim::SimulatedDevice& device() { return *camsim::SimulatedNetwork::Instance().FindByMac(kYardMac); }
    int calls(const camera::CameraControl& c, const QString& name) const {
        int n = 0;
        for (const camera::ControlCall& call : c.Calls())
            if (call.name == name) ++n;
        return n;
    }
    // The sheet as a read of the yard camera leaves it.
    void Fill() {
        frmProperty& s = sheet();
        s.m_iActiveCamera = "0";
        s.m_iCtrlIndex = 0;
        s.ReadDeviceSettings();
        s.m_bNeedReload = false;  // as the first activation leaves it
        s.General->Show({"Yard", "Back yard", "admin", "admin", "admin"});
        sheet::IPAssignmentFields ip;
        ip.ipAddress = kYard;
        ip.subnetMask = "255.255.255.0";
        ip.defaultGateway = "127.0.1.254";
        s.IPAssignment->Show(ip);
        s.FirstIPAddress = kYard;
        s.FirstUser = "admin";
        s.FirstPwd = "admin";
        PointControlAt(*s.Image->camPreview, kYard);
        s.Image->camPreview->SetAccessUser("admin");
        s.Image->camPreview->SetAccessPassword("admin");
        s.Image->cboDisplayDate->setCurrentIndex(0);
        s.Recording->optNone->setChecked(true);
        s.Recording->txtLimitTime->setText("20");
        s.Recording->txtLimitFileSize->setText("30");
        s.iPathSele = 1;
        s.iWorkingPath = 1;
        control.ClearCallLog();
        s.Image->camPreview->ClearCallLog();
    }
    // The camera takes a new administrator account, as a write of it would do.
    void TakesAccount(const QString& id, const QString& password) {
        camera = [this, id, password] {
            device().SetValue("SysAdminID", id);
            device().SetValue("SysAdminPassword", password);
        };
    }

    camera::CameraControl control;
    QStringList boxes;
    QList<int> answers;
    QStringList writes;  // "mode mask" of each write
    bool buttonsAtWrite = false;
    std::function<void()> camera;  // stands in for the write when set
    std::optional<writer::WriteResult> reported;
    int profileChanges = 0;
    WaitWatch waits;

private:
    testsupport::FreshRun m_run;
};

}  // namespace

class TestFrmPropertyCommit : public QObject {
    Q_OBJECT
    std::unique_ptr<CommitFixture> f;

    void commit(bool apply) {
        if (apply) f->sheet().cmdApply_Click();
        else f->sheet().cmdOK_Click();
    }

private slots:
    void init() { f = std::make_unique<CommitFixture>(); }
    void cleanup() { f.reset(); }

    // A refused address field: its message, the IP tab in front with the field selected, and
    // nothing stored or written; the marks stay.
    void addressFieldsRefused_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("keys");
        const auto keys = [](const char* a, const char* b = nullptr) {
            QStringList k{QString("str_frmChangeIPAddress_") + a};
            if (b) k << QString("str_frmChangeIPAddress_") + b;
            return k;
        };
        QTest::newRow("empty address") << "" << "255.255.255.0" << "" << "txtSysIPAddress" << keys("Msg1");
        QTest::newRow("empty mask") << kYard << "" << "" << "txtSysSubnetMask" << keys("Msg2");
        QTest::newRow("256") << "192.168.0.256" << "255.255.255.0" << "" << "txtSysIPAddress" << keys("Msg3", "Msg8");
        QTest::newRow("300") << "300.1.1.1" << "255.255.255.0" << "" << "txtSysIPAddress" << keys("Msg3", "Msg4");
        QTest::newRow("mask 256") << kYard << "255.255.256.0" << "" << "txtSysSubnetMask" << keys("Msg5", "Msg8");
        QTest::newRow("gateway of four digits")
            << kYard << "255.255.255.0" << "127.0.1.1000" << "txtSysDefaultGateway" << keys("Msg7", "Msg4");
    }
    void addressFieldsRefused() {
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(QString, field);
        QFETCH(QStringList, keys);
        frmProperty& s = f->sheet();
        s.IPAssignment->txtSysIPAddress->setText(address);
        s.IPAssignment->txtSysSubnetMask->setText(mask);
        s.IPAssignment->txtSysDefaultGateway->setText(gateway);
        s.Recording->txtLimitTime->setText("25");
        s.m_lChangeMask = 2;
        s.m_lImageChangeMask = 1;
        f->rec().AVIFileTime() = val::Lng(20);
        for (const bool apply : {false, true}) {
            f->boxes.clear();
            s.tab->SelectTab(frmProperty::TabGeneral);
            commit(apply);
            QCOMPARE(f->boxes, QStringList{Lines("frmChangeIPAddress", keys)});
            QCOMPARE(s.tab->SelectedKey(), QString("IPAssignment"));
            auto* box = s.findChild<QLineEdit*>(field);
            QCOMPARE(box->selectedText(), box->text());
            QVERIFY(f->writes.isEmpty());
            QCOMPARE(s.m_lChangeMask, 2);
            QCOMPARE(s.m_lImageChangeMask, 1);
            QCOMPARE(val::CLng(f->rec().AVIFileTime()), 20);
            QVERIFY(s.cmdApply->isEnabled());
        }
    }

    // A new address typed by hand is asked about; Cancel puts the camera's address back and the
    // commit goes on with it.
    void addressChangeQuestion_data() {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("OK") << true << "127.0.1.9" << int(forms::vbOK) << true << "127.0.1.9";
        QTest::newRow("Cancel") << true << "127.0.1.9" << int(forms::vbCancel) << true << kYard;
        QTest::newRow("same address") << true << kYard << int(forms::vbOK) << false << kYard;
        QTest::newRow("automatic") << false << "127.0.1.9" << int(forms::vbOK) << false << kYard;
    }
    void addressChangeQuestion() {
        QFETCH(bool, manual);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, stored);
        frmProperty& s = f->sheet();
        (manual ? s.IPAssignment->optManuallyAssign : s.IPAssignment->optAutomaticAssign)->setChecked(true);
        s.IPAssignment->optPPPoE->setChecked(true);
        s.IPAssignment->txtSysIPAddress->setText(typed);
        s.m_lChangeMask = 2;
        f->camera = [] {};
        f->answers = {answer};
        s.cmdOK_Click();
        const QString question = Text("frmProperty", "str_frmProperty_Msg77") + typed + " ?";
        QCOMPARE(f->boxes, asked ? QStringList{question} : QStringList{});
        QCOMPARE(s.IPAssignment->txtSysIPAddress->text(), answer == forms::vbOK ? typed : kYard);
        QCOMPARE(f->writes, QStringList{"1 0"});
        QCOMPARE(f->rec().Address(), stored);
    }

    // A camera that did not take the address keeps the stored one.
    void addressNotTakenKeepsTheStoredOne() {
        frmProperty& s = f->sheet();
        s.IPAssignment->txtSysIPAddress->setText("127.0.1.9");
        s.m_lChangeMask = 2;
        f->camera = [] {};
        f->reported = writer::WriteResult{{"SysIPAddress"}, false, 1, {}};
        s.cmdApply_Click();
        QCOMPARE(f->rec().Address(), kYard);
    }

    void passwordRefused_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("reason");
        QTest::newRow("differ") << "secret" << "secreT" << "str_frmProperty_Msg76";
        QTest::newRow("above code 255, typed twice") << QString::fromUtf8("p\u0101ss") << QString::fromUtf8("p\u0101ss")
                                                     << "str_frmProperty_Msg17";
        QTest::newRow("above code 255, differ") << QString::fromUtf8("p\u0101ss") << "pass" << "str_frmProperty_Msg76";
    }
    void passwordRefused() {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, reason);
        frmProperty& s = f->sheet();
        s.General->txtSysAdminPassword->setText(password);
        s.General->txtSysAdminPasswordConfirm->setText(confirm);
        s.m_lChangeMask = 2;
        s.tab->SelectTab(frmProperty::TabImage);
        s.cmdOK_Click();
        QCOMPARE(f->boxes, QStringList{Lines("frmProperty", {"str_frmProperty_Msg50", reason})});
        QCOMPARE(s.tab->SelectedKey(), QString("General"));
        QCOMPARE(s.General->txtSysAdminPasswordConfirm->text(), QString());
        QCOMPARE(s.General->txtSysAdminPassword->selectedText(), password);
        QVERIFY(f->writes.isEmpty());
        QCOMPARE(s.m_lChangeMask, 2);
    }

    // Characters up to code 255 pass, typed the same twice.
    void passwordOfLatinCharactersPasses() {
        QCOMPARE(commit::AdminPasswordFault(QString::fromUtf8("\u00e4\u00ff x"), QString::fromUtf8("\u00e4\u00ff x")),
                 QStringList{});
        QCOMPARE(commit::AdminPasswordFault("", ""), QStringList{});
    }

    // The marks choose the write: the restart group everything with a restart and the 25-second
    // wait, live groups only theirs, no mark nothing; the marks are clear afterwards and the
    // profile's change goes to the main window.
    void writeChosenFromTheMarks_data() {
        QTest::addColumn<bool>("apply");
        QTest::addColumn<int>("changeMask");
        QTest::addColumn<int>("imageMask");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<bool>("wait");
        using W = QStringList;
        QTest::newRow("OK restart group") << false << 2 << 0 << W{"1 0"} << true;
        QTest::newRow("OK both groups") << false << 6 << 5 << W{"1 0"} << true;
        QTest::newRow("OK brightness only") << false << 4 << 1 << W{"2 1"} << false;
        QTest::newRow("OK date and triggers") << false << 4 << 6 << W{"2 6"} << false;
        QTest::newRow("OK no edit") << false << 0 << 0 << W{} << false;
        QTest::newRow("Apply restart group") << true << 2 << 4 << W{"1 0"} << true;
        QTest::newRow("Apply live group") << true << 4 << 2 << W{"2 2"} << false;
        QTest::newRow("Apply no edit") << true << 0 << 0 << W{} << false;
    }
    void writeChosenFromTheMarks() {
        QFETCH(bool, apply);
        QFETCH(int, changeMask);
        QFETCH(int, imageMask);
        QFETCH(QStringList, writes);
        QFETCH(bool, wait);
        frmProperty& s = f->sheet();
        s.m_lChangeMask = changeMask;
        s.m_lImageChangeMask = imageMask;
        s.m_bProfileChanged = true;
        commit(apply);
        QCOMPARE(f->writes, writes);
        const QString restart = Text("frmProperty", "str_frmProperty_reboot") + " 25000";
        QCOMPARE(f->waits.shown, wait ? QStringList{restart} : QStringList{});
        QVERIFY(!frmProgressForm().loaded());
        QCOMPARE(s.m_lChangeMask, 0);
        QCOMPARE(s.m_lImageChangeMask, 0);
        QCOMPARE(s.Cancel, false);
        QCOMPARE(s.m_bNeedReload, !apply);
        QVERIFY(!s.m_bProfileChanged);
        QCOMPARE(f->profileChanges, 1);
        if (apply && !writes.isEmpty()) QVERIFY(!f->buttonsAtWrite);
        QVERIFY(s.cmdOK->isEnabled() && s.cmdApply->isEnabled() && s.cmdCancel->isEnabled());
        QVERIFY(f->boxes.isEmpty());
    }

    // A click on OK or Apply that reaches the sheet while a commit runs (it was given during the
    // commit's wait and comes when the commit lets events run) starts no second commit.
    void oneCommitAtATime_data() {
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QString>("clicked");
        QTest::newRow("OK during OK") << false << "OK";
        QTest::newRow("Apply during OK") << false << "Apply";
        QTest::newRow("OK during Apply") << true << "OK";
    }
    void oneCommitAtATime() {
        QFETCH(bool, apply);
        QFETCH(QString, clicked);
        frmProperty& s = f->sheet();
        s.m_lChangeMask = 2;
        bool once = false;
        f->camera = [&] {
            if (once) return;
            once = true;
            // Called directly: Apply's wait disables the buttons, a handler may still be reached.
            if (clicked == "OK") s.cmdOK_Click();
            else s.cmdApply_Click();
        };
        commit(apply);
        QCOMPARE(f->writes.size(), 1);
        QCOMPARE(f->waits.shown.size(), 1);
        QVERIFY(f->boxes.isEmpty());
        // A later commit runs as usual.
        s.m_lChangeMask = 2;
        commit(false);
        QCOMPARE(f->writes.size(), 2);
    }

    // OK stands against what the operator gives during its pause (an Esc, the close box, a click
    // on Cancel): the camera takes the new location and restarts, and the input acts only once the
    // commit has ended, on a sheet OK has closed already.
    void okStandsAgainstInputDuringItsPause_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close";
        QTest::newRow("Cancel") << "Cancel";
    }
    void okStandsAgainstInputDuringItsPause() {
        QFETCH(QString, input);
        const int at = 50;  // ms into the pause
        frmProperty& s = f->sheet();
        s.tab->SelectTab(frmProperty::TabGeneral);
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        QLineEdit* location = s.General->txtSysLocation;
        location->setFocus();
        location->selectAll();
        QTest::keyClicks(location, "Hall X");
        QVERIFY(s.m_lChangeMask & 2);
        forms::SetSleepScale(0.05);  // OK's pause 150 ms
        auto sleepBack = qScopeGuard([] { forms::SetSleepScale(0); });
        bool writtenBeforeTheInput = false, okTaken = false;
        {
            testsupport::QueuedInput given;
            QWindow* w = s.windowHandle();
            if (input == "Esc") given.KeyAt(at, w, Qt::Key_Escape);
            else if (input == "close") given.CloseAt(at, w);
            else given.ClickAt(at, w, s.cmdCancel->mapTo(&s, s.cmdCancel->rect().center()));
            s.cmdOK_Click();
            writtenBeforeTheInput = given.AllGiven();
            okTaken = !s.Cancel && s.m_bNeedReload;
        }
        QVERIFY(writtenBeforeTheInput);
        QVERIFY(okTaken);
        QCOMPARE(f->writes, QStringList{"1 0"});
        QCOMPARE(f->waits.shown.size(), 1);
        QCOMPARE(f->device().Value("SysLocation").toString(), QString("Hall X"));
        QVERIFY(!s.isVisible());
    }

    // Apply clicked again while its buttons are greyed runs once: the clicks given meanwhile come
    // after the buttons are enabled again and do nothing. An Esc given during Apply closes the
    // sheet once Apply has ended.
    void applyClickedThreeTimesRunsOnce_data() {
        QTest::addColumn<bool>("esc");
        QTest::newRow("clicks") << false;
        QTest::newRow("clicks, then Esc") << true;
    }
    void applyClickedThreeTimesRunsOnce() {
        QFETCH(bool, esc);
        forms::SetWindowSystemClock(&testsupport::QueuedInput::Clock);
        auto clockBack = qScopeGuard([] { forms::SetWindowSystemClock({}); });
        frmProperty& s = f->sheet();
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        s.m_lChangeMask = 4;
        s.m_lImageChangeMask = 1;
        forms::SetSleepScale(0.05);  // Apply's waits about 0.6 s
        auto sleepBack = qScopeGuard([] { forms::SetSleepScale(0); });
        int applies = 0;
        bool visibleAfterApply = false;
        connect(s.cmdApply, &QPushButton::clicked, &s, [&] {
            ++applies;
            visibleAfterApply = s.isVisible();
        });
        {
            testsupport::QueuedInput given;
            const QPoint at = s.cmdApply->mapTo(&s, s.cmdApply->rect().center());
            for (int ms : {0, 250, 500}) given.ClickAt(ms, s.windowHandle(), at);
            if (esc) given.KeyAt(350, s.windowHandle(), Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(given.AllGiven() && !f->writes.isEmpty() && s.cmdApply->isEnabled(), 20000);
        }
        QTest::qWait(300);
        QCOMPARE(applies, 1);
        QCOMPARE(f->writes, QStringList{"2 1"});
        QVERIFY(visibleAfterApply);
        QCOMPARE(s.isVisible(), !esc);
    }

    // What the camera did not take is named in one warning; with no camera answering the commit
    // there is no restart to wait for.
    void writerReports_data() {
        QTest::addColumn<QStringList>("notApplied");
        QTest::addColumn<bool>("unanswered");
        QTest::addColumn<QStringList>("warning");
        QTest::addColumn<bool>("wait");
        QTest::newRow("all taken") << QStringList{} << false << QStringList{} << true;
        QTest::newRow("two refused") << QStringList{"SysName", "ImageHue"} << false
                                     << QStringList{"str_frmProperty_NotApplied", "SysName, ImageHue"} << true;
        QTest::newRow("no answer") << QStringList{"SysName"} << true << QStringList{"str_frmProperty_NoAnswer"}
                                   << false;
    }
    void writerReports() {
        QFETCH(QStringList, notApplied);
        QFETCH(bool, unanswered);
        QFETCH(QStringList, warning);
        QFETCH(bool, wait);
        frmProperty& s = f->sheet();
        s.m_lChangeMask = 2;
        f->camera = [] {};
        f->reported = writer::WriteResult{notApplied, unanswered, 1, {}};
        s.cmdOK_Click();
        QStringList expected;
        for (const QString& line : warning) expected << (line.startsWith("str_") ? Text("frmProperty", line) : line);
        QCOMPARE(f->boxes, expected.isEmpty() ? QStringList{} : QStringList{expected.join("\r\n")});
        QCOMPARE(f->waits.shown.size(), wait ? 1 : 0);
        QCOMPARE(s.Cancel, false);
    }

    // The new administrator account counts once the camera lets the preview in with it: the
    // record takes it for an administrator log-in, Apply's read-back logs in with it. A camera
    // that refuses it leaves the old log-in, and the operator is told.
    void newAdministratorAccount_data() {
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("recordUser");
        QTest::addColumn<QString>("recordPassword");
        QTest::newRow("OK, Admin") << false << "Admin" << "admin" << true << "admin" << "n3w";
        QTest::newRow("OK, Admin, new ID") << false << "Admin" << "boss" << true << "boss" << "n3w";
        QTest::newRow("OK, User") << false << "User" << "admin" << true << "admin" << "admin";
        QTest::newRow("OK, refused") << false << "Admin" << "boss" << false << "admin" << "admin";
        QTest::newRow("Apply, Admin") << true << "Admin" << "admin" << true << "admin" << "n3w";
        QTest::newRow("Apply, User, new ID") << true << "User" << "boss" << true << "admin" << "admin";
        QTest::newRow("Apply, refused") << true << "Admin" << "admin" << false << "admin" << "admin";
    }
    void newAdministratorAccount() {
        QFETCH(bool, apply);
        QFETCH(QString, loginId);
        QFETCH(QString, id);
        QFETCH(bool, taken);
        QFETCH(QString, recordUser);
        QFETCH(QString, recordPassword);
        frmProperty& s = f->sheet();
        f->rec().NewLoginID() = val::Str(loginId);
        s.General->Show({"Yard", "Back yard", id, "n3w", "n3w"});
        s.m_lChangeMask = 2;
        s.m_bProfileChanged = false;
        if (taken) f->TakesAccount(id, "n3w");
        else f->camera = [] {};
        // The preview takes the new account before the write, and the record does not yet.
        bool previewBefore = false;
        QString recordBefore;
        const auto camera = f->camera;
        f->camera = [&] {
            previewBefore = s.Image->camPreview->AccessUser() == id && s.Image->camPreview->AccessPassword() == "n3w" &&
                            s.Image->camPreview->AccessCredential().isEmpty();
            recordBefore = f->rec().UserPassword();
            camera();
        };
        commit(apply);
        QVERIFY(previewBefore);
        QCOMPARE(recordBefore, QString("admin"));
        QCOMPARE(f->rec().User(), recordUser);
        QCOMPARE(f->rec().UserPassword(), recordPassword);
        QCOMPARE(f->boxes, taken ? QStringList{} : QStringList{Text("frmProperty", "str_frmProperty_LoginKept")});
        // A log-in the record took must reach the saved profile, or the next start logs in with
        // the old one.
        QCOMPARE(f->profileChanges, recordUser != "admin" || recordPassword != "admin" ? 1 : 0);
        if (apply) {
            QCOMPARE(ActiveLoginUser, taken ? id : QString("admin"));
            QCOMPARE(ActiveLoginPassword, taken ? QString("n3w") : QString("admin"));
        }
        // The opener reconnects with the record's log-in: the camera lets it in.
        camera::CameraControl probe;
        PointControlAt(probe, f->rec().Address());
        if (loginId == "Admin") QCOMPARE(LogInControl(probe, f->rec().User(), f->rec().UserPassword()), -1);
    }

    // A camera that takes its address from the network is found again by one search for its MAC
    // address; PPPoE and a camera not found leave the stored address.
    void foundAgainByMac_data() {
        QTest::addColumn<bool>("apply");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<int>("searches");
        QTest::addColumn<QString>("stored");
        QTest::newRow("DHCP") << false << int(sheet::ProtocolDHCP) << kYardMac << 1 << "127.0.1.20";
        QTest::newRow("BOOTP") << false << int(sheet::ProtocolBOOTP) << kYardMac << 1 << "127.0.1.20";
        QTest::newRow("RARP, Apply") << true << int(sheet::ProtocolRARP) << kYardMac << 1 << "127.0.1.20";
        QTest::newRow("PPPoE") << false << int(sheet::ProtocolPPPoE) << kYardMac << 0 << kYard;
        QTest::newRow("not found") << false << int(sheet::ProtocolDHCP) << "0.1.2.3.4.5" << 1 << kYard;
    }
    void foundAgainByMac() {
        QFETCH(bool, apply);
        QFETCH(int, protocol);
        QFETCH(QString, mac);
        QFETCH(int, searches);
        QFETCH(QString, stored);
        frmProperty& s = f->sheet();
        f->rec().SysMACAddress() = val::Str(mac);
        s.IPAssignment->optAutomaticAssign->setChecked(true);
        QList<QRadioButton*> options{s.IPAssignment->optRARP, s.IPAssignment->optBOOTP, s.IPAssignment->optDHCP,
                                     s.IPAssignment->optPPPoE};
        options[protocol]->setChecked(true);
        s.m_lChangeMask = 2;
        s.m_bProfileChanged = false;
        // The camera restarts and the network gives it another address.
        f->camera = [this] { QVERIFY(f->device().SetNetworkAddress("127.0.1.20", "255.255.255.0", "127.0.1.254")); };
        f->answers = {forms::vbCancel};  // Apply's read-back of a camera no longer where it was
        commit(apply);
        QCOMPARE(f->calls(f->control, "SearchCameras"), searches);
        QCOMPARE(f->rec().Address(), stored);
        QCOMPARE(f->control.FoundIndex(), -1);
        QCOMPARE(f->profileChanges, stored != kYard ? 1 : 0);
    }

    // Apply stores name and location, keeps its buttons disabled until the camera has been read
    // back (the read-back marks nothing) and restarts the preview on the Image tab.
    void applyReadsBack() {
        frmProperty& s = f->sheet();
        s.General->txtSysName->setText("Porch");
        s.General->txtSysLocation->setText("Front door");
        s.m_lChangeMask = 4;
        s.m_lImageChangeMask = 1;
        s.tab->SelectTab(frmProperty::TabImage);
        s.Image->camPreview->ClearCallLog();  // the tab click connected the preview; count only the read-back's
        // The read-back finds no camera at first: its prompt shows what the sheet is like then.
        f->camera = [this] { f->rec().SysIPAddress() = val::Str("127.0.1.99"); };
        bool buttonsDuringReadBack = true;
        bool loadingDuringReadBack = false;
        forms::SetMsgBoxResponder([&](const forms::MsgBoxRecord& box) {
            f->boxes << box.text;
            buttonsDuringReadBack = s.cmdOK->isEnabled() || s.cmdApply->isEnabled() || s.cmdCancel->isEnabled();
            loadingDuringReadBack = s.m_bLoading;
            f->rec().SysIPAddress() = val::Str(kYard);
            return int(forms::vbRetry);
        });
        s.cmdApply_Click();
        QCOMPARE(f->boxes, QStringList{Text("frmProperty", "str_frmProperty_Msg71")});
        QVERIFY(!buttonsDuringReadBack);
        QVERIFY(loadingDuringReadBack);
        QVERIFY(!s.m_bLoading);
        QVERIFY(s.cmdOK->isEnabled() && s.cmdApply->isEnabled() && s.cmdCancel->isEnabled());
        QCOMPARE(s.m_lChangeMask, 0);
        QCOMPARE(s.m_lImageChangeMask, 0);
        QCOMPARE(val::CStr(f->rec().SysName()), QString("Porch"));
        QCOMPARE(val::CStr(f->rec().SysLocation()), QString("Front door"));
        QVERIFY(f->calls(f->control, "Login") >= 1);
        QCOMPARE(f->calls(*s.Image->camPreview, "Connect"), 1);
        QVERIFY(!s.m_bNeedReload);
    }

    // OK leaves name and location to its opener's refresh.
    void okLeavesNameToTheOpener() {
        frmProperty& s = f->sheet();
        f->rec().SysName() = val::Str("Yard");
        s.General->txtSysName->setText("Porch");
        s.cmdOK_Click();
        QCOMPARE(val::CStr(f->rec().SysName()), QString("Yard"));
        QCOMPARE(f->calls(*s.Image->camPreview, "Connect"), 0);
    }

    // A commit that changes nothing the profile keeps leaves the profile unmarked; one that
    // changes the record through the Recording tab marks it without any edit mark.
    void profileMarkedByWhatTheRecordTook_data() {
        QTest::addColumn<bool>("apply");
        QTest::addColumn<int>("storedTime");
        QTest::newRow("OK, nothing changed") << false << 20;
        QTest::newRow("Apply, nothing changed") << true << 20;
        QTest::newRow("OK, time limit in the record differs") << false << 25;
        QTest::newRow("Apply, time limit in the record differs") << true << 25;
    }
    void profileMarkedByWhatTheRecordTook() {
        QFETCH(bool, apply);
        QFETCH(int, storedTime);
        frmProperty& s = f->sheet();
        f->rec().AVIFileTime() = val::Lng(storedTime);
        s.m_bProfileChanged = false;
        commit(apply);
        QCOMPARE(val::CLng(f->rec().AVIFileTime()), 20);
        QCOMPARE(f->profileChanges, storedTime != 20 ? 1 : 0);
    }

    // What the schedule and motion dialogs kept reaches the record, the camera's control and the
    // profile with the sheet's OK or Apply, not before.
    void dialogValuesReachTheRecordAtCommit_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("apply");
        for (const char* d : {"frmSchedule", "frmMotionSetting"}) {
            QTest::newRow(QByteArray(d) + ", OK") << QString(d) << false;
            QTest::newRow(QByteArray(d) + ", Apply") << QString(d) << true;
        }
    }
    void dialogValuesReachTheRecordAtCommit() {
        QFETCH(QString, dialog);
        QFETCH(bool, apply);
        frmProperty& s = f->sheet();
        const bool schedule = dialog == "frmSchedule";
        CameraRecordData& rec = f->rec();
        rec.AVIRecordingScheduleMode() = val::Lng(0);
        rec.AVIRecordingWeek() = val::Lng(127);
        rec.AVIStartTimeOfWeekMode() = val::Str("08:00:00");
        rec.AVIStopTimeOfWeekMode() = val::Str("18:00:00");
        rec.MotionDetectMode() = val::Lng(0);
        rec.MotionSensitivity() = val::Lng(10);
        rec.UseMotionDetect() = val::Lng(1);
        (schedule ? s.Recording->optSchedule : s.Recording->optMotion)->setChecked(true);
        s.m_bProfileChanged = false;
        testsupport::ModalScript script;
        script.When(dialog, [](QWidget* w) {
            if (auto* d = qobject_cast<frmSchedule*>(w)) {
                d->OptScheduleMode[1]->setChecked(true);
                for (int i = 0; i < 7; ++i) d->chkWeek[i]->setChecked(i == 1);  // Monday
                d->cmdOK->click();
            } else if (auto* d = qobject_cast<frmMotionSetting*>(w)) {
                d->chkSendEMail->setChecked(true);
                d->Slider1->setValue(25);
                d->cmdOK->click();
            }
        });
        (schedule ? s.Recording->cmdScheduleSetting : s.Recording->cmdMotionActiveSetting)->click();
        QVERIFY(script.Pending().isEmpty());
        QCOMPARE(val::CLng(rec.AVIRecordingWeek()), 127);
        QCOMPARE(val::CLng(rec.MotionDetectMode()), 0);
        QCOMPARE(f->profileChanges, 0);

        commit(apply);
        if (schedule) {
            QCOMPARE(val::CLng(rec.AVIRecordingScheduleMode()), 1);
            QCOMPARE(val::CLng(rec.AVIRecordingWeek()), 2);
            QCOMPARE(val::CLng(rec.RecordingActionMode()), 1);
        } else {
            QCOMPARE(val::CLng(rec.MotionDetectMode()), 8 | 2);
            QCOMPARE(val::CLng(rec.MotionSensitivity()), 25);
            QCOMPARE(f->control.MotionSensitivity(), 25);
            QCOMPARE(f->control.MotionMode(), 8 | 2);
        }
        QCOMPARE(f->profileChanges, 1);
    }

    // The Recording tab reaches the record and the live control; lists without a selection
    // show their first entry afterwards.
    void recordingTabStored() {
        frmProperty& s = f->sheet();
        f->rec().UseMotionDetect() = val::Lng(1);
        f->rec().MotionDetectMode() = val::Lng(1 | 8);
        s.Recording->optMotion->setChecked(true);
        s.Recording->optDynamic->setChecked(true);
        s.Recording->cboKBytesPerSecond->setCurrentIndex(-1);
        s.Image->cboDisplayDate->setCurrentIndex(-1);
        s.Recording->txtLimitTime->setText("30");
        s.cmdOK_Click();
        QCOMPARE(val::CLng(f->rec().MotionDetectMode()), 15);
        QCOMPARE(val::CLng(f->rec().AVIFileTime()), 30);
        QCOMPARE(val::CLng(f->rec().AVIRecordingKBytes()), 0);
        QCOMPARE(s.Recording->cboKBytesPerSecond->currentText(), QString("Normal"));
        QCOMPARE(s.Image->cboDisplayDate->currentIndex(), 0);
        QStringList given;
        for (const camera::ControlCall& c : f->control.Calls())
            if (c.write) given << c.Text();
        QCOMPARE(given, QStringList({"DisplayDateMode=0", "RecordKBytes=0", "MotionMode=15"}));
    }
};

TARNEL_TEST_MAIN(TestFrmPropertyCommit)
#include "tst_frmPropertyCommit.moc"
