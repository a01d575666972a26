// The property sheet reading its camera on the simulated network: every tab filled from the
// camera's parameters and from its record, the preview pointed at the camera, the users listed,
// the identity shown, and a read that marks no edit and gives the same tabs when repeated.
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/DeviceParameters.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/PVListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/UpDown.h"
#include "property/frmProperty.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/InformationPage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/RecordingPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/UsersPage.h"
#include "property/pages/WirelessPage.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "util/modValue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {

const QHash<QString, QString> kAdminPasswords{{"127.0.1.2", "admin"}, {"127.0.1.4", "stairs"}};

// A fresh run with the camera at one address in slot 0, read through a control of the test's own;
// the profile's change mark (the main window's) is counted.
class ReadFixture {
public:
    explicit ReadFixture(const QString& address = "127.0.1.2", const QString& language = "english")
        : m_address(address) {
        m_run.UseLanguage(language, "lang/english.ini");
        WindowHooks& h = CaptureHooks();
        h.control = [this](int) -> camera::CameraControl& { return control; };
        h.profileChanged = [this] { ++profileChanges; };
        CameraRecordData& rec = record();
        rec.SysIPAddress() = val::Str(address);
        rec.SysMACAddress() = val::Str(device().MacText());
        rec.CtrlIndex() = val::Int(0);
        rec.SetEnableState(CamEnabled);
        ActiveLoginUser = "admin";
        ActiveLoginPassword = kAdminPasswords.value(address, "admin");
    }
    ~ReadFixture() {
        frmPropertyForm().unload();
        CaptureHooks() = WindowHooks{};
    }

    camsim::SimulatedDevice& device() { return *camsim::SimulatedNetwork::Instance().DeviceAt(m_address); }
    CameraRecordData& record() { return CameraRecordAt(0); }
    // A device parameter as the camera would take it.
    void set(const char* name, const QVariant& value, int trigger = 0, int output = 0) {
        const camsim::ParamSpec& spec = *camsim::FindParam(name);
        device().SetValue(name, camsim::NormalizeParamValue(spec, value), trigger, output);
    }

    frmProperty& sheet() {
        frmProperty& s = frmPropertyForm().get();
        s.m_iActiveCamera = "0";
        return s;
    }
    // The sheet after its first activation.
    frmProperty& read() {
        frmProperty& s = sheet();
        s.Form_Activate();
        return s;
    }

    camera::CameraControl control;
    int profileChanges = 0;

private:
    testsupport::FreshRun m_run;
    QString m_address;
};

QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

QList<bool> enabled(std::initializer_list<QWidget*> controls) {
    QList<bool> out;
    for (QWidget* w : controls) out << w->isEnabled();
    return out;
}

// Everything the tabs show, control by control: texts, choices, lists, enabled and shown states.
QStringList tabsShown(frmProperty& s) {
    QStringList out;
    for (QWidget* w : s.tab->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.isEmpty() || n.startsWith("qt_")) continue;
        QString v;
        if (auto* e = qobject_cast<QLineEdit*>(w)) v = e->text() + '/' + QString::number(e->maxLength());
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) v = b->isChecked() ? "on" : "off";
        else if (auto* c = qobject_cast<QComboBox*>(w))
            v = itemsOf(c).join(',') + '/' + QString::number(c->currentIndex());
        else if (auto* l = qobject_cast<QLabel*>(w)) v = l->text();
        else if (auto* sl = qobject_cast<QSlider*>(w)) v = QString::number(sl->value());
        else if (auto* list = qobject_cast<widgets::PVListBox*>(w)) {
            for (int row = 0; row < list->ListCount(); ++row)
                for (int col = 0; col < list->ColumnCount(); ++col) v += list->CellText(row, col) + '|';
            for (int row = 0; row < list->ListCount() && list->CheckBoxes(); ++row)
                v += list->ItemChecked(row) ? '1' : '0';
        }
        out << QStringLiteral("%1=%2 %3%4").arg(n, v, w->isEnabled() ? "E" : "D", w->isHidden() ? "H" : "");
    }
    return out;
}

}  // namespace

