// Comparing records by the operator's settings, and the copy that dialogs edit apart from a
// camera's record until their opener commits it.
#include "platform/forms/Forms.h"
#include "settings/RecordEdits.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "util/modValue.h"

class TestRecordEdits : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

    CameraRecordData defaults() {
        for (int i = 0; i < kNumSettings; ++i) PutNewSetting(0, i, QVariant());
        return CameraRecord[0];
    }

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>(false);
        InitCameraRecords();
    }
    void cleanup() { m_home.reset(); }

    // One value in two forms is no change; a new value of an operator's setting is, a new
    // run-time value is not.
    void operatorSettingsDiffer_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("differ");
        QTest::newRow("time limit as text") << int(cs::AVIFileTime) << QVariant(QString("20")) << false;
        QTest::newRow("time limit of another width") << int(cs::AVIFileTime) << val::Int(20) << false;
        QTest::newRow("new time limit") << int(cs::AVIFileTime) << val::Lng(25) << true;
        QTest::newRow("name") << int(cs::SysName) << val::Str("Porch") << true;
        QTest::newRow("log-in password") << int(cs::LoginPassword) << val::Str("n3w") << true;
        QTest::newRow("weekdays") << int(cs::AVIRecordingWeek) << val::Lng(0) << true;
        QTest::newRow("trigger output") << int(cs::Trigger1Enable) << val::Int(1) << true;
        QTest::newRow("last motion") << int(cs::LastMotionTime) << val::Str("2026-01-01 00:00:00") << false;
        QTest::newRow("clock") << int(cs::SysRealTimeData) << val::Str("12:00") << false;
    }
    void operatorSettingsDiffer() {
        QFETCH(int, setting);
        QFETCH(QVariant, value);
        QFETCH(bool, differ);
        const CameraRecordData before = defaults();
        CameraRecordData after = before;
        after[setting] = value;
        QCOMPARE(OperatorSettingsDiffer(before, after), differ);
    }

    // Commit puts into the record only what the copy changed: a value the record took meanwhile
    // from elsewhere stays. Drop leaves the record alone; the next Edit starts from the record.
    void draftCommitsOnlyItsChanges() {
        CameraRecordData record = defaults();
        RecordDraft draft;
        QVERIFY(!draft.Active());
        CameraRecordData& copy = draft.Edit(record);
        copy.AVIRecordingWeek() = val::Lng(42);
        copy.MailServer() = val::Str("127.0.0.1");
        QCOMPARE(&draft.Edit(record), &copy);
        record.LastMotionTime() = val::Str("2026-01-01 00:00:00");
        QCOMPARE(val::CLng(record.AVIRecordingWeek()), 127);

        QCOMPARE(draft.Commit(record), (QList<int>{cs::AVIRecordingWeek, cs::MailServer}));
        QVERIFY(!draft.Active());
        QCOMPARE(val::CLng(record.AVIRecordingWeek()), 42);
        QCOMPARE(val::CStr(record.MailServer()), QString("127.0.0.1"));
        QCOMPARE(val::CStr(record.LastMotionTime()), QString("2026-01-01 00:00:00"));

        draft.Edit(record).AVIRecordingWeek() = val::Lng(1);
        draft.Drop();
        QCOMPARE(val::CLng(record.AVIRecordingWeek()), 42);
        QCOMPARE(val::CLng(draft.Edit(record).AVIRecordingWeek()), 42);
    }
};

TARNEL_TEST_MAIN(TestRecordEdits)
#include "tst_RecordEdits.moc"
