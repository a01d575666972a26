// The camera property sheet on the simulated cameras: what it is built of (limits, lists, texts,
// fonts, the OEM variant), its first activation (connection, log-in, capabilities), the later
// activations that read nothing, and the ways it closes.
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/PVListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/UpDown.h"
#include "property/frmProperty.h"
#include "property/pages/DNSPage.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/InformationPage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/RecordingPage.h"
#include "property/pages/ToolsPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/UsersPage.h"
#include "property/pages/WirelessPage.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "support/ModalScript.h"
#include "util/ModFont.h"
#include "util/modValue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QToolTip>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// A fresh run with one camera in slot 0, driven through a control of the test's own; the main
// window's pause and resume of its tool states are counted.
class SheetFixture {
public:
    explicit SheetFixture(const QString& address = "127.0.1.2", int enable = CamEnabled) {
        m_run.UseLanguage();
        WindowHooks& h = CaptureHooks();
        h.control = [this](int) -> camera::CameraControl& { return control; };
        h.pauseToolStates = [this] {
            ++pauses;
            return true;
        };
        h.resumeToolStates = [this] { ++resumes; };
        CameraRecordData& rec = CameraRecordAt(0);
        rec.SysIPAddress() = val::Str(address);
        rec.CtrlIndex() = val::Int(0);
        rec.SetEnableState(enable);
        ActiveLoginUser = "admin";
        ActiveLoginPassword = address == "127.0.1.4" ? "stairs" : "admin";
    }
    ~SheetFixture() {
        frmPropertyForm().unload();
        CaptureHooks() = WindowHooks{};
    }
    testsupport::FreshRun& run() { return m_run; }

    frmProperty& sheet() {
        frmProperty& s = frmPropertyForm().get();
        s.m_iActiveCamera = "0";
        return s;
    }
    int calls(const QString& name) const {
        int n = 0;
        for (const camera::ControlCall& c : control.Calls())
            if (c.name == name) ++n;
        return n;
    }
    // Parameters read from the camera.
    int reads() const { return calls("GetNumericParameter") + calls("GetParameter"); }

    camera::CameraControl control;
    int pauses = 0;
    int resumes = 0;

private:
    testsupport::FreshRun m_run;
};

// Answers the connection prompts in turn; the password is corrected before the answer when asked.
void AnswerPrompts(QList<int> answers, const QString& passwordOnRetry = QString()) {
    forms::SetMsgBoxResponder([answers, passwordOnRetry](const forms::MsgBoxRecord&) mutable {
        if (!passwordOnRetry.isEmpty()) ActiveLoginPassword = passwordOnRetry;
        return answers.isEmpty() ? int(forms::vbCancel) : answers.takeFirst();
    });
}

template <class W>
W* child(QWidget& sheet, const QString& name) {
    W* w = sheet.findChild<W*>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

QString captionOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return QString();
}

// The controls that carry a caption from the language file (value labels, the date and time
// separators and the untitled frames carry none).
QList<QWidget*> captionedControls(QWidget& sheet) {
    QList<QWidget*> out;
    for (QWidget* w : sheet.findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (qobject_cast<QTabBar*>(w->parentWidget())) continue;  // the strip's scroll buttons
        if (n.isEmpty() || n.startsWith("lblDev") || n.startsWith("lblLabels_") || n.startsWith("qt_")) continue;
        if (qobject_cast<QGroupBox*>(w) && QRegularExpression("^Frame\\d+$").match(n).hasMatch() &&
            !QStringList{"Frame3", "Frame5", "Frame6", "Frame16"}.contains(n))
            continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) out << w;
    }
    return out;
}

}  // namespace

class TestFrmProperty : public QObject {
    Q_OBJECT
    std::unique_ptr<SheetFixture> f;

private slots:
    void cleanup() {
        forms::ClearMsgBoxResponder();
        f.reset();
    }

    // ---- construction ---------------------------------------------------------------------

