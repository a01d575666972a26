// The Recording tab's handlers on the property sheet: the limit boxes' arrows and two-character
// rule, the profile's change mark of the tab's edits (none while the sheet fills itself), and
// the two "Advance Setting" dialogs, whose OK keeps its values for the sheet's OK or Apply.
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/widgets/UpDown.h"
#include "property/frmProperty.h"
#include "property/pages/RecordingPage.h"
#include "recording/frmMotionSetting.h"
#include "recording/frmSchedule.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "support/ModalScript.h"
#include "util/modValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

QToolButton* arrow(widgets::UpDown* ud, int direction) {
    for (QToolButton* b : ud->findChildren<QToolButton*>())
        if (b->arrowType() == (direction > 0 ? Qt::UpArrow : Qt::DownArrow)) return b;
    qFatal("no arrow");
}

}  // namespace

class TestRecordingTab : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_run;
    std::unique_ptr<camera::CameraControl> m_control;
    int m_profileMarks = 0;

    frmProperty& sheet() {
        frmProperty& s = frmPropertyForm().get();
        s.m_iActiveCamera = "0";
        return s;
    }

private slots:
    void init() {
        m_run = std::make_unique<testsupport::FreshRun>();
        m_run->UseLanguage();
        m_control = std::make_unique<camera::CameraControl>();
        m_profileMarks = 0;
        CaptureHooks().control = [this](int) -> camera::CameraControl& { return *m_control; };
        CaptureHooks().profileChanged = [this] { ++m_profileMarks; };
        CameraRecordAt(0).CtrlIndex() = val::Int(0);
    }
    void cleanup() {
        frmScheduleForm().unload();
        frmMotionSettingForm().unload();
        frmPropertyForm().unload();
        CaptureHooks() = WindowHooks{};
        m_control.reset();
        m_run.reset();
    }

    // An arrow works on what its box shows: one step within the range, the ends stay, anything
    // else gives the box's default.
    void arrows_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("after");
        QTest::newRow("time 25 up") << "time"
                                    << "25" << 1 << "26";
        QTest::newRow("time 30 up") << "time"
                                    << "30" << 1 << "30";
        QTest::newRow("time 10 down") << "time"
                                      << "10" << -1 << "10";
        QTest::newRow("time 45 up") << "time"
                                    << "45" << 1 << "20";
        QTest::newRow("time 45 down") << "time"
                                      << "45" << -1 << "20";
        QTest::newRow("time empty") << "time"
                                    << "" << 1 << "20";
        QTest::newRow("time letters") << "time"
                                      << "xy" << -1 << "20";
        QTest::newRow("size 55 up") << "size"
                                    << "55" << 1 << "30";
        QTest::newRow("size 55 down") << "size"
                                      << "55" << -1 << "30";
        QTest::newRow("size empty") << "size"
                                    << "" << -1 << "30";
        QTest::newRow("size 49 up") << "size"
                                    << "49" << 1 << "50";
    }
    void arrows() {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        QFETCH(int, direction);
        QFETCH(QString, after);
        frmProperty& s = sheet();
        QLineEdit* text = box == "time" ? s.Recording->txtLimitTime : s.Recording->txtLimitFileSize;
        widgets::UpDown* ud = box == "time" ? s.Recording->udLimitTime : s.Recording->udLimitFileSize;
        text->setText(shown);
        s.m_bProfileChanged = false;
        arrow(ud, direction)->click();
        QCOMPARE(text->text(), after);
        QCOMPARE(ud->Value(), after.toInt());
        QCOMPARE(s.m_bProfileChanged, after != shown);
    }

    // A third character keeps the last two; while the sheet fills itself the boxes are left as
    // they are and mark nothing.
    void limitBoxesKeepTwoCharacters_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("time") << "txtLimitTime";
        QTest::newRow("size") << "txtLimitFileSize";
    }
    void limitBoxesKeepTwoCharacters() {
        QFETCH(QString, box);
        frmProperty& s = sheet();
        auto* text = s.Recording->findChild<QLineEdit*>(box);
        s.m_bLoading = true;
        text->setText("205");
        QCOMPARE(text->text(), QString("205"));
        QVERIFY(!s.m_bProfileChanged);
        s.m_bLoading = false;
        text->setText("20");
        QVERIFY(s.m_bProfileChanged);
        text->setFocus();
        text->end(false);
        QTest::keyClicks(text, "5");
        QCOMPARE(text->text(), QString("05"));
    }

    // Filling the tab from the camera is no edit: opening a sheet and pressing OK must not ask to
    // save. Every option and the bandwidth list mark the profile when the operator changes them.
    void editsMarkTheProfileFillingDoesNot_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"optFullTime", "optDynamic", "optNone", "optSchedule", "optMotion", "optByFileSize",
                                 "optByTime", "cboKBytesPerSecond"})
            QTest::newRow(name) << QString(name);
    }
    void editsMarkTheProfileFillingDoesNot() {
        QFETCH(QString, control);
        frmProperty& s = sheet();
        RecordingPage* p = s.Recording;
        auto choose = [&] {
            if (auto* o = p->findChild<QRadioButton*>(control)) o->setChecked(true);
            else p->cboKBytesPerSecond->setCurrentIndex(p->cboKBytesPerSecond->currentIndex() == 3 ? 4 : 3);
        };
        // A fill that changes every control of the tab.
        s.m_bLoading = true;
        sheet::RecordingFields f = p->Fields();
        f.dynamic = true;
        f.action = 2;
        f.byTime = true;
        f.limitFileSize = "45";
        f.limitTime = "25";
        f.kBytesPerSecond = 5;
        p->Show(f);
        f.dynamic = false;
        f.action = 1;
        f.byTime = false;
        f.kBytesPerSecond = 2;
        p->Show(f);
        choose();
        QVERIFY(!s.m_bProfileChanged);
        // Another option of the group first, so that choosing it again is a change.
        if (auto* option = p->findChild<QRadioButton*>(control))
            for (QRadioButton* o : option->parentWidget()->findChildren<QRadioButton*>())
                if (o != option) o->setChecked(true);
        s.m_bLoading = false;
        QVERIFY(!s.m_bProfileChanged);
        choose();
        QVERIFY(s.m_bProfileChanged);
    }

    // Each "Advance Setting" button loads its dialog afresh for the sheet's camera and shows it
    // without an owner. What the dialog's OK keeps waits for the sheet's OK or Apply: the record
    // and the profile stay as they were, and a Cancel of the sheet drops it. Reopened, the dialog
    // shows what its last OK kept.
    void dialogs_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("way");
        for (const char* d : {"frmSchedule", "frmMotionSetting"})
            for (const char* w : {"OK", "Cancel", "close"})
                QTest::newRow(QByteArray(d) + " " + w) << QString(d) << QString(w);
    }
    void dialogs() {
        QFETCH(QString, dialog);
        QFETCH(QString, way);
        CameraRecordData& rec = CameraRecordAt(0);
        rec.AVIRecordingScheduleMode() = val::Lng(1);
        rec.AVIStartTimeOfWeekMode() = val::Str("08:00:00");
        rec.AVIStopTimeOfWeekMode() = val::Str("18:00:00");
        rec.AVIRecordingWeek() = val::Lng(127);
        rec.MotionDetectMode() = val::Lng(2);
        frmProperty& s = sheet();
        const bool schedule = dialog == "frmSchedule";
        (schedule ? s.Recording->optSchedule : s.Recording->optMotion)->setChecked(true);
        s.m_bProfileChanged = false;
        bool ownerless = false;
        bool loadedFromRecord = false;
        testsupport::ModalScript script;
        script.When(dialog, [&](QWidget* w) {
            ownerless = w->parentWidget() == nullptr;
            if (auto* d = qobject_cast<frmSchedule*>(w)) {
                loadedFromRecord = d->chkWeek[0]->isChecked() && d->chkWeek[6]->isChecked();
                for (int i = 0; i < 7; ++i) d->chkWeek[i]->setChecked(i % 2 == 1);  // Monday, Wednesday, Friday
            } else if (auto* d = qobject_cast<frmMotionSetting*>(w)) {
                loadedFromRecord = !d->chkAlarm->isChecked();
                d->chkAlarm->setChecked(true);
            }
            auto* dlg = static_cast<forms::CancelDialog*>(w);
            if (way == "OK") dlg->findChild<QPushButton*>("cmdOK")->click();
            else if (way == "Cancel") dlg->findChild<QPushButton*>("cmdCancel")->click();
            else dlg->close();
        });
        (schedule ? s.Recording->cmdScheduleSetting : s.Recording->cmdMotionActiveSetting)->click();
        QVERIFY(script.Pending().isEmpty());
        QVERIFY(ownerless);
        QVERIFY(loadedFromRecord);
        QVERIFY(!frmScheduleForm().loaded());
        QVERIFY(!frmMotionSettingForm().loaded());
        const bool ok = way == "OK";
        QCOMPARE(val::CLng(rec.AVIRecordingWeek()), 127);
        QCOMPARE(val::CLng(rec.MotionDetectMode()), 2);
        QCOMPARE(m_profileMarks, 0);
        QCOMPARE(s.m_bProfileChanged, ok);

        bool reopenedWithKept = false;
        script.When(dialog, [&](QWidget* w) {
            if (auto* d = qobject_cast<frmSchedule*>(w))
                reopenedWithKept = d->chkWeek[1]->isChecked() && d->chkWeek[0]->isChecked() != ok;
            else if (auto* d = qobject_cast<frmMotionSetting*>(w))
                reopenedWithKept = d->chkAlarm->isChecked() == ok;
            w->close();
        });
        (schedule ? s.Recording->cmdScheduleSetting : s.Recording->cmdMotionActiveSetting)->click();
        QVERIFY(reopenedWithKept);

        s.cmdCancel_Click();
        QCOMPARE(val::CLng(rec.AVIRecordingWeek()), 127);
        QCOMPARE(val::CLng(rec.MotionDetectMode()), 2);
        QCOMPARE(m_profileMarks, 0);
    }
};

TARNEL_TEST_MAIN(TestRecordingTab)
#include "tst_RecordingTab.moc"
