// The motion, alarm, e-mail and trigger dialog on a camera's record: what it loads and enables,
// its boxes' change rules (also while loading), what OK stores and gives the camera, the hidden
// trigger rows, and the ways out that store nothing.
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "recording/frmMotionSetting.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "util/modValue.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// The settings the dialog may write.
QList<QVariant> motionOf(const CameraRecordData& r) {
    return {r.MailServer(),     r.MailAccNo(),         r.MailPWD(),         r.MailFrom(),         r.MailTo(),
            r.MailSubject(),    r.MotionSensitivity(), r.UseMotionDetect(), r.MotionDetectMode(), r.SendNextTime(),
            r.LastSendsec(),    r.Trigger1Enable(),    r.Trigger1OnTime(),  r.Trigger1Interval(), r.Trigger2Enable(),
            r.Trigger2OnTime(), r.Trigger2Interval()};
}

bool allEnabled(const QList<QWidget*>& controls, bool on) {
    for (QWidget* w : controls)
        if (w->isEnabled() != on) return false;
    return true;
}

}  // namespace

class TestFrmMotionSetting : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_run;
    std::unique_ptr<camera::CameraControl> m_control;

    frmMotionSetting& open() {
        frmMotionSetting& d = frmMotionSettingForm().get();
        d.m_iActiveCamera = "3";
        d.LoadMotionSettings();
        return d;
    }
    CameraRecordData& record() { return CameraRecordAt(3); }
    QLineEdit* boxNamed(frmMotionSetting& d, const QString& name) { return d.findChild<QLineEdit*>(name); }

