// The time rules of unattended recording on their own: schedule windows by week and by date,
// file limits by size and time, the motion run-out and the trigger-output cycle.
#include "support/TestSupport.h"
#include "capture/RecordingSchedule.h"

#include <QTest>

using namespace recsched;

namespace {
// 2026-03-02 is a Monday.
QDateTime at(const QString& text) { return QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss"); }
constexpr int32_t kMonday = 2;
}  // namespace

class TestRecordingSchedule : public QObject {
    Q_OBJECT

private slots:
    void weekdayBits() {
        QCOMPARE(WeekdayBit(QDate(2026, 3, 1)), 1);   // Sunday
        QCOMPARE(WeekdayBit(QDate(2026, 3, 2)), 2);   // Monday
        QCOMPARE(WeekdayBit(QDate(2026, 3, 5)), 16);  // Thursday
        QCOMPARE(WeekdayBit(QDate(2026, 3, 7)), 64);  // Saturday
    }

    // One table of times for both kinds of schedule: is the start window open (a start is due
    // when the camera is idle), and is the recording window open (a schedule recording goes on;
    // outside it, it ends)?
    void schedules_data() {
        QTest::addColumn<bool>("byWeek");
        QTest::addColumn<QString>("start");  // week: HH:mm:ss; date: yyyy-MM-dd HH:mm:ss
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("startDue");
        QTest::addColumn<bool>("inWindow");

        const auto week = [](const char* name, const char* start, const char* stop, int days, const char* now, bool due,
                             bool in) { QTest::newRow(name) << true << start << stop << days << now << due << in; };
        week("mon 08-17, before", "08:00:00", "17:00:00", kMonday, "2026-03-02 07:59:59", false, false);
        week("mon 08-17, start", "08:00:00", "17:00:00", kMonday, "2026-03-02 08:00:00", true, true);
        week("mon 08-17, last start second", "08:00:00", "17:00:00", kMonday, "2026-03-02 08:04:59", true, true);
        week("mon 08-17, start window over", "08:00:00", "17:00:00", kMonday, "2026-03-02 08:05:00", false, true);
        week("mon 08-17, stop second", "08:00:00", "17:00:00", kMonday, "2026-03-02 17:00:00", false, true);
        week("mon 08-17, after stop", "08:00:00", "17:00:00", kMonday, "2026-03-02 17:00:01", false, false);
        week("mon 08-17, thursday", "08:00:00", "17:00:00", kMonday, "2026-03-05 08:00:00", false, false);
        // The stop missed (a suspend): the next scheduled-less day ends the recording too.
        week("mon 08-17, tuesday", "08:00:00", "17:00:00", kMonday, "2026-03-03 10:00:00", false, false);
        week("mon 22-06, start", "22:00:00", "06:00:00", kMonday, "2026-03-02 22:00:00", true, true);
        week("mon 22-06, monday before start", "22:00:00", "06:00:00", kMonday, "2026-03-02 21:59:59", false, false);
        week("mon 22-06, midnight", "22:00:00", "06:00:00", kMonday, "2026-03-03 00:00:00", false, true);
        week("mon 22-06, tuesday stop second", "22:00:00", "06:00:00", kMonday, "2026-03-03 06:00:00", false, true);
        week("mon 22-06, tuesday after stop", "22:00:00", "06:00:00", kMonday, "2026-03-03 06:00:01", false, false);
        week("mon 22-06, tuesday evening", "22:00:00", "06:00:00", kMonday, "2026-03-03 21:59:59", false, false);
        week("mon 22-06, tuesday night", "22:00:00", "06:00:00", kMonday, "2026-03-03 22:30:00", false, false);
        week("mon 22-06, early monday", "22:00:00", "06:00:00", kMonday, "2026-03-02 03:00:00", false, false);
        week("mon 23:58, start window past midnight", "23:58:00", "06:00:00", kMonday, "2026-03-03 00:02:59", true,
             true);
        week("mon 23:58, start window over", "23:58:00", "06:00:00", kMonday, "2026-03-03 00:03:00", false, true);
        week("every day 08-17", "08:00:00", "17:00:00", 127, "2026-03-07 08:03:00", true, true);
        week("no day", "08:00:00", "17:00:00", 0, "2026-03-02 08:00:00", false, false);
        // Start equal to stop: an empty window, not one across midnight that never ends.
        week("start = stop, at start", "08:00:00", "08:00:00", kMonday, "2026-03-02 08:00:00", false, false);
        week("start = stop, later", "08:00:00", "08:00:00", kMonday, "2026-03-03 12:00:00", false, false);
        week("start unreadable", "", "17:00:00", kMonday, "2026-03-02 08:00:00", false, false);
        week("hours and minutes only", "8:00", "17:00", kMonday, "2026-03-02 08:00:30", true, true);

        const auto date = [](const char* name, const char* start, const char* stop, const char* now, bool due,
                             bool in) { QTest::newRow(name) << false << start << stop << 0 << now << due << in; };
        const char* d1 = "2026-03-02 08:00:00";
        const char* d2 = "2026-03-03 17:00:00";
        date("date, day before", d1, d2, "2026-03-01 08:00:00", false, false);
        date("date, start", d1, d2, "2026-03-02 08:00:00", true, true);
        date("date, last start second", d1, d2, "2026-03-02 08:04:59", true, true);
        date("date, start window over", d1, d2, "2026-03-02 08:05:00", false, true);
        date("date, next day before stop", d1, d2, "2026-03-03 16:59:59", false, true);
        date("date, stop", d1, d2, "2026-03-03 17:00:00", false, false);
        // The stop moment missed: it still ends, on any later day.
        date("date, days after the stop", d1, d2, "2026-03-05 10:00:00", false, false);
        date("date, early on a later day", d1, d2, "2026-03-04 00:00:01", false, false);
        date("date, start window past midnight", "2026-03-02 23:59:00", d2, "2026-03-03 00:01:00", true, true);
        date("date, stop before start", d2, d1, "2026-03-03 17:00:00", false, false);
        date("date, stop = start", d1, d1, "2026-03-02 08:00:00", false, false);
    }
    void schedules() {
        QFETCH(bool, byWeek);
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(int, days);
        QFETCH(QString, now);
        QFETCH(bool, startDue);
        QFETCH(bool, inWindow);
        const QDateTime t = at(now);
        QVERIFY(t.isValid());
        if (byWeek) {
            const WeekSchedule s = ReadWeekSchedule(start, stop, days);
            QCOMPARE(StartWindowOpen(s, t), startDue);
            QCOMPARE(InWindow(s, t), inWindow);
            // Part of a second does not move a boundary.
            QCOMPARE(InWindow(s, t.addMSecs(700)), inWindow);
        } else {
            const DateSchedule s = ReadDateSchedule(start.left(10), start.mid(11), stop.left(10), stop.mid(11));
            QCOMPARE(StartWindowOpen(s, t), startDue);
            QCOMPARE(InWindow(s, t), inWindow);
            QCOMPARE(InWindow(s, t.addMSecs(700)), inWindow);
        }
    }

