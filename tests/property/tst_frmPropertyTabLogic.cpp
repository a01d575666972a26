// The options and check boxes of the IP Assignment, Wireless, Misc, Date/Time and trigger tabs:
// the controls they enable, refill and limit (also while the sheet is filled from the camera),
// and the groups they mark (only outside the filling).
#include "SheetWriteFixture.h"
#include "platform/widgets/TabControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QRadioButton>

using sheettest::SheetValues;
using sheettest::SheetWriteFixture;

namespace {

QList<bool> enabled(const QList<QWidget*>& controls) {
    QList<bool> out;
    for (QWidget* w : controls) out << w->isEnabled();
    return out;
}
QList<bool> all(const QList<QWidget*>& controls, bool state) { return QList<bool>(controls.size(), state); }

void leave(QWidget* w, Qt::FocusReason reason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &out);
}

// The handlers act whatever m_bLoading says; the rows run both ways.
void loadingColumn() {
    QTest::addColumn<bool>("loading");
    QTest::newRow("edited") << false;
    QTest::newRow("loading") << true;
}

}  // namespace

class TestFrmPropertyTabLogic : public QObject {
    Q_OBJECT
    std::unique_ptr<SheetWriteFixture> f;

    frmProperty& freshSheet(const SheetValues& v = SheetValues()) {
        f = std::make_unique<SheetWriteFixture>();
        return f->sheet(v);
    }

private slots:
    void cleanup() { f.reset(); }

