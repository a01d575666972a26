// The recording schedule dialog on a camera's record: what it loads, what OK stores (in the form
// the recording supervisor reads back), the schedules it refuses, and the ways out that store
// nothing.
#include "capture/RecordingSchedule.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "recording/frmSchedule.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "util/modValue.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

// The eight settings the dialog keeps.
QList<QVariant> scheduleOf(const CameraRecordData& r) {
    return {r.AVIRecordingScheduleMode(), r.AVIStartDateOfDateMode(), r.AVIStartTimeOfDateMode(),
            r.AVIStopDateOfDateMode(),    r.AVIStopTimeOfDateMode(),  r.AVIStartTimeOfWeekMode(),
            r.AVIStopTimeOfWeekMode(),    r.AVIRecordingWeek()};
}

QString days(const frmSchedule& d) {
    QString s;
    for (QCheckBox* c : d.chkWeek) s += c->isChecked() ? 'x' : '.';
    return s;
}

}  // namespace

class TestFrmSchedule : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_run;

    // The dialog as its opener loads it, for the camera in slot 3.
    frmSchedule& open() {
        frmSchedule& d = frmScheduleForm().get();
        d.m_iActiveCamera = "3";
        d.LoadScheduleSettings();
        return d;
    }
    CameraRecordData& record() { return CameraRecordAt(3); }

    // A by-week schedule on Monday, Wednesday and Friday from 22:00 to 06:00, and a date window.
    void storeSample() {
        CameraRecordData& r = record();
        r.AVIRecordingScheduleMode() = val::Lng(1);
        r.AVIStartDateOfDateMode() = val::Str("2024-05-06");
        r.AVIStartTimeOfDateMode() = val::Str("08:30:00");
        r.AVIStopDateOfDateMode() = val::Str("2024-05-07");
        r.AVIStopTimeOfDateMode() = val::Str("17:45:10");
        r.AVIStartTimeOfWeekMode() = val::Str("22:00:00");
        r.AVIStopTimeOfWeekMode() = val::Str("06:00:00");
        r.AVIRecordingWeek() = val::Lng(42);
    }

