// The property sheet's settings validation on the sheet itself: every rule's message text, the
// tab it brings to the front, the box it selects and the confirmation box it empties; a valid
// sheet left as it was; the in-use probe against the simulated cameras on 127.0.1.x.
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/TabControl.h"
#include "property/FieldRules.h"
#include "property/ValidSheet.h"
#include "property/frmProperty.h"
#include "property/pages/DNSPage.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/RecordingPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/WirelessPage.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// A fresh run with the English texts and the camera 127.0.1.2 in slot 0, reached through a
// control of the test's own; the sheet shown and active, its fields valid, the camera not read.
class ValidateFixture {
public:
    ValidateFixture() {
        m_run.UseLanguage();
        CaptureHooks().control = [this](int) -> camera::CameraControl& { return control; };
        CameraRecordData& rec = CameraRecordAt(0);
        rec.SysIPAddress() = val::Str(propertytest::kFirstAddress);
        rec.CtrlIndex() = val::Int(0);
        ActiveCamera = 0;
        frmProperty& s = sheet();
        s.m_bNeedReload = false;
        s.m_iCtrlIndex = 0;
        Show(propertytest::validInput());
        s.show();
        if (!QTest::qWaitForWindowActive(&s)) qFatal("the sheet did not become active");
    }
    ~ValidateFixture() {
        frmPropertyForm().unload();
        CaptureHooks() = WindowHooks{};
    }

    frmProperty& sheet() {
        frmProperty& s = frmPropertyForm().get();
        s.m_iActiveCamera = "0";
        return s;
    }
    QLineEdit* box(rules::Field field) {
        auto* b = sheet().findChild<QLineEdit*>(rules::BoxName(field));
        if (!b) qFatal("no box %s", qPrintable(rules::BoxName(field)));
        return b;
    }
    // Puts the fields into the sheet's pages.
    void Show(const rules::SheetInput& in) {
        frmProperty& s = sheet();
        s.General->Show(in.general);
        s.IPAssignment->Show(in.ipAssignment);
        s.DNS->Show(in.dns);
        s.Wireless->Show(in.wireless);
        s.Misc->Show(in.misc);
        s.Image->Show(in.image);
        s.DateTime->Show(in.dateTime);
        s.Trigger1->Show(in.trigger1);
        s.Trigger2->Show(in.trigger2);
        s.Recording->Show(in.recording);
        s.FirstIPAddress = in.firstIPAddress;
    }
    int calls(const QString& name) const {
        int n = 0;
        for (const camera::ControlCall& c : control.Calls())
            if (c.name == name) ++n;
        return n;
    }

    camera::CameraControl control;

private:
    testsupport::FreshRun m_run;
};

QString bad(rules::Check check) {
    using C = rules::Check;
    switch (check) {
    case C::Any:
    case C::AnyNotEmpty: return QString(QChar(0x4E2D));
    case C::Word:
    case C::WordNotEmpty: return "Cam 1";
    case C::AnyAndConfirmed:
    case C::Confirmed: return "differs";
    case C::Address: return "1.2.3.4.5";
    case C::AddressInRange: return "299.1.1.1";
    case C::Mask: return "255.0.255.0";
    case C::NotInUse: return "127.0.1.3";  // the simulated camera Gate answers there
    case C::Digits: return "-1";
    case C::Port: return "70000";
    case C::WepAscii: return "abcdef";
    case C::WepHex: return "0123456789abc";
    case C::Year: return "2100";
    case C::Month: return "13";
    case C::Day: return "30";  // February 2024 has 29 days
    case C::Hour: return "99";
    case C::MinuteOrSecond: return "60";
    case C::Minutes10To30: return "09";
    case C::Megabytes10To50: return "ab";
    }
    return QString();
}

}  // namespace

class TestValidateSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<ValidateFixture> f;

