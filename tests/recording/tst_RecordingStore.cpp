// Storing the Recording tab into a camera's record, without a window: the motion bits and the
// live motion reaction, the list positions, the stored types, steps that fail on their own, and
// a second store that changes nothing.
#include "recording/RecordingStore.h"
#include "settings/CameraRecord.h"
#include "support/TestSupport.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QDateTime>

namespace {

// A record with every setting at its default and a control that logs what it is given.
struct StoreFixture {
    CameraRecordData rec;
    QStringList given;
    RecordingControl control;
    QString refuse;  // the setter named here raises

    StoreFixture() {
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < kNumSettings; ++i) {
            rec.settings[static_cast<size_t>(i)].name = CameraSettingNames()[static_cast<size_t>(i)];
            rec.settings[static_cast<size_t>(i)].value = CameraSettingDefault(i, now);
        }
        auto setter = [this](const char* name) {
            return [this, name](int32_t v) {
                if (refuse == name) RaiseError(errInvalidCall, "refused");
                given << QString("%1=%2").arg(name).arg(v);
            };
        };
        control = {setter("DisplayDateMode"), setter("RecordKBytes"), setter("MotionMode")};
    }
    RecordingListsShown store(const RecordingTabValues& tab) { return SaveRecordingSettings(rec, tab, control); }
    int32_t lng(const QVariant& v) const { return val::CLng(v); }
};

RecordingTabValues TabOf(int action, bool dynamic) {
    RecordingTabValues t;
    t.limitTime = "20";
    t.limitFileSize = "30";
    t.action = action;
    t.displayDate = 1;
    t.bandwidth = 2;
    t.dynamic = dynamic;
    t.pathSele = 5;
    t.workingPath = 3;
    t.paths = {"/rec/a", "", "/rec/c", "/rec/d"};
    return t;
}

}  // namespace