    void textBoxLimits_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("masked");
        const int none = 32767;
        QTest::newRow("name") << "txtSysName" << 32 << false;
        QTest::newRow("location") << "txtSysLocation" << 64 << false;
        QTest::newRow("admin ID") << "txtSysAdminID" << 12 << false;
        QTest::newRow("admin password") << "txtSysAdminPassword" << 8 << true;
        QTest::newRow("admin confirm") << "txtSysAdminPasswordConfirm" << 8 << true;
        QTest::newRow("address") << "txtSysIPAddress" << 32 << false;
        QTest::newRow("subnet mask") << "txtSysSubnetMask" << none << false;
        QTest::newRow("PPPoE user") << "txtSysPPPoEUserID" << 64 << false;
        QTest::newRow("PPPoE password") << "txtSysPPPoEPassword" << 32 << true;
        QTest::newRow("DNS") << "txtSysDNS2IPAddress" << none << false;
        QTest::newRow("channel") << "txtWlanChannel" << 2 << false;
        QTest::newRow("WEP key") << "txtWlanWEPKey" << 26 << true;
        QTest::newRow("WEP confirm") << "txtWlanWEPKeyConfirm" << 26 << true;
        QTest::newRow("viewer location") << "txtSysActiveXLocation" << 64 << false;
        QTest::newRow("hue") << "txtImageHue" << 3 << false;
        QTest::newRow("time server") << "txtDateSyncServer" << 64 << false;
        QTest::newRow("year") << "txtYear" << 4 << false;
        QTest::newRow("second") << "txtSecond" << 2 << false;
        QTest::newRow("trigger 2 receiver") << "txtTrigger2ReceiverEMail" << 64 << false;
        QTest::newRow("trigger 1 interval") << "txtTrigger1SendingInterval" << 3 << false;
        QTest::newRow("trigger 2 times") << "txtTrigger2SendingTimes" << 2 << false;
        QTest::newRow("trigger 1 output 2") << "txtTrigger1Output2Time" << 3 << false;
        QTest::newRow("firmware") << "txtFirmwareFileName" << none << false;
        QTest::newRow("time limit") << "txtLimitTime" << none << false;
    }
    void textBoxLimits() {
        QFETCH(QString, box);
        QFETCH(int, maxLength);
        QFETCH(bool, masked);
        f = std::make_unique<SheetFixture>();
        auto* e = child<QLineEdit>(f->sheet(), box);
        QCOMPARE(e->maxLength(), maxLength);
        QCOMPARE(e->echoMode() == QLineEdit::Password, masked);
    }

    // The built-in lists, sliders and up-downs; the up-downs write their buddies.
    void listsAndRanges() {
        f = std::make_unique<SheetFixture>();
        frmProperty& s = f->sheet();
        auto items = [&s](const char* name) {
            auto* c = child<QComboBox>(s, name);
            QStringList out;
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
            return out;
        };
        QCOMPARE(items("cboImageCompression"), QStringList({"Very Low", "Low", "Medium", "High", "Very High"}));
        QCOMPARE(items("cboImageFrameRate"), QStringList({"Auto", "1", "5", "7", "15", "20"}));
        QCOMPARE(items("cboVideoStandard"), QStringList({"NTSC", "PAL"}));
        QCOMPARE(items("cboDisplayDate"), QStringList({"No Display", "Opaque Mode", "Transparent Mode"}));
        QCOMPARE(items("cboKBytesPerSecond"), QStringList({"Normal", "50", "100", "200", "400", "800", "1600"}));
        const QStringList zones = items("cboDateSyncTimeZone");
        QCOMPARE(zones.size(), 26);
        QCOMPARE(zones.first(), QString("-12"));
        QCOMPARE(zones.at(12), QString("+0"));
        QCOMPARE(zones.last(), QString("+13"));
        for (const char* name : {"sliImageBrightness", "sliImageContrast", "sliImageHue"}) {
            QCOMPARE(child<QSlider>(s, name)->minimum(), 1);
            QCOMPARE(child<QSlider>(s, name)->maximum(), 128);
        }
        auto* time = child<widgets::UpDown>(s, "udLimitTime");
        auto* size = child<widgets::UpDown>(s, "udLimitFileSize");
        QCOMPARE(QList<int>({time->Min(), time->Max(), time->Value()}), QList<int>({10, 30, 20}));
        QCOMPARE(QList<int>({size->Min(), size->Max(), size->Value()}), QList<int>({10, 50, 30}));
        QCOMPARE(s.Recording->txtLimitTime->text(), QString("20"));
        size->SetValue(60);
        QCOMPARE(s.Recording->txtLimitFileSize->text(), QString("50"));
        QCOMPARE(s.tab->TabCount(), 13);
        QCOMPARE(s.tab->TabKey(13), QString("Recording1"));
        QCOMPARE(s.tab->IndexOfKey("Trigger2"), 10);
    }

    // Every caption comes from section "frmProperty"; without it the captions are empty and only
    // what is built in shows.
    void languageTexts_data() {
        QTest::addColumn<bool>("withSection");
        QTest::newRow("English") << true;
        QTest::newRow("no section frmProperty") << false;
    }
    void languageTexts() {
        QFETCH(bool, withSection);
        f = std::make_unique<SheetFixture>();
        if (!withSection) {
            f->run().write("lang/bare.ini", "[General]\r\nstr_cmdOK=OK\r\n");
            f->run().UseLanguage("english", "lang/bare.ini");
        }
        frmProperty& s = f->sheet();
        QCOMPARE(s.windowTitle(), withSection ? QString("Camera Properties") : QString());
        for (int i = 1; i <= 13; ++i) QCOMPARE(s.tab->TabCaption(i).isEmpty(), !withSection);
        QStringList uncaptioned;
        for (QWidget* w : captionedControls(s))
            if (captionOf(w).isEmpty() == withSection) uncaptioned << w->objectName();
        if (withSection) QVERIFY2(uncaptioned.isEmpty(), qPrintable(uncaptioned.join(", ")));
        QCOMPARE(s.Users->lstUser->ColumnHeader(0).isEmpty(), !withSection);
        QCOMPARE(s.Users->lstUser->ColumnHeader(1).isEmpty(), !withSection);
        // The three "seconds" of a trigger tab share their text.
        QCOMPARE(child<QLabel>(s, "lblTrigger2Seconds_2")->text(), child<QLabel>(s, "lblTrigger2Seconds_0")->text());
        // Built in, whatever the language file holds.
        QCOMPARE(child<QLabel>(s, "lblLabels_30")->text(), QString("(yyyy-mm-dd)"));
        QCOMPARE(child<QLabel>(s, "lblLabels_65")->text(), QString(":"));
        QCOMPARE(child<QComboBox>(s, "cboImageLightFreq")->itemText(1), QString("60 Hz"));
        widgets::PVListBox* paths = s.Recording->ListViewPath;
        QCOMPARE(paths->ListCount(), 4);
        QCOMPARE(paths->ColumnCount(), 3);
        QVERIFY(paths->CheckBoxes());
        for (int row = 0; row < 4; ++row) QCOMPARE(paths->CellText(row, 0), QString("Path%1").arg(row + 1));
    }

    void oemVariant_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("variant");
        QTest::newRow("zemta") << "zemta" << true;
        QTest::newRow("Zemta") << "Zemta" << false;
        QTest::newRow("english") << "english" << false;
    }
    void oemVariant() {
        QFETCH(QString, language);
        QFETCH(bool, variant);
        f = std::make_unique<SheetFixture>();
        f->run().UseLanguage(language, "lang/english.ini");
        frmProperty& s = f->sheet();
        QCOMPARE(s.General->txtSysAdminID->isEnabled(), !variant);
        for (const char* name : {"optPPPoE", "lblServiceName", "lblUserID", "lblPassword", "txtSysPPPoEServiceName",
                                 "txtSysPPPoEUserID", "txtSysPPPoEPassword"})
            QCOMPARE(child<QWidget>(s, name)->isHidden(), variant);
        QVERIFY(!s.IPAssignment->optDHCP->isHidden());
    }

    void fonts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("buttonSize");
        QTest::addColumn<double>("boxSize");
        QTest::addColumn<int>("charset");
        QTest::newRow("english") << "english" << kFaceSansSerif << 8.25 << 8.25 << kCharsetDefault;
        QTest::newRow("japanese") << "japanese" << kFaceJapanese << 8.75 << 9.0 << kCharsetShiftJis;
        QTest::newRow("Japanese is another language")
            << "Japanese" << kFaceSansSerif << 8.25 << 8.25 << kCharsetDefault;
    }
    void fonts() {
        QFETCH(QString, language);
        QFETCH(QString, face);
        QFETCH(double, buttonSize);
        QFETCH(double, boxSize);
        QFETCH(int, charset);
        f = std::make_unique<SheetFixture>();
        f->run().UseLanguage(language, "lang/english.ini");
        frmProperty& s = f->sheet();
        QCOMPARE(s.cmdOK->font().family(), face);
        QCOMPARE(s.cmdOK->font().pointSizeF(), buttonSize);
        QCOMPARE(FontCharset(s.cmdOK), charset);
        QCOMPARE(s.General->txtSysName->font().family(), face);
        QCOMPARE(s.General->txtSysName->font().pointSizeF(), boxSize);
        QCOMPARE(child<QLabel>(s, "lblTrigger2Seconds_1")->font().pointSizeF(), boxSize);
        QCOMPARE(child<QRadioButton>(s, "optWEPKeyFormat_1")->font().pointSizeF(), boxSize);
        const QString tahoma = language == "japanese" ? kFaceJapanese : kFaceTahoma;
        QCOMPARE(s.Users->lstUser->font().family(), tahoma);
        QCOMPARE(s.Users->lstUser->property("FontName").toString(), tahoma);
        QCOMPARE(s.tab->TabFont().family(), tahoma);
        QCOMPARE(s.tab->TabFont().pointSizeF(), language == "japanese" ? 9.0 : 8.25);
    }

    // Every page shows what it is given and gives it back, each field from its own control.
    void pagesShowAndGiveBackTheirFields() {
        f = std::make_unique<SheetFixture>();
        frmProperty& s = f->sheet();
        auto roundTrip = [](auto* page, const auto& fields) {
            page->Show(fields);
            return page->Fields() == fields;
        };
        QVERIFY(roundTrip(s.General, sheet::GeneralFields{"Yard", "Back yard", "admin", "pw1", "pw2"}));
        QVERIFY(roundTrip(s.IPAssignment, sheet::IPAssignmentFields{false, "127.0.1.2", "255.255.255.0", "127.0.1.254",
                                                                    sheet::ProtocolPPPoE, "svc", "user", "secret"}));
        QVERIFY(roundTrip(s.DNS, sheet::DNSFields{"127.0.0.53", "127.0.0.54"}));
        QVERIFY(roundTrip(s.Wireless, sheet::WirelessFields{2, "Any", "11", 1, 13, "abc", "abd"}));
        QVERIFY(roundTrip(s.Misc, sheet::MiscFields{true, "8080", "9000", 2, "http://127.0.0.1/viewer"}));
        sheet::ImageFields image{"10", "20", "30", {"320 * 240", "640 * 480"}, 1, 3, {"Auto", "1", "2"}, 2, 1, 1, 0, 2};
        QVERIFY(roundTrip(s.Image, image));
        QCOMPARE(s.Image->sliImageContrast->value(), 20);
        QVERIFY(roundTrip(s.Users, sheet::UsersFields{{{"guest", false}, {"operator", true}}}));
        QVERIFY(roundTrip(s.DateTime, sheet::DateTimeFields{1, "127.0.0.1", 1, 20, "2026", "12", "13", "4", "5", "6"}));
        QVERIFY(roundTrip(
            s.Trigger1, sheet::TriggerFields{true, "127.0.0.1", "a@b", "c@d", "30", "3", true, false, "5", true, "7"}));
        QVERIFY(
            roundTrip(s.Trigger2, sheet::TriggerFields{false, "s", "t", "u", "1", "2", false, true, "3", false, ""}));
        QVERIFY(roundTrip(s.Information,
                          sheet::InformationFields{"CS-300W", "1.2", "0.13.136.16.1.2", "127.0.1.2", "r1", "h1"}));
        QVERIFY(roundTrip(s.Tools, sheet::ToolsFields{"/tmp/new.bin"}));
        sheet::RecordingFields recording{
            true, {{true, false, "/rec/1"}, {false, true, "/rec/2"}, {true, false, ""}, {false, false, "/rec/4"}},
            2,    true,
            "40", "15",
            4};
        QVERIFY(roundTrip(s.Recording, recording));
        // The trigger tabs are two: each shows its own.
        QCOMPARE(child<QLineEdit>(s, "txtTrigger1SMTPServer")->text(), QString("127.0.0.1"));
        QCOMPARE(child<QLineEdit>(s, "txtTrigger2SMTPServer")->text(), QString("s"));
    }

    // ---- first activation -----------------------------------------------------------------

    // The factory cameras: 127.0.1.2 wireless, 127.0.1.3 a video server, 127.0.1.4 without
    // trigger settings.
    void capabilitiesOfTheFactoryCameras_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<bool>("triggers");
        QTest::addColumn<bool>("videoServer");
        QTest::newRow("127.0.1.2 wireless") << "127.0.1.2" << true << true << false;
        QTest::newRow("127.0.1.3 video server") << "127.0.1.3" << false << true << true;
        QTest::newRow("127.0.1.4 no triggers") << "127.0.1.4" << false << false << false;
    }
    void capabilitiesOfTheFactoryCameras() {
        QFETCH(QString, address);
        QFETCH(bool, wireless);
        QFETCH(bool, triggers);
        QFETCH(bool, videoServer);
        f = std::make_unique<SheetFixture>(address);
        frmProperty& s = f->sheet();
        s.tab->SelectTab("Tools");
        s.Form_Activate();
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(!s.Cancel);
        QVERIFY(!s.m_bNeedReload);
        QVERIFY(!s.m_bLoading);
        QCOMPARE(s.tab->SelectedKey(), QString("General"));
        QCOMPARE(f->calls("Login"), 1);
        QCOMPARE(f->control.FoundIndex(), -1);
        QCOMPARE(f->control.AccessOption(), 0);
        QCOMPARE(s.tab->TabEnabled(frmProperty::TabWireless), wireless);
        QCOMPARE(s.tab->TabVisible(frmProperty::TabTrigger1), triggers);
        QCOMPARE(s.tab->TabVisible(frmProperty::TabTrigger2), triggers);
        for (int i : {1, 2, 3, 5, 6, 7, 8, 11, 12, 13}) QVERIFY(s.tab->TabEnabled(i) && s.tab->TabVisible(i));
        ImagePage* image = s.Image;
        QCOMPARE(!image->cboImageLightFreq->isHidden(), !videoServer);
        QCOMPARE(!image->lblLightFreq->isHidden(), !videoServer);
        QCOMPARE(!image->cboVideoSource->isHidden(), videoServer);
        QCOMPARE(!image->lblVideoStandard->isHidden(), videoServer);
        QCOMPARE(!image->cboVideoStandard->isHidden(), videoServer);
        // The date display row sits right below the last row shown.
        s.layout()->activate();
        image->layout()->activate();
        QWidget* above = videoServer ? image->cboVideoStandard : image->cboImageLightFreq;
        QVERIFY(image->cboDisplayDate->y() > above->y());
        QVERIFY(image->cboDisplayDate->y() - above->y() < 2 * image->cboDisplayDate->height());
        QCOMPARE(CameraRecordAt(0).EnableState(), int(CamEnabled));
        QCOMPARE(f->pauses, 1);
    }

    // The connection prompts: Retry tries again (address handed over again), Cancel gives up and
    // leaves at once, nothing read and the tool states not paused.
    void connectionPrompts_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("passwordOnRetry");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("probes");
        QTest::addColumn<int>("logins");
        QTest::addColumn<bool>("connected");
        const QList<int> retryThenCancel{forms::vbRetry, forms::vbCancel};
        QTest::newRow("no camera: Retry, Cancel") << "127.0.1.99"
                                                  << "admin" << retryThenCancel << ""
                                                  << "str_frmProperty_Msg71" << 2 << 0 << false;
        QTest::newRow("log-in refused: Retry, Cancel") << "127.0.1.2"
                                                       << "wrong" << retryThenCancel << ""
                                                       << "str_frmProperty_Msg72" << 1 << 2 << false;
        QTest::newRow("log-in refused, then accepted on Retry") << "127.0.1.2"
                                                                << "wrong" << QList<int>{forms::vbRetry} << "admin"
                                                                << "str_frmProperty_Msg72" << 1 << 2 << true;
    }
    void connectionPrompts() {
        QFETCH(QString, address);
        QFETCH(QString, password);
        QFETCH(QList<int>, answers);
        QFETCH(QString, passwordOnRetry);
        QFETCH(QString, prompt);
        QFETCH(int, probes);
        QFETCH(int, logins);
        QFETCH(bool, connected);
        f = std::make_unique<SheetFixture>(address);
        ActiveLoginPassword = password;
        frmProperty& s = f->sheet();
        s.setAttribute(Qt::WA_ShowWithoutActivating);  // the test runs the activation itself
        s.show();
        f->control.ClearCallLog();
        f->pauses = 0;
        AnswerPrompts(answers, passwordOnRetry);
        s.Form_Activate();

        const QString text = LangText("frmProperty", prompt);
        QVERIFY(!text.isEmpty());
        QCOMPARE(forms::MsgBoxLog().size(), connected ? 1 : 2);
        for (const forms::MsgBoxRecord& box : forms::MsgBoxLog()) {
            QCOMPARE(box.text, text);
            QCOMPARE(box.title, QString("Tarnel"));
            QCOMPARE(box.style, forms::vbRetryCancel | forms::vbExclamation);
        }
        QCOMPARE(f->calls("ProbeHost"), probes);
        QCOMPARE(f->calls("RemoteHost"), probes + (connected ? 0 : 1));
        QCOMPARE(f->calls("Login"), logins);
        QCOMPARE(s.Cancel, !connected);
        QCOMPARE(s.isVisible(), connected);
        QCOMPARE(s.m_bNeedReload, !connected);
        QVERIFY(!s.m_bLoading);
        QCOMPARE(CameraRecordAt(0).EnableState(), connected ? int(CamEnabled) : int(CamDisabled));
        QCOMPARE(f->reads() > 0, connected);
        QCOMPARE(f->pauses, connected ? 1 : 0);
        if (!connected) {
            // The control is left set up for a later connection to the camera's address.
            const QStringList log = f->control.CallLog();
            QCOMPARE(log.mid(log.size() - 2), QStringList({"LoginMode=99", "RemoteHost=" + address}));
        } else {
            QVERIFY(s.tab->TabEnabled(frmProperty::TabWireless));
        }
    }

    // A camera marked broken that answers counts as disabled, with its live connection closed;
    // the reading goes on.
    void brokenCameraThatAnswers() {
        f = std::make_unique<SheetFixture>("127.0.1.2", CamBroken);
        frmProperty& s = f->sheet();
        s.Form_Activate();
        QCOMPARE(CameraRecordAt(0).EnableState(), int(CamDisabled));
        QCOMPARE(f->control.ViewState(), 0);
        const QStringList log = f->control.CallLog();
        const int login = log.lastIndexOf(QRegularExpression("^Login\\(.*"));
        QVERIFY(login >= 0);
        QVERIFY(log.indexOf(QRegularExpression("^Disconnect\\(\\)$"), login) > login);
        QVERIFY(s.tab->TabEnabled(frmProperty::TabWireless));
        QVERIFY(!s.Cancel);
    }

    // Only the first activation reads; the activations after the sheet's own dialogs keep the
    // edits, the profile's change mark among them.
    void laterActivationsReadNothing() {
        f = std::make_unique<SheetFixture>();
        frmProperty& s = f->sheet();
        s.m_bProfileChanged = true;  // left from nothing: the reading activation starts clean
        s.Form_Activate();
        QVERIFY(!s.m_bProfileChanged);
        s.m_bProfileChanged = true;
        s.m_lChangeMask = 2;
        s.IPAssignment->txtSysIPAddress->setText("127.0.1.77");
        s.Form_Deactivate();
        QCOMPARE(f->resumes, 1);
        s.Form_Activate();
        QCOMPARE(f->calls("Login"), 1);
        QCOMPARE(f->calls("ProbeHost"), 1);
        QVERIFY(s.m_bProfileChanged);
        QCOMPARE(s.m_lChangeMask, 2);
        QCOMPARE(s.LastIPAddress, QString("127.0.1.77"));
        QCOMPARE(f->pauses, 1);
    }

    // The real window: the first activation reads, a dialog of the sheet deactivates it and its
    // close activates it again without a read, Return is OK, Esc is Cancel, the focus starts in
    // the first field.
    void activationOnScreen() {
        f = std::make_unique<SheetFixture>();
        frmProperty& s = f->sheet();
        testsupport::ModalScript script;
        bool sawRead = false;
        bool activeAgain = false;
        QWidget* focus = nullptr;
        int resumesInDialog = -1;
        script.When("frmProperty", [&](QWidget*) {
            sawRead = QTest::qWaitFor([&] { return f->calls("Login") == 1; });
            focus = QApplication::focusWidget();
            s.m_bProfileChanged = true;
            QDialog inner(&s);
            inner.setObjectName("inner");
            script.When("inner", [&](QWidget* w) {
                QTRY_VERIFY(!s.isActiveWindow());
                resumesInDialog = f->resumes;
                static_cast<QDialog*>(w)->accept();
            });
            inner.exec();
            s.activateWindow();  // as the window manager gives the activation back
            activeAgain = QTest::qWaitFor([&s] { return s.isActiveWindow(); });
            QTest::keyClick(&s, Qt::Key_Escape);
        });
        forms::ShowModal(s, nullptr);
        QVERIFY(script.Pending().isEmpty());
        QVERIFY(sawRead);
        QVERIFY(activeAgain);
        QCOMPARE(focus, static_cast<QWidget*>(s.General->txtSysName));
        QVERIFY(s.cmdOK->isDefault());
        QCOMPARE(resumesInDialog, 1);
        QCOMPARE(f->calls("Login"), 1);
        QVERIFY(s.m_bProfileChanged);
        QVERIFY(s.Cancel);
        QVERIFY(!s.isVisible());
    }

    // A camera may report texts of any length: the sheet keeps its designed size on every tab,
    // a long read-only text is cut with an ellipsis and shown whole in its tooltip, and the
    // sheet gives back the whole text.
    void longCameraTextsKeepTheSheetsSize() {
        f = std::make_unique<SheetFixture>();
        camsim::SimulatedDevice& device = camsim::SimulatedNetwork::Instance().Device(1);
        QCOMPARE(device.Value("SysIPAddress").toString(), QString("127.0.1.2"));
        const QString version = "3.82." + QString(1000000, '7');
        device.fwVersion = version;
        frmProperty& s = f->sheet();
        testsupport::ModalScript script;
        QSize designed;
        QList<QSize> sizes;
        QElapsedTimer clock;
        qint64 readMs = -1;
        QString tip;
        int labelWidth = 0;
        script.When("frmProperty", [&](QWidget*) {
            QVERIFY(QTest::qWaitFor([&] { return f->calls("Login") == 1 && !s.m_bLoading; }));
            QCoreApplication::processEvents();
            readMs = clock.elapsed();
            for (int i = 1; i <= s.tab->TabCount(); ++i) {
                if (!s.tab->TabVisible(i)) continue;
                s.tab->SelectTab(i);
                s.layout()->activate();
                QCoreApplication::processEvents();
                sizes << s.size();
            }
            QLabel* label = s.Information->lblDevFWVersion;
            labelWidth = label->width();
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(label, &help);
            tip = QToolTip::text();
            QToolTip::hideText();
            s.cmdCancel->click();
        });
        {
            // The designed size: the same sheet over a camera with a short version.
            frmProperty& plain = frmPropertyForm().get();
            plain.layout()->activate();
            designed = plain.sizeHint();
        }
        clock.start();
        forms::ShowModal(s, nullptr);
        QVERIFY(script.Pending().isEmpty());
        QVERIFY2(readMs >= 0 && readMs < 5000, qPrintable(QString::number(readMs)));
        QVERIFY(!sizes.isEmpty());
        for (const QSize& size : sizes) QCOMPARE(size, sizes.first());
        QVERIFY2(sizes.first().width() <= designed.width() + 1, qPrintable(QString::number(sizes.first().width())));
        QVERIFY(labelWidth < sizes.first().width());
        // Shown as the record keeps it: the profile holds no longer version.
        QCOMPARE(s.Information->Fields().fwVersion, version.left(stored::MostCameraValue(cs::DevFWVersion)));
        QVERIFY(tip.contains(">3.82.777"));
        QVERIFY(tip.size() < 10000);  // the tooltip is no wider than the screen either
    }

    // ---- closing ----------------------------------------------------------------------------

    // Cancel hands the camera back the image values it had only when an image edit is pending;
    // the date and trigger edits never reached the camera.
    void cancelRestoresLiveImageEdits_data() {
        QTest::addColumn<int>("changeMask");
        QTest::addColumn<int>("imageMask");
        QTest::addColumn<bool>("restored");
        QTest::newRow("image edit") << 4 << 1 << true;
        QTest::newRow("image and date edits") << 6 << 3 << true;
        QTest::newRow("date and trigger edits") << 4 << 6 << false;
        QTest::newRow("restart group only") << 2 << 1 << false;
    }
    void cancelRestoresLiveImageEdits() {
        QFETCH(int, changeMask);
        QFETCH(int, imageMask);
        QFETCH(bool, restored);
        f = std::make_unique<SheetFixture>();
        frmProperty& s = f->sheet();
        s.Form_Activate();
        s.m_iStartResolution = 2;
        s.m_iStartCompression = 3;
        s.m_iStartFrameRate = 15;
        s.m_iStartBrightness = 64;
        s.m_iStartContrast = 65;
        s.m_iStartHue = 66;
        s.m_iStartLightFreq = 1;
        s.m_lChangeMask = changeMask;
        s.m_lImageChangeMask = imageMask;
        f->control.ClearCallLog();
        s.cmdCancel->click();
        QCOMPARE(f->calls("SetImageAdjustment"), restored ? 1 : 0);
        if (restored) QCOMPARE(f->control.CallLog().first(), QString("SetImageAdjustment(2, 3, 15, 64, 65, 66, 1)"));
        QCOMPARE(s.m_lChangeMask, 0);
        QCOMPARE(s.m_lImageChangeMask, 0);
        QVERIFY(s.Cancel);
        QVERIFY(s.m_bNeedReload);
    }

    // With recycling on the recording paths cannot be edited in the sheet.
    void pathListFollowsRecycling_data() {
        QTest::addColumn<int>("useOverWrite");
        QTest::newRow("recycling off") << 0;
        QTest::newRow("recycling on") << 1;
    }
    void pathListFollowsRecycling() {
        QFETCH(int, useOverWrite);
        f = std::make_unique<SheetFixture>();
        UseOverWrite = useOverWrite;
        frmProperty& s = f->sheet();
        s.Form_Activate();
        QCOMPARE(s.Recording->ListViewPath->isEnabled(), useOverWrite == 0);
        const QColor base = s.Recording->ListViewPath->view()->palette().color(QPalette::Base);
        QCOMPARE(base, s.palette().color(useOverWrite ? QPalette::Button : QPalette::Base));
    }
};

TARNEL_TEST_MAIN(TestFrmProperty)
#include "tst_frmProperty.moc"