private slots:
    void init() {
        m_run = std::make_unique<testsupport::FreshRun>();
        m_run->UseLanguage();
        storeSample();
    }
    void cleanup() {
        frmScheduleForm().unload();
        forms::ClearMsgBoxResponder();
        m_run.reset();
    }

    void loadsTheWeekdays_data() {
        QTest::addColumn<int>("week");
        QTest::addColumn<QString>("checked");
        QTest::newRow("all days") << 127 << "xxxxxxx";
        QTest::newRow("Sunday and Saturday") << 65 << "x.....x";
        QTest::newRow("Thursday") << 16 << "....x..";
        QTest::newRow("none") << 0 << ".......";
    }
    void loadsTheWeekdays() {
        QFETCH(int, week);
        QFETCH(QString, checked);
        record().AVIRecordingWeek() = val::Lng(week);
        QCOMPARE(days(open()), checked);
    }

    // A schedule by date keeps the weekdays as they are ticked, none at all too.
    void storesTheWeekdays_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("week");
        QTest::newRow("Monday, Wednesday, Friday") << 1 << ".x.x.x." << 42;
        QTest::newRow("by date, no day: 0, not the default") << 0 << "......." << 0;
        QTest::newRow("every day") << 1 << "xxxxxxx" << 127;
    }
    void storesTheWeekdays() {
        QFETCH(int, mode);
        QFETCH(QString, checked);
        QFETCH(int, week);
        frmSchedule& d = open();
        d.OptScheduleMode[mode]->setChecked(true);
        if (mode == 0) d.txtAVIStopDateOfDate->editor()->setDate(d.txtAVIStartDateOfDate->Date().addDays(1));
        for (int i = 0; i < 7; ++i) d.chkWeek[i]->setChecked(checked[i] == 'x');
        d.cmdOK_Click();
        QCOMPARE(record().AVIRecordingWeek(), val::Int(int16_t(week)));
        QVERIFY(d.m_bDirtyConfig);
    }

    // The mode chooses its group; a mode the dialog does not know chooses none and enables all,
    // and OK then stores by week.
    void modeChoosesItsGroup_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chosen");  // -1 none
        QTest::addColumn<int>("stored");
        QTest::newRow("by date") << 0 << 0 << 0;
        QTest::newRow("by week") << 1 << 1 << 1;
        QTest::newRow("unknown") << 2 << -1 << 1;
    }
    void modeChoosesItsGroup() {
        QFETCH(int, mode);
        QFETCH(int, chosen);
        QFETCH(int, stored);
        record().AVIRecordingScheduleMode() = val::Lng(mode);
        frmSchedule& d = open();
        QCOMPARE(d.OptScheduleMode[0]->isChecked(), chosen == 0);
        QCOMPARE(d.OptScheduleMode[1]->isChecked(), chosen == 1);
        const bool dateOn = chosen != 1, weekOn = chosen != 0;
        for (QWidget* w : QList<QWidget*>{d.fraDate, d.labAVIStart, d.labAVIStop, d.txtAVIStartDateOfDate,
                                          d.txtAVIStartTimeOfDate, d.txtAVIStopDateOfDate, d.txtAVIStopTimeOfDate})
            QCOMPARE(w->isEnabled(), dateOn);
        for (QWidget* w : QList<QWidget*>{d.fraWeek, d.labFrom, d.labTo, d.chkWeek[0], d.chkWeek[6],
                                          d.txtAVIStartTimeOfWeek, d.txtAVIStopTimeOfWeek})
            QCOMPARE(w->isEnabled(), weekOn);
        d.cmdOK_Click();
        QCOMPARE(val::CLng(record().AVIRecordingScheduleMode()), stored);
    }

    // OK stores both schedules, whichever is chosen, as texts the recording supervisor reads back
    // to what the controls show.
    void okStoresWhatTheSupervisorReads() {
        record().AVIStartDateOfDateMode() = val::Str("2024/5/6 08:30");  // an older, looser form
        frmSchedule& d = open();
        QCOMPARE(d.txtAVIStartDateOfDate->Date(), QDate(2024, 5, 6));
        QCOMPARE(d.txtAVIStartTimeOfDate->Time(), QTime(8, 30));
        d.txtAVIStopDateOfDate->editor()->setDate(QDate(2024, 12, 31));
        d.txtAVIStopTimeOfDate->editor()->setTime(QTime(23, 59, 59));
        d.txtAVIStartTimeOfWeek->editor()->setTime(QTime(7, 15, 5));
        d.cmdOK_Click();
        const CameraRecordData& r = record();
        QCOMPARE(r.AVIStartDateOfDateMode(), val::Str("2024-05-06"));
        QCOMPARE(r.AVIStopTimeOfDateMode(), val::Str("23:59:59"));
        const recsched::DateSchedule byDate =
            recsched::ReadDateSchedule(r.AVIStartDateOfDateMode(), r.AVIStartTimeOfDateMode(),
                                       r.AVIStopDateOfDateMode(), r.AVIStopTimeOfDateMode());
        QCOMPARE(byDate.start, QDateTime(QDate(2024, 5, 6), QTime(8, 30)));
        QCOMPARE(byDate.stop, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        const recsched::WeekSchedule byWeek =
            recsched::ReadWeekSchedule(r.AVIStartTimeOfWeekMode(), r.AVIStopTimeOfWeekMode(), r.AVIRecordingWeek());
        QCOMPARE(byWeek.start, QTime(7, 15, 5));
        QCOMPARE(byWeek.stop, QTime(6, 0));
        QCOMPARE(byWeek.days, 42);
        QCOMPARE(val::CLng(r.AVIRecordingScheduleMode()), 1);
        QVERIFY(d.m_bDirtyConfig);
        QVERIFY(d.isHidden());
    }

    // A stored value a control cannot take leaves that control as it was; the rest loads.
    void unreadableValueLeavesItsControl() {
        record().AVIStopTimeOfDateMode() = val::Str("half past");
        record().AVIStartTimeOfDateMode() = val::Str("09:00:00");
        frmSchedule& d = frmScheduleForm().get();
        d.txtAVIStopTimeOfDate->editor()->setTime(QTime(1, 2, 3));
        d.m_iActiveCamera = "3";
        d.LoadScheduleSettings();
        QCOMPARE(d.txtAVIStopTimeOfDate->Time(), QTime(1, 2, 3));
        QCOMPARE(d.txtAVIStartTimeOfDate->Time(), QTime(9, 0));
        QCOMPARE(days(d), QString(".x.x.x."));
    }

    // Cancel, Esc and the close box store nothing and report nothing written.
    void waysOutStoreNothing_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("Esc") << "Esc";
    }
    void waysOutStoreNothing() {
        QFETCH(QString, way);
        const QList<QVariant> before = scheduleOf(record());
        frmSchedule& d = open();
        d.show();
        d.OptScheduleMode[0]->setChecked(true);
        d.chkWeek[0]->setChecked(true);
        d.txtAVIStartTimeOfWeek->editor()->setTime(QTime(3, 0));
        d.m_bDirtyConfig = true;
        if (way == "Cancel") d.cmdCancel->click();
        else if (way == "close") d.close();
        else QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.m_bDirtyConfig);
        QVERIFY(d.isHidden());
        QCOMPARE(scheduleOf(record()), before);
    }

    // A schedule that would never record (an empty window, a week without a day) is refused at
    // OK with the reason; the days do not matter to a schedule by date.
    void refusesAScheduleThatNeverRecords_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("stop");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::newRow("by date, stop at the start")
            << 0 << QTime(8, 30) << QTime(8, 30) << ".x.x.x." << "str_frmSchedule_Msg1";
        QTest::newRow("by date, stop before the start")
            << 0 << QTime(8, 30) << QTime(8, 29, 59) << ".x.x.x." << "str_frmSchedule_Msg1";
        QTest::newRow("by date, a second later") << 0 << QTime(8, 30) << QTime(8, 30, 1) << ".x.x.x." << "";
        QTest::newRow("by date, no day ticked") << 0 << QTime(8, 30) << QTime(9, 0) << "......." << "";
        QTest::newRow("by week, the same time")
            << 1 << QTime(22, 0) << QTime(22, 0) << ".x.x.x." << "str_frmSchedule_Msg2";
        QTest::newRow("by week, across midnight") << 1 << QTime(21, 0) << QTime(5, 0) << ".x.x.x." << "";
        QTest::newRow("by week, no day ticked")
            << 1 << QTime(21, 0) << QTime(5, 0) << "......." << "str_frmSchedule_Msg3";
        QTest::newRow("by week, Saturday only") << 1 << QTime(21, 0) << QTime(5, 0) << "......x" << "";
    }
    void refusesAScheduleThatNeverRecords() {
        QFETCH(int, mode);
        QFETCH(QTime, start);
        QFETCH(QTime, stop);
        QFETCH(QString, days);
        QFETCH(QString, message);
        const QList<QVariant> before = scheduleOf(record());
        frmSchedule& d = open();
        d.OptScheduleMode[mode]->setChecked(true);
        for (int i = 0; i < 7; ++i) d.chkWeek[i]->setChecked(days[i] == 'x');
        d.txtAVIStopDateOfDate->editor()->setDate(d.txtAVIStartDateOfDate->Date());
        (mode == 0 ? d.txtAVIStartTimeOfDate : d.txtAVIStartTimeOfWeek)->editor()->setTime(start);
        (mode == 0 ? d.txtAVIStopTimeOfDate : d.txtAVIStopTimeOfWeek)->editor()->setTime(stop);
        d.show();
        forms::ScriptMsgBoxAnswers({forms::vbOK});
        d.cmdOK_Click();
        if (message.isEmpty()) {
            QVERIFY(forms::MsgBoxLog().isEmpty());
            QVERIFY(d.m_bDirtyConfig);
            QVERIFY(scheduleOf(record()) != before);
            return;
        }
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord& box = forms::MsgBoxLog().first();
        QCOMPARE(box.text, LangText("frmSchedule", message));
        QVERIFY(!box.text.isEmpty());
        QCOMPARE(box.icon(), int(forms::vbExclamation));
        QCOMPARE(box.title, QString("Tarnel"));
        QVERIFY(!d.m_bDirtyConfig);
        QVERIFY(d.isVisible());
        QCOMPARE(scheduleOf(record()), before);
    }

    void textsFromTheLanguageFile() {
        frmSchedule& d = open();
        QCOMPARE(d.windowTitle(), LangText("frmSchedule", "str_frmSchedule_Title"));
        QVERIFY(!d.windowTitle().isEmpty());
        QCOMPARE(d.chkWeek[4]->text(), LangText("frmSchedule", "str_chkWeek4"));
        QCOMPARE(d.OptScheduleMode[1]->text(), LangText("frmSchedule", "str_OptscheduleMode1"));
        QCOMPARE(d.cmdOK->text(), LangText("General", "str_cmdOK"));
        for (QWidget* w : d.findChildren<QWidget*>()) {
            QString caption;
            if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
            else continue;
            if (w->objectName().startsWith("qt_")) continue;
            QVERIFY2(!caption.isEmpty(), qPrintable(w->objectName()));
        }
    }
};

TARNEL_TEST_MAIN(TestFrmSchedule)
#include "tst_frmSchedule.moc"
