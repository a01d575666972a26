// The camera list's rules without a window: the control a new camera gets, the records and
// run-time values moving down when a camera leaves, the enable command's transitions, the motion
// tool's mode and where a notification queued before a removal belongs.
#include "capture/CameraList.h"
#include "capture/ToolStates.h"
#include "platform/forms/Forms.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "support/TestSupport.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"
#include "capture/modWndProc.h"

#include <memory>

using cameralist::EnableOutcome;
using cameralist::Reach;

Q_DECLARE_METATYPE(Reach)

namespace {
// Cameras named "A", "B", ... using the given control slots.
void useControls(const QList<int>& controls) {
    InitCameraRecords();
    NumOfCamera = static_cast<int16_t>(controls.size());
    for (int i = 0; i < controls.size(); ++i) {
        CameraRecord[i][cs::SysName] = val::Str(QString(QChar('A' + i)));
        CameraRecord[i][cs::CtrlIndex] = val::Int(static_cast<int16_t>(controls[i]));
    }
}
}  // namespace

class TestCameraList : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>();
        ResetAllGlobals();
    }
    void cleanup() { m_home.reset(); }

    void findFreeControlSlot_data() {
        QTest::addColumn<QList<int>>("controls");
        QTest::addColumn<int>("free");
        QTest::newRow("no camera") << QList<int>{} << 0;
        QTest::newRow("0, 1, 3") << QList<int>{0, 1, 3} << 2;
        QTest::newRow("1, 2") << QList<int>{1, 2} << 0;
        QTest::newRow("in any order") << QList<int>{2, 0, 1} << 3;
        QList<int> all;
        for (int i = 15; i >= 0; --i) all << i;
        QTest::newRow("all taken") << all << 0;
    }
    void findFreeControlSlot() {
        QFETCH(QList<int>, controls);
        QFETCH(int, free);
        useControls(controls);
        // The slot after the list does not count, whatever its record still holds.
        if (NumOfCamera < kMaxCameras) CameraRecord[NumOfCamera][cs::CtrlIndex] = val::Int(static_cast<int16_t>(free));
        QCOMPARE(int(cameralist::FindFreeControlSlot()), free);
    }

    void aControlNumberOutsideTheArrayFails() {
        useControls({0, 16});
        QCOMPARE(testsupport::ErrorOf([] { cameralist::FindFreeControlSlot(); }), int(errSubscript));
        CameraRecord[1][cs::CtrlIndex] = val::Str("one");
        QVERIFY(testsupport::ErrorOf([] { cameralist::FindFreeControlSlot(); }) != 0);
    }

    // The later cameras move down with their run-time values; the last used slot keeps empty
    // strings and starts its run-time values afresh.
    void removingTheFirstOfThree() {
        useControls({0, 1, 2});
        const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5));
        LastMotionStart[1] = t;
        Trigger1Armed[1] = true;
        Trigger1CycleStart[1] = "cycle B";
        Trigger2Armed[2] = true;
        Trigger2CycleStart[2] = "cycle C";
        RecordingRestart[2] = true;
        RecordingWarnings[2] = 4;

        const auto moved = cameralist::RemoveCameraSlot(0);
        QCOMPARE(NumOfCamera, int16_t(2));
        QCOMPARE(moved.size(), size_t(2));
        QCOMPARE(moved[0].slot, 0);
        QCOMPARE(moved[0].ctrlIndex, 1);
        QCOMPARE(moved[1].slot, 1);
        QCOMPARE(moved[1].ctrlIndex, 2);
        QCOMPARE(val::CStr(CameraRecord[0][cs::SysName]), QString("B"));
        QCOMPARE(val::CStr(CameraRecord[1][cs::SysName]), QString("C"));
        for (int k = 0; k < kNumSettings; ++k) {
            QCOMPARE(CameraRecord[2][k], QVariant(QString()));
            QCOMPARE(CameraRecord[2].Name(k), CameraSettingNames()[k]);
        }
        QCOMPARE(LastMotionStart[0], t);
        QVERIFY(Trigger1Armed[0]);
        QCOMPARE(Trigger1CycleStart[0], QString("cycle B"));
        QVERIFY(Trigger2Armed[1] && !Trigger2Armed[0]);
        QCOMPARE(Trigger2CycleStart[1], QString("cycle C"));
        QVERIFY(RecordingRestart[1] && !RecordingRestart[0]);
        QCOMPARE(RecordingWarnings[1], 4);
        QVERIFY(!Trigger2Armed[2] && !RecordingRestart[2] && RecordingWarnings[2] == 0);
        QVERIFY(Trigger2CycleStart[2].isEmpty());
        QVERIFY(!LastMotionStart[2].isValid());  // no motion recording yet: the next motion starts one
    }

    void removingTheLastCameraOnlyShortensTheList() {
        useControls({0, 1});
        RecordingRestart[1] = true;
        QVERIFY(cameralist::RemoveCameraSlot(1).empty());
        QCOMPARE(NumOfCamera, int16_t(1));
        QCOMPARE(val::CStr(CameraRecord[1][cs::SysName]), QString("B"));
        QVERIFY(!RecordingRestart[1]);
        QCOMPARE(testsupport::ErrorOf([] { cameralist::RemoveCameraSlot(1); }), int(errSubscript));
        QCOMPARE(NumOfCamera, int16_t(1));
    }

    void enableTransition_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<Reach>("reach");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<int>("after");  // -1: left alone
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<QString>("status");  // "" the data state
        QTest::newRow("disable enabled") << 1 << false << Reach::Silent << false << 0 << 0 << false
                                         << "str_CamStatus_Disable";
        QTest::newRow("disable disabled") << 0 << false << Reach::Silent << false << 0 << 0 << false
                                          << "str_CamStatus_Disable";
        QTest::newRow("enable enabled") << 1 << true << Reach::Silent << false << 1 << 1 << true << "";
        QTest::newRow("enable, answers") << 0 << true << Reach::Answers << true << 1 << 1 << true << "";
        QTest::newRow("enable, log-in accepted") << 0 << true << Reach::LoginAccepted << true << 1 << 1 << true << "";
        QTest::newRow("enable, log-in refused") << 0 << true << Reach::LoginRefused << true << 2 << 2 << false
                                                << "str_CamStatus_Broken";
        QTest::newRow("enable, no answer") << 0 << true << Reach::Silent << true << 2 << 2 << false
                                           << "str_CamStatus_Broken";
        QTest::newRow("broken, enable") << 2 << true << Reach::Answers << true << -1 << 0 << false << "";
        QTest::newRow("broken, disable") << 2 << false << Reach::Answers << false << -1 << 0 << false << "";
    }
    void enableTransition() {
        QFETCH(int, before);
        QFETCH(bool, enable);
        QFETCH(Reach, reach);
        QFETCH(bool, asks);
        QFETCH(int, after);
        QFETCH(int, icon);
        QFETCH(bool, connect);
        QFETCH(QString, status);
        QCOMPARE(cameralist::EnableNeedsReach(before, enable), asks);
        const std::optional<EnableOutcome> o = cameralist::EnableTransition(before, enable, reach);
        QCOMPARE(o.has_value(), after >= 0);
        if (!o) return;
        QCOMPARE(int(o->ctrlEnable), after);
        QCOMPARE(o->icon, icon);
        QCOMPARE(o->connect, connect);
        QCOMPARE(QString(o->statusKey ? o->statusKey : ""), status);
    }

    void motionToolMode_data() {
        QTest::addColumn<int>("actionMode");
        QTest::addColumn<int>("use");
        QTest::addColumn<int>("detectMode");
        QTest::addColumn<int>("mode");
        QTest::newRow("records on motion, detection on") << 2 << 1 << 7 << 7;
        QTest::newRow("records on motion, detection off") << 2 << 0 << 7 << 4;
        QTest::newRow("records on motion, detection off, no bit 4") << 2 << 0 << 3 << 0;
        QTest::newRow("records by hand") << 0 << 1 << 7 << 0;
        QTest::newRow("records by schedule") << 1 << 1 << 7 << 0;
    }
    void motionToolMode() {
        QFETCH(int, actionMode);
        QFETCH(int, use);
        QFETCH(int, detectMode);
        QFETCH(int, mode);
        QCOMPARE(cameralist::MotionToolMode(actionMode, use, detectMode), mode);
    }

    void slotAfterRemoval() {
        QCOMPARE(notify::SlotAfterRemoval(0, 0), -1);
        QCOMPARE(notify::SlotAfterRemoval(3, 1), 2);
        QCOMPARE(notify::SlotAfterRemoval(0, 1), 0);
        QCOMPARE(notify::SlotAfterRemoval(15, 15), -1);
    }

    void clockText() {
        QCOMPARE(cameralist::DeviceClockText(5, 4, 3, 2, 1, 2026), QString("2026-1-2  3:4:5"));
        QCOMPARE(cameralist::DeviceClockText(59, 10, 23, 31, 12, 1999), QString("1999-12-31  23:10:59"));
    }
};

TARNEL_TEST_MAIN(TestCameraList)
#include "tst_CameraList.moc"
