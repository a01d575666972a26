// The property sheet's change tracking: which group each edit marks (a text set by the program
// counts), that nothing is marked while the sheet is filled from the camera, the image lists
// that mark when the focus leaves them, the user list that marks nothing, the wireless channel's
// correction, and the write OK and Apply make from the marks.
#include "SheetWriteFixture.h"
#include "platform/widgets/TabControl.h"
#include "property/SettingsWriter.h"

#include <QComboBox>
#include <QFocusEvent>

using sheettest::SheetValues;
using sheettest::SheetWriteFixture;

namespace {

QLineEdit* box(frmProperty& s, const QString& name) {
    auto* b = s.findChild<QLineEdit*>(name);
    if (!b) qFatal("no box %s", qPrintable(name));
    return b;
}

// A text the box does not hold yet, within its length.
QString otherText(QLineEdit* b) { return b->text() == "1" ? QStringLiteral("2") : QStringLiteral("1"); }

void leave(QWidget* w, Qt::FocusReason reason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &out);
}

}  // namespace

class TestFrmPropertyMarks : public QObject {
    Q_OBJECT
    std::unique_ptr<SheetWriteFixture> f;

private slots:
    void cleanup() { f.reset(); }

    void textBoxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("changeMask");
        QTest::addColumn<int>("imageMask");
        QTest::addColumn<bool>("profile");
        const auto rows = [](std::initializer_list<const char*> names, int change, int image, bool profile = false) {
            for (const char* n : names) QTest::newRow(n) << QString(n) << change << image << profile;
        };
        rows({"txtSysAdminID", "txtSysAdminPassword", "txtSysSubnetMask", "txtSysDefaultGateway",
              "txtSysPPPoEServiceName", "txtSysPPPoEUserID", "txtSysPPPoEPassword", "txtSysDNS1IPAddress",
              "txtSysDNS2IPAddress", "txtWlanESSID", "txtWlanChannel", "txtWlanWEPKey", "txtWlanWEPKeyConfirm",
              "txtSysActiveXLocation", "txtSysWebServerPort", "txtSysGetImagePort"},
             2, 0);
        // The profile keeps the camera's name, location and address too.
        rows({"txtSysName", "txtSysLocation", "txtSysIPAddress"}, 2, 0, true);
        rows({"txtImageBrightness", "txtImageContrast", "txtImageHue"}, 4, 1);
        rows({"txtYear", "txtMonth", "txtDate", "txtHour", "txtMinute", "txtSecond", "txtDateSyncServer"}, 4, 2);
        rows({"txtTrigger1SMTPServer", "txtTrigger1SenderEMail", "txtTrigger1ReceiverEMail",
              "txtTrigger1SendingInterval", "txtTrigger1SendingTimes", "txtTrigger1Output1Time",
              "txtTrigger1Output2Time", "txtTrigger2SMTPServer", "txtTrigger2SenderEMail", "txtTrigger2ReceiverEMail",
              "txtTrigger2SendingInterval", "txtTrigger2SendingTimes", "txtTrigger2Output1Time",
              "txtTrigger2Output2Time"},
             4, 4);
        rows({"txtSysAdminPasswordConfirm", "txtFirmwareFileName"}, 0, 0);
    }
    // A text set by the program marks as typing does; while loading nothing is marked.
    void textBoxes() {
        QFETCH(QString, name);
        QFETCH(int, changeMask);
        QFETCH(int, imageMask);
        QFETCH(bool, profile);
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        QLineEdit* b = box(s, name);
        QCOMPARE(s.m_lChangeMask, 0);

        s.m_bLoading = true;
        b->setText(otherText(b));
        QCOMPARE(s.m_lChangeMask, 0);
        QCOMPARE(s.m_lImageChangeMask, 0);
        QVERIFY(!s.m_bProfileChanged);

        s.m_bLoading = false;
        b->setText(otherText(b));
        QCOMPARE(s.m_lChangeMask, changeMask);
        QCOMPARE(s.m_lImageChangeMask, imageMask);
        QCOMPARE(s.m_bProfileChanged, profile);
        // Marks are only added: the same edit again, or its undoing, changes nothing.
        b->setText(otherText(b));
        QCOMPARE(s.m_lChangeMask, changeMask);
        QCOMPARE(s.m_lImageChangeMask, imageMask);
    }

    // Edits add up; the restart group wins the write.
    void marksAddUp_data() {
        QTest::addColumn<QStringList>("edited");
        QTest::addColumn<int>("changeMask");
        QTest::addColumn<int>("imageMask");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mask");
        QTest::newRow("nothing") << QStringList() << 0 << 0 << 0 << 0;
        QTest::newRow("hour and trigger 2 server")
            << QStringList{"txtHour", "txtTrigger2SMTPServer"} << 4 << 6 << 2 << 6;
        QTest::newRow("and the name") << QStringList{"txtHour", "txtTrigger2SMTPServer", "txtSysName"} << 6 << 6 << 1
                                      << 0;
        QTest::newRow("image and trigger 1")
            << QStringList{"txtImageHue", "txtTrigger1Output2Time"} << 4 << 5 << 2 << 5;
        QTest::newRow("DNS only") << QStringList{"txtSysDNS2IPAddress"} << 2 << 0 << 1 << 0;
    }
    void marksAddUp() {
        QFETCH(QStringList, edited);
        QFETCH(int, changeMask);
        QFETCH(int, imageMask);
        QFETCH(int, mode);
        QFETCH(int, mask);
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        for (const QString& name : edited) box(s, name)->setText(otherText(box(s, name)));
        QCOMPARE(s.m_lChangeMask, changeMask);
        QCOMPARE(s.m_lImageChangeMask, imageMask);
        QCOMPARE(writer::ChooseWrite(s.m_lChangeMask, s.m_lImageChangeMask), (writer::WriteChoice{mode, mask}));
    }

    // The image lists mark when the focus leaves them, changed or not; choosing an entry marks
    // nothing by itself. A popup opening or another window's activation is no leave.
    void imageListsMarkWhenLeft_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"cboImageResolution", "cboImageCompression", "cboImageFrameRate", "cboImageLightFreq",
                              "cboVideoSource", "cboVideoStandard"})
            QTest::newRow(n) << QString(n);
    }
    void imageListsMarkWhenLeft() {
        QFETCH(QString, name);
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        auto* list = s.findChild<QComboBox*>(name);
        QVERIFY(list);
        list->setCurrentIndex(list->currentIndex() == 0 ? 1 : 0);
        leave(list, Qt::PopupFocusReason);
        leave(list, Qt::ActiveWindowFocusReason);
        QCOMPARE(s.m_lChangeMask, 0);
        leave(list, Qt::TabFocusReason);
        QCOMPARE(s.m_lChangeMask, 4);
        QCOMPARE(s.m_lImageChangeMask, 1);

        s.m_lChangeMask = 0;
        s.m_lImageChangeMask = 0;
        s.m_bLoading = true;
        leave(list, Qt::MouseFocusReason);
        QCOMPARE(s.m_lChangeMask, 0);
    }

    // The operator tabs through the frame rate list without changing it: the image group is
    // marked and OK or Apply make a live write of the image group.
    void tabbingThroughTheFrameRate() {
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        s.m_bNeedReload = false;  // the activation reads nothing
        s.tab->SelectTab(frmProperty::TabImage);
        s.show();
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        QComboBox* rate = s.Image->cboImageFrameRate;
        const int chosen = rate->currentIndex();
        rate->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(rate->hasFocus());
        QCOMPARE(s.m_lChangeMask, 0);
        s.Image->cboImageLightFreq->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(s.Image->cboImageLightFreq->hasFocus());
        QCOMPARE(rate->currentIndex(), chosen);
        QCOMPARE(s.m_lChangeMask, 4);
        QCOMPARE(s.m_lImageChangeMask, 1);
        QCOMPARE(writer::ChooseWrite(s.m_lChangeMask, s.m_lImageChangeMask), (writer::WriteChoice{2, 1}));
        s.hide();
    }

    // Users change on the camera at once: refilling or changing the list marks nothing.
    void userListMarksNothing() {
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        s.Users->Show(sheet::UsersFields{{{"guest", false}, {"operator", true}}});
        s.m_aUsers[0] = {"guest", "guest", 0};
        s.m_iUserCount = 1;
        s.RefreshUserList();
        QCOMPARE(s.m_lChangeMask, 0);
        QCOMPARE(s.m_lImageChangeMask, 0);
    }

    // Leaving the channel box corrects it; a correction marks the restart group like an edit.
    void wlanChannelCorrectedWhenLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("channel");
        QTest::newRow("empty") << ""
                               << "14";
        QTest::newRow("15") << "15"
                            << "14";
        QTest::newRow("0") << "0"
                           << "1";
        QTest::newRow("no number") << "x"
                                   << "14";
        QTest::newRow("7 stays") << "7"
                                 << "7";
    }
    void wlanChannelCorrectedWhenLeft() {
        QFETCH(QString, typed);
        QFETCH(QString, channel);
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        QLineEdit* b = s.Wireless->txtWlanChannel;
        s.m_bLoading = true;
        b->setText(typed);
        s.m_bLoading = false;
        leave(b, Qt::TabFocusReason);
        QCOMPARE(b->text(), channel);
        QCOMPARE(s.m_lChangeMask, typed == channel ? 0 : 2);
        QCOMPARE(s.m_lImageChangeMask, 0);
    }

    // The marking members for the tabs' own handlers: the same rule, the same guard.
    void markingMembers() {
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        s.m_bLoading = true;
        s.MarkRestartGroup(true);
        s.MarkLiveGroup(frmProperty::LiveTriggers);
        QCOMPARE(s.m_lChangeMask, 0);
        QCOMPARE(s.m_lImageChangeMask, 0);
        QVERIFY(!s.m_bProfileChanged);
        s.m_bLoading = false;
        s.MarkLiveGroup(frmProperty::LiveDateTime);
        QCOMPARE(s.m_lChangeMask, 4);
        QCOMPARE(s.m_lImageChangeMask, 2);
        s.MarkRestartGroup();
        QCOMPARE(s.m_lChangeMask, 6);
        QVERIFY(!s.m_bProfileChanged);
        s.MarkRestartGroup(true);
        QVERIFY(s.m_bProfileChanged);
    }
};

TARNEL_TEST_MAIN(TestFrmPropertyMarks)
#include "tst_frmPropertyMarks.moc"