private slots:
    void init() {
        m_run = std::make_unique<testsupport::FreshRun>();
        m_run->UseLanguage();
        m_control = std::make_unique<camera::CameraControl>();
        CaptureHooks().control = [this](int) -> camera::CameraControl& { return *m_control; };
        CameraRecordData& r = record();
        r.CtrlIndex() = val::Int(5);
        r.MailServer() = val::Str("127.0.0.1");
        r.MailTo() = val::Str("guard@example.test");
        r.MotionSensitivity() = val::Lng(16);
        r.UseMotionDetect() = val::Lng(1);
        r.MotionDetectMode() = val::Lng(0);
        r.SendNextTime() = val::Int(20);
        r.Trigger1Enable() = val::Int(1);
        r.Trigger1OnTime() = val::Int(7);
        r.Trigger1Interval() = val::Int(600);
        r.Trigger2Enable() = val::Int(0);
        r.Trigger2OnTime() = val::Int(1);
        r.Trigger2Interval() = val::Int(300);
        ActiveDeviceFlags = "0000000000";
        forms::ScriptMsgBoxAnswers({});
    }
    void cleanup() {
        frmMotionSettingForm().unload();
        CaptureHooks() = WindowHooks{};
        forms::ClearMsgBoxResponder();
        m_control.reset();
        m_run.reset();
    }

    // The alarm and e-mail boxes show their bits; the mail fields follow the e-mail box.
    void loadsTheReactions_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("mail");
        QTest::newRow("1: alarm beep") << 1 << true << false;
        QTest::newRow("8: e-mail") << 8 << false << true;
        QTest::newRow("0: neither") << 0 << false << false;
        QTest::newRow("15: both") << 15 << true << true;
    }
    void loadsTheReactions() {
        QFETCH(int, mode);
        QFETCH(bool, alarm);
        QFETCH(bool, mail);
        record().MotionDetectMode() = val::Lng(mode);
        frmMotionSetting& d = open();
        QCOMPARE(d.chkAlarm->isChecked(), alarm);
        QCOMPARE(d.chkSendEMail->isChecked(), mail);
        QCOMPARE(d.MailFields().size(), 15);
        QVERIFY(allEnabled(d.MailFields(), mail));
        QVERIFY(d.chkSendEMail->isEnabled());
        QCOMPARE(d.txtMailServer->text(), QString("127.0.0.1"));
        QCOMPARE(d.Slider1->value(), 16);
        QVERIFY(d.chkMotion->isChecked());
        d.chkSendEMail->setChecked(!mail);  // the operator's click
        QVERIFY(allEnabled(d.MailFields(), !mail));
    }

    // OK sets or clears only the alarm (1) and e-mail (8) bits.
    void okKeepsTheTabsBits_data() {
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("mail");
        QTest::addColumn<int>("stored");
        QTest::newRow("both clear") << false << false << 6;
        QTest::newRow("alarm") << true << false << 7;
        QTest::newRow("e-mail") << false << true << 14;
    }
    void okKeepsTheTabsBits() {
        QFETCH(bool, alarm);
        QFETCH(bool, mail);
        QFETCH(int, stored);
        record().MotionDetectMode() = val::Lng(6);
        frmMotionSetting& d = open();
        d.chkAlarm->setChecked(alarm);
        d.chkSendEMail->setChecked(mail);
        d.cmdOK_Click();
        QCOMPARE(record().MotionDetectMode(), val::Int(int16_t(stored)));
        QVERIFY(d.m_bDirtyConfig);
    }

    // Each box's change rule: no number gives the fallback, above the limit a critical message and
    // the limit; within it the text stays as typed.
    void changeRules_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("next time 61") << "txtNextTime"
                                      << "61"
                                      << "60"
                                      << "str_frmProperty_Msg73";
        QTest::newRow("next time 60.4 stays") << "txtNextTime"
                                              << "60.4"
                                              << "60.4"
                                              << "";
        QTest::newRow("next time -5 stays") << "txtNextTime"
                                            << "-5"
                                            << "-5"
                                            << "";
        QTest::newRow("next time emptied") << "txtNextTime"
                                           << ""
                                           << "0"
                                           << "";
        QTest::newRow("on-time 1 at 301") << "txtTrigger1sec"
                                          << "301"
                                          << "300"
                                          << "str_frmProperty_Msg74";
        QTest::newRow("on-time 2 at 301") << "txtTrigger2sec"
                                          << "301"
                                          << "300"
                                          << "str_frmProperty_Msg74";
        QTest::newRow("on-time emptied") << "txtTrigger1sec"
                                         << ""
                                         << "1"
                                         << "";
        QTest::newRow("on-time letters") << "txtTrigger2sec"
                                         << "x"
                                         << "1"
                                         << "";
        QTest::newRow("interval 2 at 61") << "txtTrigger2min"
                                          << "61"
                                          << "60"
                                          << "str_frmProperty_Msg75";
        QTest::newRow("interval emptied") << "txtTrigger1min"
                                          << ""
                                          << "5"
                                          << "";
        QTest::newRow("interval beyond 16 bits") << "txtTrigger1min"
                                                 << "99999"
                                                 << "60"
                                                 << "str_frmProperty_Msg75";
        QTest::newRow("a lone point") << "txtTrigger1min"
                                      << "."
                                      << "5"
                                      << "";
    }
    void changeRules() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(QString, message);
        record().MotionDetectMode() = val::Lng(8);  // every box in use, so it can take the focus
        record().Trigger2Enable() = val::Int(1);
        frmMotionSetting& d = open();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QLineEdit* b = boxNamed(d, box);
        b->setText(typed);
        QCOMPARE(b->text(), after);
        if (message.isEmpty()) {
            QVERIFY(forms::MsgBoxLog().isEmpty());
        } else {
            QCOMPARE(forms::MsgBoxLog().size(), 1);
            const forms::MsgBoxRecord& shown = forms::MsgBoxLog().first();
            QCOMPARE(shown.text, LangText("frmProperty", message));
            QVERIFY(!shown.text.isEmpty());
            QCOMPARE(shown.icon(), int(forms::vbCritical));
            QCOMPARE(shown.buttons(), int(forms::vbOKOnly));
            QCOMPARE(shown.title, QString("Tarnel"));
        }
        if (after != typed) QCOMPARE(d.focusWidget(), static_cast<QWidget*>(b));
    }

    // A stored value above a limit is reported and replaced while the dialog fills itself, and
    // OK then stores the limit.
    void storedValuesAboveTheLimitsWhileLoading() {
        record().SendNextTime() = val::Int(61);
        record().Trigger1Interval() = val::Int(3660);
        frmMotionSetting& d = open();
        QCOMPARE(d.txtNextTime->text(), QString("60"));
        QCOMPARE(d.txtTrigger1min->text(), QString("60"));
        QCOMPARE(forms::MsgBoxLog().size(), 2);
        QCOMPARE(forms::MsgBoxLog().at(0).text, LangText("frmProperty", "str_frmProperty_Msg73"));
        QCOMPARE(forms::MsgBoxLog().at(1).text, LangText("frmProperty", "str_frmProperty_Msg75"));
        d.cmdOK_Click();
        QCOMPARE(record().SendNextTime(), val::Str("60"));
        QCOMPARE(val::CLng(record().Trigger1Interval()), 3600);
    }

    // The trigger boxes: the enable check box governs its six fields; the interval shows in
    // minutes and comes back as the seconds it was.
    void triggerRows_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("shown");
        QTest::newRow("90 s") << 90 << "1.5";
        QTest::newRow("300 s") << 300 << "5";
        QTest::newRow("100 s") << 100 << "1.66666666666667";
    }
    void triggerRows() {
        QFETCH(int, interval);
        QFETCH(QString, shown);
        record().Trigger1Interval() = val::Int(int16_t(interval));
        frmMotionSetting& d = open();
        QCOMPARE(d.txtTrigger1min->text(), shown);
        QCOMPARE(d.txtTrigger1sec->text(), QString("7"));
        QVERIFY(d.ChkTrigger1->isChecked());
        QVERIFY(allEnabled(d.TriggerFields(1), true));
        QVERIFY(!d.ChkTrigger2->isChecked());
        QVERIFY(allEnabled(d.TriggerFields(2), false));
        QVERIFY(d.ChkTrigger2->isEnabled());
        d.cmdOK_Click();
        QCOMPARE(val::CLng(record().Trigger1Interval()), interval);
        QCOMPARE(val::CLng(record().Trigger1OnTime()), 7);
        QCOMPARE(val::CLng(record().Trigger1Enable()), 1);
        QCOMPARE(val::CLng(record().Trigger2Enable()), 0);
        QCOMPARE(val::CLng(record().Trigger2Interval()), 300);
    }

    // An output whose on-time or interval would be under a second would start a new cycle at
    // every tick: OK stores the box's fallback instead.
    void timesBelowASecondStoreTheFallback_data() {
        QTest::addColumn<QString>("onTime");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("storedOnTime");
        QTest::addColumn<int>("storedInterval");
        QTest::newRow("both 0") << "0"
                                << "0" << 1 << 300;
        QTest::newRow("negative") << "-3"
                                  << "-1" << 1 << 300;
        QTest::newRow("fractions") << "0.4"
                                   << "0.001" << 1 << 300;
        QTest::newRow("within") << "2"
                                << "0.5" << 2 << 30;
    }
    void timesBelowASecondStoreTheFallback() {
        QFETCH(QString, onTime);
        QFETCH(QString, interval);
        QFETCH(int, storedOnTime);
        QFETCH(int, storedInterval);
        frmMotionSetting& d = open();
        d.txtTrigger2sec->setText(onTime);
        d.txtTrigger2min->setText(interval);
        d.ChkTrigger2->setChecked(true);
        d.cmdOK_Click();
        QCOMPARE(val::CLng(record().Trigger2OnTime()), storedOnTime);
        QCOMPARE(val::CLng(record().Trigger2Interval()), storedInterval);
        QCOMPARE(val::CLng(record().Trigger2Enable()), 1);
    }

    // A camera without trigger outputs (10th character "1"): the 14 controls of the trigger rows
    // are hidden and stay empty; OK switches both outputs off and keeps their times.
    void noTriggerOutputs() {
        ActiveDeviceFlags = "0000000001";
        frmMotionSetting& d = open();
        d.show();
        QCOMPARE(d.TriggerRows().size(), 14);
        for (QWidget* w : d.TriggerRows()) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(d.txtTrigger1sec->text().isEmpty());
        QVERIFY(!d.ChkTrigger1->isChecked());
        QVERIFY(d.txtNextTime->isVisible());
        d.cmdOK_Click();
        QCOMPARE(record().Trigger1Enable(), val::Int(0));
        QCOMPARE(record().Trigger2Enable(), val::Int(0));
        QCOMPARE(val::CLng(record().Trigger1OnTime()), 7);
        QCOMPARE(val::CLng(record().Trigger1Interval()), 600);
        QCOMPARE(val::CLng(record().Trigger2Interval()), 300);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    // OK stores the texts as typed, empty ones too, stamps the last e-mail time, and gives the
    // camera the new sensitivity at once.
    void okStoresAndTellsTheCamera() {
        const QDateTime now(QDate(2024, 6, 1), QTime(12, 0, 5));
        forms::SetNow(now);
        record().MotionSensitivity() = val::Lng(45);
        frmMotionSetting& d = open();
        QCOMPARE(d.Slider1->value(), 30);
        d.txtMailServer->clear();
        d.txtPWD->setText("s3cret");
        d.txtNextTime->setText("-5");
        d.Slider1->setValue(9);
        d.chkMotion->setChecked(false);
        d.cmdOK_Click();
        const CameraRecordData& r = record();
        QCOMPARE(r.MailServer(), val::Str(""));
        QCOMPARE(r.MailPWD(), val::Str("s3cret"));
        QCOMPARE(r.MailTo(), val::Str("guard@example.test"));
        QCOMPARE(r.SendNextTime(), val::Str("-5"));
        QCOMPARE(r.MotionSensitivity(), val::Lng(9));
        QCOMPARE(r.UseMotionDetect(), val::Int(0));
        QCOMPARE(r.LastSendsec(), val::Str(val::DateTimeText(now)));
        QCOMPARE(m_control->MotionSensitivity(), 9);
        QVERIFY(d.m_bDirtyConfig);
        QVERIFY(d.isHidden());
    }

    // Cancel and the close box store nothing; Esc does not close the dialog.
    void waysOut_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("Esc") << "Esc";
    }
    void waysOut() {
        QFETCH(QString, way);
        const QList<QVariant> before = motionOf(record());
        const int cameraBefore = m_control->MotionSensitivity();
        frmMotionSetting& d = open();
        d.show();
        d.txtMailServer->setText("127.0.0.9");
        d.chkAlarm->setChecked(true);
        d.Slider1->setValue(2);
        d.m_bDirtyConfig = true;
        if (way == "Cancel") d.cmdCancel->click();
        else if (way == "close") d.close();
        else QTest::keyClick(d.txtMailServer, Qt::Key_Escape);
        QCOMPARE(d.isVisible(), way == "Esc");
        QCOMPARE(d.m_bDirtyConfig, way == "Esc");
        QCOMPARE(motionOf(record()), before);
        QCOMPARE(m_control->MotionSensitivity(), cameraBefore);
    }

    void textsFromTheLanguageFile() {
        frmMotionSetting& d = open();
        QCOMPARE(d.windowTitle(), LangText("frmMotionSetting", "str_frmMotionSetting_Title"));
        QVERIFY(!d.windowTitle().isEmpty());
        QCOMPARE(d.chkSendEMail->text(), LangText("frmMotionSetting", "str_chkSendMail"));
        QCOMPARE(d.LabTrigger2sec->text(), LangText("frmMotionSetting", "str_labSec"));
        for (QWidget* w : d.findChildren<QWidget*>()) {
            QString caption;
            if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
            else continue;
            QVERIFY2(!caption.isEmpty(), qPrintable(w->objectName()));
        }
    }
};

TARNEL_TEST_MAIN(TestFrmMotionSetting)
#include "tst_frmMotionSetting.moc"