class TestFrmPropertyRead : public QObject {
    Q_OBJECT
    std::unique_ptr<ReadFixture> f;

private slots:
    void cleanup() {
        forms::ClearNow();
        f.reset();
    }

    // The factory camera at 127.0.1.2: its name, its administrator, its users, its identity; the
    // record takes the firmware version and model; the preview gets the administrator account
    // read through the live control and stays unconnected.
    void yardShowsItsSettingsUsersAndIdentity() {
        f = std::make_unique<ReadFixture>();
        f->record().DevFWVersion() = val::Str("1.0");
        frmProperty& s = f->read();
        QCOMPARE(s.General->Fields(), (sheet::GeneralFields{"Yard", "Back yard", "admin", "admin", "admin"}));
        QCOMPARE(s.FirstUser, QString("admin"));
        QCOMPARE(s.FirstPwd, QString("admin"));
        QCOMPARE(s.Users->Fields(), (sheet::UsersFields{{{"guest", false}, {"operator", true}}}));
        QCOMPARE(s.Users->lstUser->CellText(1, 1), QString("Yes"));
        QCOMPARE(s.m_iUserCount, int16_t(2));
        QCOMPARE(s.m_aUsers[1].Password, QString("switch"));
        QCOMPARE(s.Information->Fields(),
                 (sheet::InformationFields{"CS-300W", "3.82.14", "00 0D 88 10 01 02", "127.0.1.2", "1.12", "1.0"}));
        QCOMPARE(f->record().DevFWVersion().toString(), QString("3.82.14"));
        QCOMPARE(f->record().DevServerModel().toString(), QString("CS-300W"));
        QCOMPARE(s.IPAssignment->txtSysIPAddress->text(), QString("127.0.1.2"));
        QCOMPARE(s.FirstIPAddress, QString("127.0.1.2"));
        QCOMPARE(s.LastIPAddress, QString("127.0.1.2"));
        QCOMPARE(s.LastDefaultGateway, QString("127.0.1.254"));
        QCOMPARE(ActiveDeviceFlags, QString("1010001000"));

        camera::CameraControl& preview = *s.Image->camPreview;
        QCOMPARE(preview.RemoteHost(), QString("127.0.1.2"));
        QCOMPARE(preview.TargetMAC(), QString("0.13.136.16.1.2"));
        QCOMPARE(preview.AccessUser(), QString("admin"));
        QCOMPARE(preview.AccessPassword(), QString("admin"));
        QCOMPARE(preview.AccessOption(), 0);
        QCOMPARE(preview.ViewWidth(), preview.width());
        QCOMPARE(preview.ViewHeight(), preview.height());
        QCOMPARE(preview.ViewState(), 0);
        const QStringList log = f->control.CallLog();
        QVERIFY(log.contains("GetParameter(SysAdminPassword)"));
        QVERIFY(!preview.CallLog().contains("Connect()"));
    }