    // A file's time limit counts the seconds since it was opened, however many hour boundaries
    // lie between; a time that cannot be read or lies ahead (the clock was put back) ends the file.
    void timeLimit_data() {
        QTest::addColumn<QString>("openedAt");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("reached");
        QTest::newRow("20 min, 1 s short") << "2026-03-02 10:00:00" << 20 << "2026-03-02 10:19:59" << false;
        QTest::newRow("20 min, reached") << "2026-03-02 10:00:00" << 20 << "2026-03-02 10:20:00" << true;
        QTest::newRow("across an hour") << "2026-03-02 10:50:00" << 20 << "2026-03-02 11:10:00" << true;
        QTest::newRow("3 hours, 1 s short") << "2026-03-02 10:00:00" << 180 << "2026-03-02 12:59:59" << false;
        QTest::newRow("3 hours, reached") << "2026-03-02 10:00:00" << 180 << "2026-03-02 13:00:00" << true;
        QTest::newRow("opened a day ago") << "2026-03-01 10:00:00" << 20 << "2026-03-02 10:00:00" << true;
        QTest::newRow("opened ahead of now") << "2026-03-02 11:00:00" << 20 << "2026-03-02 10:00:00" << true;
        QTest::newRow("unreadable") << "soon" << 20 << "2026-03-02 10:00:00" << true;
        QTest::newRow("no limit") << "2026-03-01 10:00:00" << 0 << "2026-03-02 10:00:00" << false;
        QTest::newRow("negative limit") << "2026-03-01 10:00:00" << -5 << "2026-03-02 10:00:00" << false;
    }
    void timeLimit() {
        QFETCH(QString, openedAt);
        QFETCH(int, minutes);
        QFETCH(QString, now);
        QFETCH(bool, reached);
        QCOMPARE(TimeLimitReached(openedAt, minutes, at(now)), reached);
    }