    // Every option and check box marks its group when chosen or changed, and nothing while the
    // sheet is filled. `other` is chosen first (for an option of the same group), silently.
    void marksOutsideLoadingOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("changeMask");
        QTest::addColumn<int>("imageMask");
        const auto option = [](const char* name, const char* other, int change, int image) {
            QTest::newRow(name) << QString(name) << QString(other) << change << image;
        };
        const auto check = [](const char* name, int change, int image) {
            QTest::newRow(name) << QString(name) << QString() << change << image;
        };
        option("optManuallyAssign", "optAutomaticAssign", 2, 0);
        option("optAutomaticAssign", "optManuallyAssign", 2, 0);
        option("optRARP", "optDHCP", 2, 0);
        option("optBOOTP", "optDHCP", 2, 0);
        option("optDHCP", "optPPPoE", 2, 0);
        option("optPPPoE", "optDHCP", 2, 0);
        option("optConnectionMode_0", "optConnectionMode_1", 2, 0);
        option("optConnectionMode_2", "optConnectionMode_1", 2, 0);
        option("optWEPKeyFormat_0", "optWEPKeyFormat_1", 2, 0);
        option("optWEPKeyFormat_1", "optWEPKeyFormat_0", 2, 0);
        option("optSysLEDControl_0", "optSysLEDControl_2", 2, 0);
        option("optSysLEDControl_1", "optSysLEDControl_2", 2, 0);
        check("chkSysPortFlag", 2, 0);
        option("optDateMode_0", "optDateMode_1", 4, 2);
        option("optDateMode_1", "optDateMode_0", 4, 2);
        option("optDateSyncProtocol_0", "optDateSyncProtocol_1", 4, 2);
        option("optDateSyncProtocol_1", "optDateSyncProtocol_0", 4, 2);
        for (const char* n : {"chkTrigger1SendEMail", "chkTrigger1TriggerOutput", "chkTrigger1Output1",
                              "chkTrigger1Output2", "chkTrigger2SendEMail", "chkTrigger2TriggerOutput",
                              "chkTrigger2Output1", "chkTrigger2Output2"})
            check(n, 4, 4);
    }
    void marksOutsideLoadingOnly() {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(int, changeMask);
        QFETCH(int, imageMask);
        frmProperty& s = freshSheet();
        auto* control = s.findChild<QAbstractButton*>(name);
        QVERIFY(control);
        auto* otherOption = other.isEmpty() ? nullptr : s.findChild<QRadioButton*>(other);
        QVERIFY(other.isEmpty() || otherOption);
        // Puts the control in its other state silently, then makes the choice.
        const auto act = [&](bool loading) {
            s.m_bLoading = true;
            if (otherOption) otherOption->setChecked(true);
            QVERIFY(!otherOption || !control->isChecked());
            s.m_bLoading = loading;
            if (otherOption) control->setChecked(true);
            else control->toggle();
            s.m_bLoading = false;
        };

        act(true);
        QCOMPARE(s.m_lChangeMask, 0);
        QCOMPARE(s.m_lImageChangeMask, 0);
        QVERIFY(!s.m_bProfileChanged);
        act(false);
        QCOMPARE(s.m_lChangeMask, changeMask);
        QCOMPARE(s.m_lImageChangeMask, imageMask);
        QVERIFY(!s.m_bProfileChanged || name == "optManuallyAssign");
    }

    // Automatic assignment disables the address part and enables the protocols and the PPPoE
    // part with DHCP chosen; back by hand the address boxes show the last read values again, or
    // for the address what the box held at the latest activation.
    void addressAssignment_data() { loadingColumn(); }
    void addressAssignment() {
        QFETCH(bool, loading);
        SheetValues v;
        v.ip.protocol = sheet::ProtocolBOOTP;
        frmProperty& s = freshSheet(v);
        IPAssignmentPage& p = *s.IPAssignment;
        const QList<QWidget*> address{p.lblIPAddress,  p.txtSysIPAddress,   p.lblSubnetMask,
                                      p.txtSysSubnetMask, p.lblDefaultGateway, p.txtSysDefaultGateway};
        const QList<QWidget*> automatic{p.optRARP,   p.optBOOTP,    p.optDHCP,           p.optPPPoE,
                                        p.lblServiceName, p.txtSysPPPoEServiceName, p.lblUserID,
                                        p.txtSysPPPoEUserID, p.lblPassword, p.txtSysPPPoEPassword};
        s.LastIPAddress = "127.0.1.2";
        s.LastSubnetMask = "255.255.255.0";
        s.LastDefaultGateway = "127.0.1.254";
        p.txtSysIPAddress->setText("127.0.1.9");
        p.txtSysSubnetMask->setText("255.255.0.0");
        s.m_lChangeMask = 0;
        s.m_bProfileChanged = false;

        s.m_bLoading = loading;
        p.optAutomaticAssign->setChecked(true);
        QCOMPARE(enabled(address), all(address, false));
        QCOMPARE(enabled(automatic), all(automatic, true));
        QVERIFY(p.optDHCP->isChecked());
        QCOMPARE(p.txtSysIPAddress->text(), "127.0.1.9");  // the texts stay

        p.optManuallyAssign->setChecked(true);
        QCOMPARE(enabled(address), all(address, true));
        QCOMPARE(enabled(automatic), all(automatic, false));
        QCOMPARE(p.txtSysIPAddress->text(), "127.0.1.2");
        QCOMPARE(p.txtSysSubnetMask->text(), "255.255.255.0");
        QCOMPARE(p.txtSysDefaultGateway->text(), "127.0.1.254");
        QCOMPARE(s.m_lChangeMask, loading ? 0 : 2);
        QCOMPARE(s.m_bProfileChanged, !loading);  // the refilled address is one the profile keeps
        s.m_bLoading = false;

        // An activation in between keeps the typed address.
        p.txtSysIPAddress->setText("127.0.1.9");
        s.Form_Activate();
        p.optAutomaticAssign->setChecked(true);
        p.optManuallyAssign->setChecked(true);
        QCOMPARE(p.txtSysIPAddress->text(), "127.0.1.9");
        QCOMPARE(p.txtSysSubnetMask->text(), "255.255.255.0");
    }

    // The key format limits both key boxes and cuts no key already typed.
    void wepKeyFormat_data() { loadingColumn(); }
    void wepKeyFormat() {
        QFETCH(bool, loading);
        frmProperty& s = freshSheet();
        WirelessPage& w = *s.Wireless;
        s.m_bLoading = loading;
        w.optWEPKeyFormat[1]->setChecked(true);
        const QString hex = "0123456789abcdef0123456789";
        w.txtWlanWEPKey->setText(hex);
        w.txtWlanWEPKeyConfirm->setText("abc");
        w.optWEPKeyFormat[0]->setChecked(true);
        QCOMPARE(w.KeyLimit(), 13);
        QCOMPARE(w.Fields().wepKeyLength, 13);
        QCOMPARE(w.txtWlanWEPKey->text(), hex);
        QCOMPARE(w.txtWlanWEPKeyConfirm->maxLength(), 13);
        w.txtWlanWEPKeyConfirm->setText("0123456789abcdef");
        QCOMPARE(w.txtWlanWEPKeyConfirm->text(), "0123456789abc");

        w.optWEPKeyFormat[1]->setChecked(true);
        QCOMPARE(w.KeyLimit(), 26);
        QCOMPARE(w.txtWlanWEPKey->maxLength(), 26);
        QCOMPARE(w.txtWlanWEPKeyConfirm->maxLength(), 26);
        QCOMPARE(w.txtWlanWEPKey->text(), hex);
        QCOMPARE(s.m_lChangeMask, loading ? 0 : 2);
    }

    // The second port pair: unchecked disables the two boxes and their labels; checked or greyed
    // enables them.
    void secondPort_data() { loadingColumn(); }
    void secondPort() {
        QFETCH(bool, loading);
        frmProperty& s = freshSheet();
        MiscPage& m = *s.Misc;
        const QList<QWidget*> ports{m.lblWebServer, m.txtSysWebServerPort, m.lblTransferImage, m.txtSysGetImagePort};
        m.chkSysPortFlag->setTristate(true);
        s.m_bLoading = loading;
        m.chkSysPortFlag->setCheckState(Qt::Unchecked);
        QCOMPARE(enabled(ports), all(ports, false));
        m.chkSysPortFlag->setCheckState(Qt::PartiallyChecked);
        QCOMPARE(enabled(ports), all(ports, true));
        m.chkSysPortFlag->setCheckState(Qt::Unchecked);
        m.chkSysPortFlag->setCheckState(Qt::Checked);
        QCOMPARE(enabled(ports), all(ports, true));
        QCOMPARE(s.m_lChangeMask, loading ? 0 : 2);
    }

    // "Set Manually" enables the clock and disables the time server's controls; the time server
    // the reverse. The values stay.
    void dateMode_data() { loadingColumn(); }
    void dateMode() {
        QFETCH(bool, loading);
        SheetValues v;
        v.date.dateMode = 0;
        frmProperty& s = freshSheet(v);
        DateTimePage& d = *s.DateTime;
        const QList<QWidget*> server{d.lblTimeServerIPAddress, d.txtDateSyncServer,  d.lblProtocol,
                                     d.optDateSyncProtocol[0], d.optDateSyncProtocol[1], d.lblTimeZone,
                                     d.cboDateSyncTimeZone,    d.lblHours};
        QList<QWidget*> clock{d.lblDate, d.txtYear, d.txtMonth, d.txtDate, d.lblTime, d.txtHour, d.txtMinute, d.txtSecond};
        for (int i : {30, 35, 63, 64, 65, 66}) clock << d.lblLabels.value(i);
        QVERIFY(!clock.contains(nullptr));
        QCOMPARE(enabled(server), all(server, true));
        QCOMPARE(enabled(clock), all(clock, false));

        s.m_bLoading = loading;
        d.optDateMode[1]->setChecked(true);
        QCOMPARE(enabled(server), all(server, false));
        QCOMPARE(enabled(clock), all(clock, true));
        QCOMPARE(s.m_lChangeMask, loading ? 0 : 4);
        QCOMPARE(s.m_lImageChangeMask, loading ? 0 : 2);
        d.optDateMode[0]->setChecked(true);
        QCOMPARE(enabled(server), all(server, true));
        QCOMPARE(enabled(clock), all(clock, false));
        QCOMPARE(d.txtHour->text(), v.date.hour);
        QCOMPARE(d.txtDateSyncServer->text(), v.date.syncServer);
    }

    // The time zone marks the date and time group when its list is left, changed or not, and not
    // when an entry is chosen.
    void timeZoneMarksWhenLeft() {
        frmProperty& s = freshSheet();
        QComboBox* zone = s.DateTime->cboDateSyncTimeZone;
        zone->setCurrentIndex(3);
        leave(zone, Qt::PopupFocusReason);
        QCOMPARE(s.m_lChangeMask, 0);
        leave(zone, Qt::TabFocusReason);
        QCOMPARE(s.m_lChangeMask, 4);
        QCOMPARE(s.m_lImageChangeMask, 2);
        s.m_lChangeMask = s.m_lImageChangeMask = 0;
        s.m_bLoading = true;
        leave(zone, Qt::MouseFocusReason);
        QCOMPARE(s.m_lChangeMask, 0);
    }

    // A trigger's output box switches that trigger's output rows only; an output's own box leaves
    // its time box alone; the e-mail box switches the trigger's eleven mail controls.
    void triggers_data() { loadingColumn(); }
    void triggers() {
        QFETCH(bool, loading);
        frmProperty& s = freshSheet();
        const auto outputs = [](TriggerPage& t) {
            return QList<QWidget*>{t.chkOutput1,     t.txtOutput1Time,     t.lblSeconds[1],
                                   t.chkOutput2,     t.txtOutput2Time,     t.lblSeconds[2]};
        };
        const auto mail = [](TriggerPage& t) {
            return QList<QWidget*>{t.lblSMTPServerAddress, t.txtSMTPServer,      t.lblSenderEMailAddress,
                                   t.txtSenderEMail,       t.lblReceiverEMailAddress, t.txtReceiverEMail,
                                   t.lblSendingInterval,   t.txtSendingInterval, t.lblSeconds[0],
                                   t.lblSendingTimes,      t.txtSendingTimes};
        };
        TriggerPage& t1 = *s.Trigger1;
        TriggerPage& t2 = *s.Trigger2;
        s.m_bLoading = loading;

        t2.chkTriggerOutput->setChecked(false);
        QCOMPARE(enabled(outputs(t2)), all(outputs(t2), false));
        QCOMPARE(enabled(mail(t2)), all(mail(t2), true));
        QCOMPARE(enabled(outputs(t1)), all(outputs(t1), true));

        t1.chkOutput1->setChecked(false);
        QVERIFY(t1.txtOutput1Time->isEnabled());

        t1.chkSendEMail->setChecked(false);
        QCOMPARE(enabled(mail(t1)), all(mail(t1), false));
        QCOMPARE(enabled(outputs(t1)), all(outputs(t1), true));
        t1.chkSendEMail->setChecked(true);
        QCOMPARE(enabled(mail(t1)), all(mail(t1), true));
        t2.chkTriggerOutput->setChecked(true);
        QCOMPARE(enabled(outputs(t2)), all(outputs(t2), true));

        QCOMPARE(s.m_lChangeMask, loading ? 0 : 4);
        QCOMPARE(s.m_lImageChangeMask, loading ? 0 : 4);
    }
};

TARNEL_TEST_MAIN(TestFrmPropertyTabLogic)
#include "tst_frmPropertyTabLogic.moc"