private slots:
    void cleanup() { f.reset(); }

    // Each rule, given one bad box: exactly its message, its tab in front, its box focused with
    // the whole text selected, its confirmation box emptied, and False.
    void eachRuleOnTheSheet_data() {
        QTest::addColumn<int>("row");
        const QList<rules::FieldRule>& rows = rules::Rules();
        for (int i = 0; i < rows.size(); ++i) QTest::addRow("%d %s", i, qPrintable(rules::BoxName(rows[i].field))) << i;
    }
    void eachRuleOnTheSheet() {
        QFETCH(int, row);
        const rules::FieldRule& r = rules::Rules()[row];
        f = std::make_unique<ValidateFixture>();
        frmProperty& s = f->sheet();
        if (r.when == rules::When::OemLanguage) CurrentLanguage = "zemta";
        if (r.when == rules::When::WepHexChosen) {
            s.Wireless->optWEPKeyFormat[1]->setChecked(true);
            s.Wireless->txtWlanWEPKey->setText("0123456789");
            s.Wireless->txtWlanWEPKeyConfirm->setText("0123456789");
        }
        // A limit box takes input only while its option is chosen.
        if (r.field == rules::Field::LimitTime) s.Recording->optByTime->setChecked(true);
        // The time server's box takes input only while the time server is chosen.
        if (r.field == rules::Field::DateSyncServer) s.DateTime->optDateMode[0]->setChecked(true);
        const bool confirmation = r.check == rules::Check::Confirmed || r.check == rules::Check::AnyAndConfirmed;
        f->box(confirmation ? r.confirm : r.field)->setText(bad(r.check));
        s.tab->SelectTab("Tools");
        forms::MsgBoxLog().clear();

        QVERIFY(!s.ValidateSettings());

        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QStringList lines;
        const bool inUse = r.check == rules::Check::NotInUse;
        if (inUse) {
            lines << "127.0.1.3" << LangText("General", "str_Msg3");
        } else {
            for (int i = 0; i < r.keys.size(); ++i) {
                QString text = LangText("frmProperty", r.keys[i]);
                if (r.check == rules::Check::Day && text.contains("%1")) text = text.arg(29);  // February 2024
                lines << (r.keys.size() > 2 && i > 0 ? QString("%1. ").arg(i) : QString()) + text;
            }
        }
        for (const QString& line : lines) QVERIFY2(!line.trimmed().isEmpty(), "a text missing from english.ini");
        QCOMPARE(box.text, lines.join("\r\n"));
        QCOMPARE(box.title, QString("Tarnel"));
        QCOMPARE(box.style, inUse ? int(forms::vbCritical) : int(forms::vbOKOnly));
        QCOMPARE(s.tab->SelectedKey(), r.tabKey);
        QLineEdit* field = f->box(r.field);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QVERIFY(!field->text().isEmpty());
        QCOMPARE(field->selectedText(), field->text());
        if (r.confirm != rules::Field::None) QVERIFY(f->box(r.confirm)->text().isEmpty());
    }

    // A valid sheet passes without a word and leaves the front tab and the focus where they were.
    void validSheetLeavesTabAndFocus() {
        f = std::make_unique<ValidateFixture>();
        frmProperty& s = f->sheet();
        s.tab->SelectTab("Misc");
        s.Misc->txtSysActiveXLocation->setFocus();
        QVERIFY(s.ValidateSettings());
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(s.tab->SelectedKey(), QString("Misc"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.Misc->txtSysActiveXLocation));
        QCOMPARE(f->calls("ProbeHost"), 0);
    }

    // A new address is probed on the camera's live control, pointed back at the camera's
    // address afterwards and left disconnected; only an answer refuses it.
    void addressProbe_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("probes");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Gate answers at 127.0.1.3") << "127.0.1.3" << 1 << true;
        QTest::newRow("nobody at 127.0.1.77") << "127.0.1.77" << 1 << false;
        QTest::newRow("the camera's own address") << "127.0.1.2" << 0 << false;
    }
    void addressProbe() {
        QFETCH(QString, address);
        QFETCH(int, probes);
        QFETCH(bool, refused);
        f = std::make_unique<ValidateFixture>();
        frmProperty& s = f->sheet();
        ProxyFlag = 1;  // no proxy host: the control reports 0 back
        s.IPAssignment->txtSysIPAddress->setText(address);
        f->control.ClearCallLog();

        QCOMPARE(s.ValidateSettings(), !refused);

        QCOMPARE(f->calls("ProbeHost"), probes);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        if (probes) {
            const QStringList log = f->control.CallLog();
            QCOMPARE(log.first(), QString("Disconnect()"));
            QVERIFY(log.contains("RemoteHost=" + address));
            QCOMPARE(log.last(), QString("RemoteHost=127.0.1.2"));
            QCOMPARE(f->control.RemoteHost(), QString("127.0.1.2"));
            QCOMPARE(f->calls("Connect"), 0);
            QCOMPARE(ProxyFlag, int16_t(0));
        }
        QCOMPARE(forms::MsgBoxLog().size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(forms::MsgBoxLog().first().text, address + "\r\n" + LangText("General", "str_Msg3"));
            QCOMPARE(s.tab->SelectedKey(), QString("IPAssignment"));
            QCOMPARE(s.IPAssignment->txtSysIPAddress->selectedText(), address);
        }
    }

    // A camera control that cannot be reached ends the validation with its error; the pointer
    // goes back to the default.
    void probeFailureReachesTheCaller() {
        f = std::make_unique<ValidateFixture>();
        frmProperty& s = f->sheet();
        s.m_iCtrlIndex = 16;
        s.IPAssignment->txtSysIPAddress->setText("127.0.1.3");
        QCOMPARE(testsupport::ErrorOf([&] { s.ValidateSettings(); }), int(errSubscript));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    // Without trigger settings (capability bit 22) the trigger tabs are hidden and a bad trigger
    // box no longer blocks OK.
    void hiddenTriggerTabsAreNotChecked() {
        f = std::make_unique<ValidateFixture>();
        frmProperty& s = f->sheet();
        s.Trigger2->txtSendingTimes->setText("x");
        QVERIFY(!s.ValidateSettings());
        QCOMPARE(s.tab->SelectedKey(), QString("Trigger2"));
        forms::MsgBoxLog().clear();
        s.m_lDeviceCaps = 1 << 22;
        s.ApplyDeviceCaps();
        s.tab->SelectTab("General");
        QVERIFY(s.ValidateSettings());
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(s.tab->SelectedKey(), QString("General"));
    }
};

TARNEL_TEST_MAIN(TestValidateSettings)
#include "tst_ValidateSettings.moc"