    void sizeLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("dynamic");
        QTest::addColumn<bool>("reached");
        QTest::newRow("30 MB, 1 byte short") << qint64(31457279) << 30 << false << false;
        QTest::newRow("30 MB") << qint64(31457280) << 30 << false << true;
        QTest::newRow("30 dynamic units, 1 byte short") << qint64(23777279) << 30 << true << false;
        QTest::newRow("30 dynamic units") << qint64(23777280) << 30 << true << true;
        QTest::newRow("no limit") << qint64(1) << 0 << false << false;
    }
    void sizeLimit() {
        QFETCH(qint64, size);
        QFETCH(int, units);
        QFETCH(bool, dynamic);
        QFETCH(bool, reached);
        QCOMPARE(SizeLimitReached(size, units, dynamic), reached);
    }

    void motionRunOut_data() {
        QTest::addColumn<QString>("lastMotion");
        QTest::addColumn<bool>("runOut");
        QTest::newRow("30 s") << "2026-03-02 09:59:30" << false;
        QTest::newRow("31 s") << "2026-03-02 09:59:29" << true;
        QTest::newRow("just now") << "2026-03-02 10:00:00" << false;
        QTest::newRow("ahead of now") << "2026-03-02 11:00:00" << true;
        QTest::newRow("unreadable") << "" << true;
    }
    void motionRunOut() {
        QFETCH(QString, lastMotion);
        QFETCH(bool, runOut);
        QCOMPARE(MotionRunOut(lastMotion, at("2026-03-02 10:00:00").addMSecs(900)), runOut);
    }

    void triggerCycle() {
        QCOMPARE(TriggerPhase(0, 1, 300), CyclePhase::On);
        QCOMPARE(TriggerPhase(1, 1, 300), CyclePhase::Off);
        QCOMPARE(TriggerPhase(299, 1, 300), CyclePhase::Off);
        QCOMPARE(TriggerPhase(300, 1, 300), CyclePhase::Over);
        QCOMPARE(TriggerPhase(std::nullopt, 1, 300), CyclePhase::Over);
        QCOMPARE(TriggerPhase(9, 10, 300), CyclePhase::On);
        QVERIFY(!OnTimeOver(1, 1));
        QVERIFY(OnTimeOver(2, 1));
        QVERIFY(OnTimeOver(std::nullopt, 1));
        QCOMPARE(SecondsSince("2026-03-02 09:59:00", at("2026-03-02 10:00:00").addMSecs(999)), 60);
        QCOMPARE(SecondsSince("2026-03-02 10:00:01", at("2026-03-02 10:00:00")), std::nullopt);
    }
};

TARNEL_TEST_MAIN(TestRecordingSchedule)
#include "tst_RecordingSchedule.moc"
