// The recording settings' value rules without a window: the limit boxes and their arrows, the
// schedule's weekday bits, the motion dialog's boxes, minutes and seconds, and its mode bits.
#include "capture/RecordingSchedule.h"
#include "recording/RecordingRules.h"
#include "support/TestSupport.h"

#include <QDate>

using namespace recrules;

class TestRecordingRules : public QObject {
    Q_OBJECT

private slots:
    void arrowStep_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");
        QTest::newRow("time up") << "time"
                                 << "25" << 1 << 26;
        QTest::newRow("time down") << "time"
                                   << "25" << -1 << 24;
        QTest::newRow("time up at the top") << "time"
                                            << "30" << 1 << 30;
        QTest::newRow("time down at the bottom") << "time"
                                                 << "10" << -1 << 10;
        QTest::newRow("time up out of range") << "time"
                                              << "45" << 1 << 20;
        QTest::newRow("time down out of range") << "time"
                                                << "45" << -1 << 20;
        QTest::newRow("time below the range") << "time"
                                              << "9" << 1 << 20;
        QTest::newRow("time empty") << "time"
                                    << "" << 1 << 20;
        QTest::newRow("time letters") << "time"
                                      << "ab" << -1 << 20;
        QTest::newRow("time a fraction rounds half to even") << "time"
                                                             << "24.5" << 1 << 25;
        QTest::newRow("time blanks around") << "time"
                                            << " 12 " << -1 << 11;
        QTest::newRow("size up") << "size"
                                 << "49" << 1 << 50;
        QTest::newRow("size up at the top") << "size"
                                            << "50" << 1 << 50;
        QTest::newRow("size out of range") << "size"
                                           << "55" << 1 << 30;
        QTest::newRow("size out of range down") << "size"
                                                << "55" << -1 << 30;
        QTest::newRow("size empty") << "size"
                                    << "" << -1 << 30;
        QTest::newRow("size huge") << "size"
                                   << "1e30" << 1 << 30;
    }
    void arrowStep() {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        QFETCH(int, direction);
        QFETCH(int, expected);
        QCOMPARE(StepLimit(shown, direction, box == "time" ? kTimeLimit : kFileSizeLimit), expected);
    }

    void lastTwoCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a third character") << "205"
                                           << "05";
        QTest::newRow("two") << "20"
                             << "20";
        QTest::newRow("one") << "2"
                             << "2";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("pasted") << "12345"
                                << "45";
    }
    void lastTwoCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(LastTwoCharacters(text), kept);
    }

    // The days as the dialog's boxes show them, and the week they store.
    void weekBits_data() {
        QTest::addColumn<int>("week");
        QTest::addColumn<QString>("days");  // Sunday first, "x" chosen
        QTest::newRow("every day") << 127 << "xxxxxxx";
        QTest::newRow("Sunday and Saturday") << 65 << "x.....x";
        QTest::newRow("Thursday") << 16 << "....x..";
        QTest::newRow("Monday, Wednesday, Friday") << 42 << ".x.x.x.";
        QTest::newRow("no day") << 0 << ".......";
    }
    void weekBits() {
        QFETCH(int, week);
        QFETCH(QString, days);
        WeekDays expected{};
        for (int i = 0; i < kDaysOfWeek; ++i) expected[i] = days[i] == 'x';
        QCOMPARE(DaysOf(week), expected);
        QCOMPARE(WeekOf(expected), week);
    }

    // The bit of each day is the one the recording supervisor tests on that weekday.
    void dayBitsFollowTheSupervisor() {
        const QDate monday(2024, 5, 6);
        for (int n = 0; n < 7; ++n) {
            const QDate day = monday.addDays(n);
            QCOMPARE(DayBit(day.dayOfWeek() % 7), recsched::WeekdayBit(day));
        }
    }

    void motionBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("verdict");
        const int pass = int(BoxCheck::Passes), none = int(BoxCheck::NoNumber), above = int(BoxCheck::AboveLimit);
        QTest::newRow("at the limit") << "60" << 60 << pass;
        QTest::newRow("above") << "61" << 60 << above;
        QTest::newRow("a fraction that rounds to the limit") << "60.4" << 60 << pass;
        QTest::newRow("a half rounds to even: 60") << "60.5" << 60 << pass;
        QTest::newRow("a half rounds to even: 62") << "61.5" << 60 << above;
        QTest::newRow("on-time above") << "301" << 300 << above;
        QTest::newRow("zero") << "0" << 60 << pass;
        QTest::newRow("negative") << "-5" << 60 << pass;
        QTest::newRow("beyond 16 bits") << "40000" << 300 << above;
        QTest::newRow("beyond 16 bits below") << "-40000" << 300 << above;
        QTest::newRow("empty") << "" << 60 << none;
        QTest::newRow("letters") << "abc" << 60 << none;
        QTest::newRow("a lone sign") << "-" << 60 << none;
        QTest::newRow("a lone point") << "." << 60 << none;
    }
    void motionBox() {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(int, verdict);
        QCOMPARE(int(CheckMotionBox(text, limit)), verdict);
    }

    // An interval shown in minutes comes back as the seconds it was; a time below a second is
    // stored as the box's fallback.
    void triggerSeconds_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("5 minutes") << QVariant(300) << "5";
        QTest::newRow("a minute and a half") << QVariant(90) << "1.5";
        QTest::newRow("a third of a minute left over") << QVariant(100) << "1.66666666666667";
        QTest::newRow("an hour") << QVariant(3600) << "60";
        QTest::newRow("as text") << QVariant("120") << "2";
    }
    void triggerSeconds() {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(MinutesText(stored), shown);
        QCOMPARE(StoredSeconds(shown, 60, kIntervalFallback), std::optional<int32_t>(stored.toInt()));
    }

    void storedSeconds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("expected");  // -1: the setting is left as it is
        QTest::newRow("on-time") << "7" << 1 << 7;
        QTest::newRow("on-time rounds half to even") << "2.5" << 1 << 2;
        QTest::newRow("on-time 0 runs a second") << "0" << 1 << 1;
        QTest::newRow("on-time below half a second") << "0.4" << 1 << 1;
        QTest::newRow("negative on-time") << "-5" << 1 << 1;
        QTest::newRow("interval 0 is 5 minutes") << "0" << 60 << 300;
        QTest::newRow("interval below a second") << "0.005" << 60 << 300;
        QTest::newRow("interval a hundredth") << "0.01" << 60 << 1;
        QTest::newRow("no number") << "abc" << 60 << -1;
        QTest::newRow("empty") << "" << 1 << -1;
        QTest::newRow("beyond 32 bits") << "40000000" << 60 << -1;
        QTest::newRow("infinite") << "1e400" << 1 << -1;
    }
    void storedSeconds() {
        QFETCH(QString, text);
        QFETCH(int, unit);
        QFETCH(int, expected);
        const std::optional<int32_t> s = StoredSeconds(text, unit, unit == 1 ? kOnTimeFallback : kIntervalFallback);
        QCOMPARE(s.has_value(), expected >= 0);
        if (s) QCOMPARE(*s, expected);
    }

    void minutesOfNoNumberRaise() {
        QCOMPARE(testsupport::ErrorOf([] { MinutesText(QVariant("x")); }), 13);
    }

    // The dialog owns the alarm beep (1) and the e-mail (8); recording on motion (2) and dynamic
    // recording (4) are the Recording tab's and stay.
    void motionMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("mail");
        QTest::addColumn<int>("expected");
        QTest::newRow("6, both clear") << 6 << false << false << 6;
        QTest::newRow("6, alarm") << 6 << true << false << 7;
        QTest::newRow("6, mail") << 6 << false << true << 14;
        QTest::newRow("15, both clear") << 15 << false << false << 6;
        QTest::newRow("0, both") << 0 << true << true << 9;
    }
    void motionMode() {
        QFETCH(int, mode);
        QFETCH(bool, alarm);
        QFETCH(bool, mail);
        QFETCH(int, expected);
        QCOMPARE(int(MotionModeWith(int16_t(mode), alarm, mail)), expected);
    }

    void sensitivityPosition_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("position");
        QTest::newRow("default") << QVariant(16) << 16;
        QTest::newRow("the ends") << QVariant(30) << 30;
        QTest::newRow("above the range") << QVariant(45) << 30;
        QTest::newRow("below the range") << QVariant(0) << 1;
        QTest::newRow("as text") << QVariant("12") << 12;
    }
    void sensitivityPosition() {
        QFETCH(QVariant, stored);
        QFETCH(int, position);
        QCOMPARE(SensitivityPosition(stored), position);
    }
};

TARNEL_TEST_MAIN(TestRecordingRules)
#include "tst_RecordingRules.moc"
