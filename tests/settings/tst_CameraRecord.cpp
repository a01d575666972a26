#include "platform/forms/Forms.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

class TestCameraRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>(false);
        InitCameraRecords();
        forms::SetNow(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 30)));
    }
    void cleanup() { m_home.reset(); }

    void namesInOrder() {
        QCOMPARE(CameraRecord[5].Name(0), QString("SysGetImagePort"));
        QCOMPARE(CameraRecord[5].Name(cs::CtrlIndex), QString("CtrlIndex"));
        QCOMPARE(CameraRecord[15].Name(64), QString("MailPWD"));
        QCOMPARE(CameraSettingIndex("Trigger2Interval"), 62);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, CameraRecord[0].Name(65));
    }

    void emptyGivesEveryDefault() {
        for (int i = 0; i < kNumSettings; ++i) PutNewSetting(3, i, QVariant());
        const auto& r = CameraRecord[3];
        QVERIFY(!r[cs::CtrlIndex].isValid());
        QCOMPARE(r[cs::SysGetImagePort], val::Int(8481));
        QCOMPARE(r[cs::SysGetImagePort].typeId(), int(QMetaType::Short));
        QCOMPARE(r[cs::SysStatus].typeId(), int(QMetaType::Int));
        QCOMPARE(r[cs::SysMACAddress].toString(), QString("0.0.0.0.0.0"));
        QCOMPARE(r[cs::AVIFilePath4].toString(), m_home->path());
        QCOMPARE(r[cs::NewLoginID].toString(), QString("Admin"));
        QCOMPARE(r[cs::AVIRecordingWeek].toInt(), 127);
        QCOMPARE(r[cs::MotionSensitivity].toInt(), 16);
        QCOMPARE(r[cs::PathOptions].toInt(), 1);
        QCOMPARE(r[cs::CaptureFlag], QVariant(false));
        // The stop is one minute after the start, across midnight on the next day.
        QCOMPARE(r[cs::AVIStartDateOfDateMode].toString(), QString("2026-03-01"));
        QCOMPARE(r[cs::AVIStartTimeOfDateMode].toString(), QString("23:59:30"));
        QCOMPARE(r[cs::AVIStopDateOfDateMode].toString(), QString("2026-03-02"));
        QCOMPARE(r[cs::AVIStopTimeOfDateMode].toString(), QString("00:00:30"));
        QCOMPARE(r[cs::AVIStopTimeOfWeekMode].toString(), QString("00:00:30"));
        QCOMPARE(r[cs::LastSendsec].toString(), QString("2026-03-01 23:59:30"));
    }

    void defaultRule_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("in");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("CtrlEnable 0") << int(cs::CtrlEnable) << val::Int(0) << val::Int(1);
        QTest::newRow("week 0") << int(cs::AVIRecordingWeek) << val::Lng(0) << val::Lng(127);
        QTest::newRow("size 0") << int(cs::AVIFileSize) << QVariant(0.0) << val::Lng(30);
        QTest::newRow("interval 0") << int(cs::Trigger1Interval) << val::Int(0) << val::Int(300);
        QTest::newRow("port 0") << int(cs::SysGetImagePort) << val::Lng(0) << val::Int(8481);
        QTest::newRow("False flag") << int(cs::AVIAutoStartFlag) << QVariant(false) << QVariant(false);
        QTest::newRow("False enable") << int(cs::CtrlEnable) << QVariant(false) << val::Int(1);
        QTest::newRow("text 0 kept") << int(cs::CtrlEnable) << QVariant("0") << QVariant("0");
        QTest::newRow("text 25 kept") << int(cs::AVIFileSize) << QVariant("25") << QVariant("25");
        QTest::newRow("blank kept") << int(cs::SysName) << QVariant(" ") << QVariant(" ");
        QTest::newRow("empty address") << int(cs::SysIPAddress) << QVariant("") << QVariant("192.168.0.20");
        QTest::newRow("empty version") << int(cs::DevHWVersion) << QVariant("") << QVariant(" ");
        QTest::newRow("value kept") << int(cs::AVIFileSize) << val::Lng(99) << val::Lng(99);
    }
    void defaultRule() {
        QFETCH(int, index);
        QFETCH(QVariant, in);
        QFETCH(QVariant, stored);
        PutNewSetting(0, index, in);
        QCOMPARE(CameraRecord[0][index], stored);
        QCOMPARE(CameraRecord[0][index].typeId(), stored.typeId());
    }

    void ctrlIndexHasNoDefault() {
        PutNewSetting(1, cs::CtrlIndex, val::Int(3));
        for (const QVariant& empty : {QVariant(), QVariant(0), QVariant(false), QVariant("")}) {
            PutNewSetting(1, cs::CtrlIndex, empty);
            QCOMPARE(CameraRecord[1][cs::CtrlIndex], val::Int(3));
        }
    }

    void outOfRange() {
        QVERIFY_THROWS_EXCEPTION(RuntimeError, PutNewSetting(16, 0, QVariant(1)));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, PutNewSetting(-1, 0, QVariant()));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, PutNewSetting(0, 65, QVariant(1)));
        PutNewSetting(0, 65, QVariant());  // an empty value out of range stores nothing quietly
    }
};

TARNEL_TEST_MAIN(TestCameraRecord)
#include "tst_CameraRecord.moc"