class TestRecordingStore : public QObject {
    Q_OBJECT

private slots:
    // The store owns bits 2 and 4 of MotionDetectMode; the live control's motion reaction
    // follows the action, the motion detection switch and the bits.
    void motionBits_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("useMotionDetect");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("dynamic");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("live");
        QTest::addColumn<int>("actionStored");
        QTest::newRow("motion, detection on, beep, mail, dynamic") << 2 << 1 << (1 | 8) << true << 15 << 15 << 2;
        QTest::newRow("motion, detection off, dynamic") << 2 << 0 << (1 | 8) << true << 15 << 4 << 2;
        QTest::newRow("motion, detection off, full time") << 2 << 0 << 15 << false << 11 << 0 << 2;
        QTest::newRow("motion, detection 2 counts as off") << 2 << 2 << 9 << true << 15 << 4 << 2;
        QTest::newRow("manual keeps beep and mail") << 0 << 1 << 15 << true << 13 << 0 << 0;
        QTest::newRow("manual, full time") << 0 << 1 << 15 << false << 9 << 0 << 0;
        QTest::newRow("schedule") << 1 << 1 << 2 << true << 4 << 0 << 1;
        // No action option chosen: the stored action stays (here: schedule), bit 2 goes.
        QTest::newRow("no action chosen") << -1 << 1 << 3 << false << 1 << 0 << 1;
    }
    void motionBits() {
        QFETCH(int, action);
        QFETCH(int, useMotionDetect);
        QFETCH(int, before);
        QFETCH(bool, dynamic);
        QFETCH(int, stored);
        QFETCH(int, live);
        QFETCH(int, actionStored);
        StoreFixture f;
        f.rec.RecordingActionMode() = val::Lng(1);
        f.rec.UseMotionDetect() = val::Lng(useMotionDetect);
        f.rec.MotionDetectMode() = val::Lng(before);
        f.store(TabOf(action, dynamic));
        QCOMPARE(f.lng(f.rec.MotionDetectMode()), stored);
        QCOMPARE(f.lng(f.rec.RecordingActionMode()), actionStored);
        QCOMPARE(f.lng(f.rec.RecordingOptions()), dynamic ? 1 : 0);
        QCOMPARE(f.given.last(), QString("MotionMode=%1").arg(live));
    }

    // A list without a usable selection stores 0 and shows its first entry.
    void listPositions_data() {
        QTest::addColumn<int>("displayDate");
        QTest::addColumn<int>("bandwidth");
        QTest::addColumn<int>("dateStored");
        QTest::addColumn<int>("kbytes");
        QTest::addColumn<int>("dateShown");
        QTest::addColumn<int>("bandwidthShown");
        QTest::newRow("no selection") << -1 << -1 << 0 << 0 << 0 << 0;
        QTest::newRow("Normal") << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("opaque, 50") << 1 << 1 << 1 << 50 << 1 << 1;
        QTest::newRow("transparent, 1600") << 2 << 6 << 2 << 1600 << 2 << 6;
        QTest::newRow("past the list") << 2 << 7 << 2 << 0 << 2 << 0;
    }
    void listPositions() {
        QFETCH(int, displayDate);
        QFETCH(int, bandwidth);
        QFETCH(int, dateStored);
        QFETCH(int, kbytes);
        QFETCH(int, dateShown);
        QFETCH(int, bandwidthShown);
        StoreFixture f;
        f.rec.AVIRecordingKBytes() = val::Lng(400);
        RecordingTabValues tab = TabOf(0, false);
        tab.displayDate = displayDate;
        tab.bandwidth = bandwidth;
        const RecordingListsShown shown = f.store(tab);
        QCOMPARE(f.lng(f.rec.DisplayDateMode()), dateStored);
        QCOMPARE(f.lng(f.rec.AVIRecordingKBytes()), kbytes);
        QCOMPARE(shown.displayDate, dateShown);
        QCOMPARE(shown.bandwidth, bandwidthShown);
        QCOMPARE(f.given, QStringList({QString("DisplayDateMode=%1").arg(dateStored),
                                       QString("RecordKBytes=%1").arg(kbytes), "MotionMode=0"}));
    }

    // Every value with the type the profile keeps; limits rounded half to even; paths as typed,
    // an empty one too.
    void valuesAndTypes() {
        StoreFixture f;
        RecordingTabValues tab = TabOf(2, true);
        tab.limitTime = "12.5";
        tab.limitFileSize = " 45 ";
        tab.byTime = true;
        f.store(tab);
        const auto check = [](const QVariant& v, QMetaType::Type type, const QVariant& value) {
            QCOMPARE(v.typeId(), int(type));
            QCOMPARE(v, value);
        };
        check(f.rec.AVIFileTime(), QMetaType::Int, 12);
        check(f.rec.AVIFileSize(), QMetaType::Int, 45);
        check(f.rec.RecordingActionMode(), QMetaType::Short, val::Int(2));
        check(f.rec.DisplayDateMode(), QMetaType::Short, val::Int(1));
        check(f.rec.AVIFileMode(), QMetaType::Int, 1);
        check(f.rec.AVIRecordingKBytes(), QMetaType::Short, val::Int(100));
        check(f.rec.RecordingOptions(), QMetaType::Int, 1);
        check(f.rec.PathOptions(), QMetaType::Short, val::Int(5));
        check(f.rec.DriverIndex(), QMetaType::Short, val::Int(3));
        QCOMPARE(f.rec.RecordingPath(1), QString("/rec/a"));
        QCOMPARE(f.rec.RecordingPath(2), QString());
        QCOMPARE(f.rec.RecordingPath(3), QString("/rec/c"));
        QCOMPARE(f.rec.RecordingPath(4), QString("/rec/d"));
        // A 0 or an empty value is stored as it is, not replaced by the setting's default.
        tab.pathSele = 0;
        tab.paths = {"", "", "", ""};
        f.store(tab);
        QCOMPARE(f.rec.PathOptions(), val::Int(0));
        QCOMPARE(f.rec.RecordingPath(1), QString());
    }

    // A step that fails leaves its own setting and no other.
    void failingStepsStandAlone_data() {
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<QString>("limitTime");
        QTest::newRow("control refuses the date display") << "DisplayDateMode" << "20";
        QTest::newRow("control refuses the bandwidth") << "RecordKBytes" << "20";
        QTest::newRow("control refuses the motion mode") << "MotionMode" << "20";
        QTest::newRow("time limit no number") << "" << "abc";
    }
    void failingStepsStandAlone() {
        QFETCH(QString, refuse);
        QFETCH(QString, limitTime);
        StoreFixture f;
        f.refuse = refuse;
        f.rec.AVIFileTime() = val::Lng(25);
        RecordingTabValues tab = TabOf(2, true);
        tab.limitTime = limitTime;
        tab.byTime = true;
        f.store(tab);
        QCOMPARE(f.lng(f.rec.AVIFileTime()), limitTime == "abc" ? 25 : 20);
        QCOMPARE(f.lng(f.rec.AVIFileSize()), 30);
        QCOMPARE(f.lng(f.rec.DisplayDateMode()), 1);
        QCOMPARE(f.lng(f.rec.AVIFileMode()), 1);
        QCOMPARE(f.lng(f.rec.AVIRecordingKBytes()), 100);
        QCOMPARE(f.lng(f.rec.RecordingOptions()), 1);
        QCOMPARE(f.lng(f.rec.MotionDetectMode()), 6);
        QCOMPARE(f.lng(f.rec.PathOptions()), 5);
        QCOMPARE(f.lng(f.rec.DriverIndex()), 3);
        QCOMPARE(f.rec.RecordingPath(4), QString("/rec/d"));
        QCOMPARE(f.given.size(), refuse.isEmpty() ? 3 : 2);
    }

    // Storing the same tab again leaves the record and the control as the first store did.
    void storingTwiceEqualsOnce() {
        StoreFixture f;
        f.rec.UseMotionDetect() = val::Lng(1);
        f.rec.MotionDetectMode() = val::Lng(9);
        const RecordingTabValues tab = TabOf(2, true);
        f.store(tab);
        const CameraRecordData once = f.rec;
        const QStringList givenOnce = f.given;
        f.given.clear();
        f.store(tab);
        for (int i = 0; i < kNumSettings; ++i) QCOMPARE(f.rec[i], once[i]);
        QCOMPARE(f.given, givenOnce);
    }
};

TARNEL_TEST_MAIN(TestRecordingStore)
#include "tst_RecordingStore.moc"