    // The short resolution list of model code "001", the hue caption that goes with it, and the
    // firmware filter by model, by model code or built in.
    void resolutionListAndFirmwareFilter_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("resolutions");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("hueKey");
        QTest::addColumn<QString>("firmwareKey");  // section/key, empty for the built-in filter
        const QStringList three{"160 * 120", "320 * 240", "640 * 480"};
        QTest::newRow("127.0.1.1 model 001") << "127.0.1.1" << QStringList{"320 * 240", "640 * 480"} << "640 * 480"
                                             << "str_lblHueA2"
                                             << "Camera_FW_Path/str_001_default";
        QTest::newRow("127.0.1.2") << "127.0.1.2" << three << "640 * 480"
                                   << "str_lblHue"
                                   << "Camera_FW_Path/str_010_CS-300W";
        QTest::newRow("127.0.1.3 video server") << "127.0.1.3" << three << "640 * 480"
                                                << "str_lblHue"
                                                << "Video_FW_Path/str_100_default";
        QTest::newRow("127.0.1.4") << "127.0.1.4" << three << "640 * 480"
                                   << "str_lblHue"
                                   << "";
    }
    void resolutionListAndFirmwareFilter() {
        QFETCH(QString, address);
        QFETCH(QStringList, resolutions);
        QFETCH(QString, selected);
        QFETCH(QString, hueKey);
        QFETCH(QString, firmwareKey);
        f = std::make_unique<ReadFixture>(address);
        frmProperty& s = f->read();
        QCOMPARE(itemsOf(s.Image->cboImageResolution), resolutions);
        QCOMPARE(s.Image->cboImageResolution->currentText(), selected);
        QCOMPARE(s.m_iStartResolution, int16_t(2));
        const QString hue = LangText("frmProperty", hueKey);
        QVERIFY(!hue.isEmpty());
        QCOMPARE(s.Image->lblHue->text(), hue);
        const QString filter = firmwareKey.isEmpty()
                                   ? QString("Firmware (*.bin)|*.bin|Firmware (*.*)|*.*")
                                   : LangText(firmwareKey.section('/', 0, 0), firmwareKey.section('/', 1));
        QVERIFY(!filter.isEmpty());
        QCOMPARE(s.sBINFile, filter);
    }

    // The assignment bits choose the mode, the protocol and what can be edited.
    void ipAssignment_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("protocol");
        QTest::newRow("bits 1 and 10: automatic with DHCP") << 0x0402 << false << "optDHCP";
        QTest::newRow("bits 0, 8 and 11: manual, PPPoE chosen") << 0x0901 << true << "optPPPoE";
    }
    void ipAssignment() {
        QFETCH(int, bits);
        QFETCH(bool, manual);
        QFETCH(QString, protocol);
        f = std::make_unique<ReadFixture>();
        f->set("SysIPAssignment", bits);
        frmProperty& s = f->read();
        IPAssignmentPage& p = *s.IPAssignment;
        QCOMPARE(p.optManuallyAssign->isChecked(), manual);
        QCOMPARE(p.optAutomaticAssign->isChecked(), !manual);
        QVERIFY(s.findChild<QRadioButton*>(protocol)->isChecked());
        const QList<bool> byHand(6, manual);
        const QList<bool> automatic(10, !manual);
        QCOMPARE(enabled({p.lblIPAddress, p.txtSysIPAddress, p.lblSubnetMask, p.txtSysSubnetMask, p.lblDefaultGateway,
                          p.txtSysDefaultGateway}),
                 byHand);
        QCOMPARE(enabled({p.optRARP, p.optBOOTP, p.optDHCP, p.optPPPoE, p.lblServiceName, p.txtSysPPPoEServiceName,
                          p.lblUserID, p.txtSysPPPoEUserID, p.lblPassword, p.txtSysPPPoEPassword}),
                 automatic);
    }

    // The network name, the WEP key in its form, the ports and the subnet mask as shown.
    void wirelessAndMisc_data() {
        QTest::addColumn<int>("wepFlag");
        QTest::addColumn<int>("portFlag");
        QTest::addColumn<int>("keyFormat");
        QTest::addColumn<int>("keyLength");
        QTest::addColumn<QString>("key");
        QTest::newRow("HEX key, second ports in use") << 0x0100 << 1 << 1 << 26 << "0123456789ABCDEF0123456789";
        QTest::newRow("character key, second ports unused") << 0 << 0 << 0 << 13 << "thirteen-char";
    }
    void wirelessAndMisc() {
        QFETCH(int, wepFlag);
        QFETCH(int, portFlag);
        QFETCH(int, keyFormat);
        QFETCH(int, keyLength);
        QFETCH(QString, key);
        f = std::make_unique<ReadFixture>();
        f->set("WlanESSID", QString());
        f->set("WlanMode", 2);
        f->set("WlanWEPFlag", wepFlag);
        f->set("WlanWEPKeyHEX", QString("0123456789ABCDEF0123456789"));
        f->set("WlanWEPKey", QString("thirteen-char"));
        f->set("SysPortFlag", portFlag);
        f->set("SysWebServerPort", 8080);  // a port of 0 (shown as the default) is in the mappings' table
        f->set("SysGetImagePort", 40000);
        f->set("SysSubnetMask", QString("0.0.0.0"));
        f->set("SysDefaultGateway", QString("0.0.0.0"));
        frmProperty& s = f->read();
        QCOMPARE(s.Wireless->Fields(), (sheet::WirelessFields{2, "Any", "11", keyFormat, keyLength, key, key}));
        QCOMPARE(s.Wireless->txtWlanWEPKeyConfirm->maxLength(), keyLength);
        MiscPage& m = *s.Misc;
        QCOMPARE(m.txtSysWebServerPort->text(), QString("8080"));
        QCOMPARE(m.txtSysGetImagePort->text(), QString("40000"));
        QCOMPARE(m.chkSysPortFlag->isChecked(), portFlag == 1);
        QCOMPARE(enabled({m.lblWebServer, m.txtSysWebServerPort, m.lblTransferImage, m.txtSysGetImagePort}),
                 QList<bool>(4, portFlag == 1));
        QCOMPARE(s.IPAssignment->txtSysSubnetMask->text(), QString("255.255.255.0"));
        QCOMPARE(s.LastSubnetMask, QString("255.255.255.0"));
        QCOMPARE(s.IPAssignment->txtSysDefaultGateway->text(), QString("0.0.0.0"));
    }

    // The picture levels, the frame rate by language and the light frequency by kind of camera,
    // with the values Cancel gives back.
    void imageTab_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<QString>("rateShown");  // empty: none selected
        QTest::addColumn<QStringList>("lightShown");
        QTest::newRow("camera, rate 9 in zemta") << "127.0.1.2"
                                                 << "zemta" << 9 << "9" << QStringList{"60 Hz"};
        QTest::newRow("camera, rate 9 in english") << "127.0.1.2"
                                                   << "english" << 9 << "" << QStringList{"60 Hz"};
        QTest::newRow("video server, Auto") << "127.0.1.3"
                                            << "english" << 0 << "Auto" << QStringList{"Composite", "PAL"};
    }
    void imageTab() {
        QFETCH(QString, address);
        QFETCH(QString, language);
        QFETCH(int, frameRate);
        QFETCH(QString, rateShown);
        QFETCH(QStringList, lightShown);
        f = std::make_unique<ReadFixture>(address, language);
        f->set("ImageBrightness", 10);
        f->set("ImageContrast", 120);
        f->set("ImageHue", 33);
        f->set("ImageCompression", 4);
        f->set("ImageFrameRate", frameRate);
        f->set("ImageLightFreq", 3);
        f->control.SetDisplayDateMode(2);
        frmProperty& s = f->read();
        ImagePage& p = *s.Image;
        QCOMPARE(p.txtImageBrightness->text(), QString("10"));
        QCOMPARE(p.sliImageContrast->value(), 120);
        QCOMPARE(p.txtImageHue->text(), QString("33"));
        QCOMPARE(p.cboImageCompression->currentText(), QString("Very High"));
        QCOMPARE(p.cboImageFrameRate->count(), language == "zemta" ? 9 : 6);
        QCOMPARE(p.cboImageFrameRate->currentText(), rateShown);
        const QStringList shown = lightShown.size() == 1
                                      ? QStringList{p.cboImageLightFreq->currentText()}
                                      : QStringList{p.cboVideoSource->currentText(), p.cboVideoStandard->currentText()};
        QCOMPARE(shown, lightShown);
        QCOMPARE(p.cboDisplayDate->currentText(), QString("Transparent Mode"));
        QCOMPARE(val::CLng(f->record().DisplayDateMode()), 2);
        const QList<int> start{s.m_iStartResolution, s.m_iStartCompression, s.m_iStartFrameRate, s.m_iStartBrightness,
                               s.m_iStartContrast,   s.m_iStartHue,         s.m_iStartLightFreq};
        QCOMPARE(start, (QList<int>{2, 4, frameRate, 10, 120, 33, 3}));
    }

    // The time zone in sign and magnitude, kept as read for the writer; the camera clock with two
    // digits per box. A zone outside the list leaves the selection as it was.
    void timeZoneAndClock_data() {
        QTest::addColumn<int>("zone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("-300 minutes") << (0x8000 | 300) << "-5";
        QTest::newRow("330 minutes") << 330 << "+5";
        QTest::newRow("-210 minutes") << (0x8000 | 210) << "-4";
        QTest::newRow("-13 hours, outside the list") << (0x8000 | 780) << "-9";
    }
    void timeZoneAndClock() {
        QFETCH(int, zone);
        QFETCH(QString, shown);
        f = std::make_unique<ReadFixture>();
        f->set("DateSyncTimeZone", zone);
        f->set("DateMode", 0);
        f->set("DateSyncServer", QString("127.0.0.1"));
        f->set("DateSyncProtocol", 1);
        forms::SetNow(QDateTime(QDate(2026, 7, 3), QTime(7, 5, 9)));
        f->device().clockOffsetSecs = 0;
        frmProperty& s = f->sheet();
        s.DateTime->cboDateSyncTimeZone->setCurrentIndex(3);  // "-9"
        s.Form_Activate();
        QCOMPARE(s.DateTime->cboDateSyncTimeZone->currentText(), shown);
        QCOMPARE(s.m_iStartTimeZone, static_cast<int16_t>(zone));
        const sheet::DateTimeFields d = s.DateTime->Fields();
        QCOMPARE(QStringList({d.year, d.month, d.day, d.hour, d.minute, d.second}),
                 QStringList({"2026", "07", "03", "07", "05", "09"}));
        QCOMPARE(d.dateMode, 0);
        QCOMPARE(d.syncServer, QString("127.0.0.1"));
        QCOMPARE(d.syncProtocol, 1);
    }

    // Each trigger's values are read after its selector, each output's time after its own; the
    // check boxes of the options enable their parts. A later read takes the new options.
    void triggersReadAfterTheirSelectors() {
        f = std::make_unique<ReadFixture>();
        f->set("TriggerOption", 2, 0);
        f->set("TriggerOption", 1, 1);
        f->set("TriggerSMTPAddress", QString("127.0.0.1"), 0);
        f->set("TriggerSMTPAddress", QString("127.0.0.2"), 1);
        f->set("TriggerMailReceiver", QString("second@yard"), 1);
        f->set("TriggerSendingInterval", 30, 1);
        f->set("TriggerOutputOption", 3, 0);
        for (int trigger : {0, 1})
            for (int output : {0, 1}) f->set("TriggerOutputTime", 10 * (trigger + 1) + output, trigger, output);
        frmProperty& s = f->read();

        QCOMPARE(s.Trigger1->Fields(),
                 (sheet::TriggerFields{false, "127.0.0.1", "", "", "60", "1", true, true, "10", true, "11"}));
        QCOMPARE(s.Trigger2->Fields(), (sheet::TriggerFields{true, "127.0.0.2", "", "second@yard", "30", "1", false,
                                                             false, "20", false, "21"}));
        TriggerPage& t1 = *s.Trigger1;
        QCOMPARE(enabled({t1.lblSMTPServerAddress, t1.txtSMTPServer, t1.txtSenderEMail, t1.txtSendingTimes,
                          t1.lblSeconds[0]}),
                 QList<bool>(5, false));
        QCOMPARE(enabled({t1.chkOutput1, t1.txtOutput1Time, t1.lblSeconds[1], t1.chkOutput2, t1.txtOutput2Time,
                          t1.lblSeconds[2]}),
                 QList<bool>(6, true));
        TriggerPage& t2 = *s.Trigger2;
        QCOMPARE(enabled({t2.txtReceiverEMail, t2.lblSendingInterval, t2.txtSendingInterval}), QList<bool>(3, true));
        QCOMPARE(enabled({t2.chkOutput2, t2.txtOutput1Time}), QList<bool>(2, false));

        QStringList order;
        for (const QString& call : f->control.CallLog())
            if (call.contains("(Trigger")) order << call;
        const QStringList oneTrigger{"GetNumericParameter(TriggerOption)",
                                     "GetParameter(TriggerSMTPAddress)",
                                     "GetParameter(TriggerMailSender)",
                                     "GetParameter(TriggerMailReceiver)",
                                     "GetNumericParameter(TriggerSendingInterval)",
                                     "GetNumericParameter(TriggerSendingTimes)",
                                     "GetNumericParameter(TriggerOutputOption)",
                                     "SetParameter(TriggerOutputTimeIndex, 0)",
                                     "GetNumericParameter(TriggerOutputTime)",
                                     "SetParameter(TriggerOutputTimeIndex, 1)",
                                     "GetNumericParameter(TriggerOutputTime)"};
        QCOMPARE(order, QStringList{"SetParameter(TriggerIndex, 0)"} + oneTrigger +
                            QStringList{"SetParameter(TriggerIndex, 1)"} + oneTrigger);

        f->set("TriggerOutputOption", 1, 0);
        s.ReadDeviceSettings();
        QVERIFY(s.Trigger1->chkOutput1->isChecked());
        QVERIFY(!s.Trigger1->chkOutput2->isChecked());
    }

    // The recording paths from the record: the working path is always usable, and making it so
    // changes the record and marks the profile.
    void recordingPaths_data() {
        QTest::addColumn<int>("driverIndex");
        QTest::addColumn<int>("pathOptions");
        QTest::addColumn<QList<bool>>("checked");
        QTest::addColumn<int>("stored");
        QTest::newRow("path 3 working, only path 1 usable") << 3 << 1 << QList<bool>{true, false, true, false} << 5;
        QTest::newRow("path 2 working and usable") << 2 << 6 << QList<bool>{false, true, true, false} << 6;
    }
    void recordingPaths() {
        QFETCH(int, driverIndex);
        QFETCH(int, pathOptions);
        QFETCH(QList<bool>, checked);
        QFETCH(int, stored);
        f = std::make_unique<ReadFixture>();
        CameraRecordData& rec = f->record();
        rec.DriverIndex() = val::Lng(driverIndex);
        rec.PathOptions() = val::Lng(pathOptions);
        const QStringList paths{"/rec/one", "/rec/two", "", "/rec/four"};
        rec.AVIFilePath() = paths[0];
        rec.AVIFilePath2() = paths[1];
        rec.AVIFilePath3() = paths[2];
        rec.AVIFilePath4() = paths[3];
        frmProperty& s = f->read();
        widgets::PVListBox& list = *s.Recording->ListViewPath;
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(list.ItemChecked(row), checked[row]);
            QCOMPARE(list.CellText(row, 0), QString("Path%1").arg(row + 1));
            QCOMPARE(list.CellText(row, 1), row + 1 == driverIndex ? QString("Working") : QString());
            QCOMPARE(list.CellText(row, 2), paths[row]);
        }
        QCOMPARE(val::CLng(rec.PathOptions()), stored);
        QCOMPARE(f->profileChanges, stored != pathOptions ? 1 : 0);
        QCOMPARE(s.iPathSele, int16_t(stored));
        QCOMPARE(s.iWorkingPath, int16_t(driverIndex));
    }

    // The options of the tab from the record, the bandwidth from the control, and the controls
    // each option enables.
    void recordingOptions_data() {
        QTest::addColumn<int>("actionMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("recordKBytes");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("bandwidth");
        QTest::newRow("motion, by time, 300 KB/s") << 2 << 1 << 300 << 0 << "optMotion"
                                                   << "Normal";
        QTest::newRow("schedule, by size, 400 KB/s, dynamic") << 1 << 0 << 400 << 1 << "optSchedule"
                                                              << "400";
        QTest::newRow("by hand, file mode 2 counts as by size") << 0 << 2 << 0 << 7 << "optNone"
                                                                << "Normal";
    }
    void recordingOptions() {
        QFETCH(int, actionMode);
        QFETCH(int, fileMode);
        QFETCH(int, recordKBytes);
        QFETCH(int, options);
        QFETCH(QString, action);
        QFETCH(QString, bandwidth);
        f = std::make_unique<ReadFixture>();
        CameraRecordData& rec = f->record();
        rec.RecordingActionMode() = val::Lng(actionMode);
        rec.AVIFileMode() = val::Lng(fileMode);
        rec.AVIFileTime() = val::Lng(25);
        rec.AVIFileSize() = val::Lng(70);  // more than the up-down takes
        rec.RecordingOptions() = val::Lng(options);
        f->control.SetRecordKBytes(recordKBytes);
        frmProperty& s = f->read();
        RecordingPage& p = *s.Recording;
        QVERIFY(s.findChild<QRadioButton*>(action)->isChecked());
        QCOMPARE(p.cmdScheduleSetting->isEnabled(), actionMode == 1);
        QCOMPARE(p.cmdMotionActiveSetting->isEnabled(), actionMode == 2);
        const bool byTime = fileMode == 1;
        QCOMPARE(p.optByTime->isChecked(), byTime);
        QCOMPARE(p.optByFileSize->isChecked(), !byTime);
        QCOMPARE(enabled({p.txtLimitTime, p.udLimitTime, p.Label8}), QList<bool>(3, byTime));
        QCOMPARE(enabled({p.txtLimitFileSize, p.udLimitFileSize, p.Label9}), QList<bool>(3, !byTime));
        QCOMPARE(p.txtLimitTime->text(), QString("25"));
        QCOMPARE(p.txtLimitFileSize->text(), QString("50"));
        QCOMPARE(p.cboKBytesPerSecond->currentText(), bandwidth);
        QCOMPARE(p.optDynamic->isChecked(), options != 0);
        QCOMPARE(p.optFullTime->isChecked(), options == 0);
    }

    // A recording action the program does not know chooses no option: what the tab showed stays,
    // buttons included.
    void unknownRecordingActionLeavesTheTab() {
        f = std::make_unique<ReadFixture>();
        f->record().RecordingActionMode() = val::Lng(1);
        frmProperty& s = f->read();
        f->record().RecordingActionMode() = val::Lng(5);
        s.ReadDeviceSettings();
        QVERIFY(s.Recording->optSchedule->isChecked());
        QVERIFY(s.Recording->cmdScheduleSetting->isEnabled());
        QVERIFY(!s.Recording->cmdMotionActiveSetting->isEnabled());
    }

    // Every change the reader makes in the tabs happens while the sheet is loading, so no edit is
    // marked; reading again (as Apply does) shows the same tabs.
    void readingMarksNothingAndRepeats() {
        f = std::make_unique<ReadFixture>();
        // The camera's clock is on the Time tab: a fixed clock, or a second passing between the
        // two reads would show as a difference.
        forms::SetNow(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)));
        frmProperty& s = f->sheet();
        int changes = 0;
        int outsideLoading = 0;
        auto note = [&] {
            ++changes;
            if (!s.m_bLoading) ++outsideLoading;
        };
        for (QLineEdit* e : s.findChildren<QLineEdit*>()) connect(e, &QLineEdit::textChanged, this, note);
        for (QAbstractButton* b : s.findChildren<QAbstractButton*>()) connect(b, &QAbstractButton::toggled, this, note);
        for (QComboBox* c : s.findChildren<QComboBox*>()) connect(c, &QComboBox::currentIndexChanged, this, note);
        s.Form_Activate();
        QVERIFY2(changes > 30, qPrintable(QString::number(changes)));
        QCOMPARE(outsideLoading, 0);
        QCOMPARE(s.m_lChangeMask, 0);
        QCOMPARE(s.m_lImageChangeMask, 0);
        QVERIFY(!s.m_bProfileChanged);

        const QStringList first = tabsShown(s);
        QVERIFY(first.size() > 150);
        QVERIFY(s.ReadDeviceSettings());
        QCOMPARE(tabsShown(s), first);
        QCOMPARE(outsideLoading, 0);
        QCOMPARE(f->control.CallLog().filter("Login(").size(), 2);
    }
};

TARNEL_TEST_MAIN(TestFrmPropertyRead)
#include "tst_frmPropertyRead.moc"
