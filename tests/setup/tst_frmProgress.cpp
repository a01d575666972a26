#include "platform/forms/FormInstance.h"
#include "platform/forms/Forms.h"
#include "settings/modGlobal.h"
#include "setup/frmProgress.h"
#include "support/FreshRun.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

// The timed wait: its step, the percentages, when it closes, and that nothing restarts it.
class TestFrmProgress : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_run;

    // Shows the dialog for opTime and ticks it by hand until it unloads; the labels seen, one
    // per tick, and the number of ticks, the closing one included.
    struct Run {
        QStringList labels;
        int ticks = 0;
        int lastBar = 0;
    };
    Run tickToEnd(int32_t opTime) {
        frmProgress& d = frmProgressForm().get();
        d.timer1->stop();  // the test ticks it
        d.OpTime = opTime;
        d.show();
        Run run;
        while (frmProgressForm().loaded() && run.ticks < 100000) {
            run.lastBar = d.progressbar->value();
            d.timer1_Timer();
            ++run.ticks;
            if (frmProgressForm().loaded()) run.labels << d.lblProgress->text();
        }
        return run;
    }

private slots:
    void init() {
        m_run = std::make_unique<testsupport::FreshRun>();
        m_run->UseLanguage();
    }
    void cleanup() {
        frmProgressForm().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_run.reset();
    }

    void stepFollowsTheWait_data() {
        QTest::addColumn<int>("opTime");
        QTest::addColumn<int>("step");
        QTest::newRow("25 s") << 25000 << 4;
        QTest::newRow("50 s") << 50000 << 2;
        QTest::newRow("30 s") << 30000 << 3;
        QTest::newRow("halves to even") << 40000 << 2;  // 2.5
        QTest::newRow("long wait never stalls") << 300000 << 1;
        QTest::newRow("too short for a tick") << 3 << 1000;
        QTest::newRow("none") << 0 << 1000;
    }
    void stepFollowsTheWait() {
        QFETCH(int, opTime);
        QFETCH(int, step);
        QCOMPARE(ProgressStep(opTime), step);
    }

    void barRunsToItsEndAndTheDialogUnloads_data() {
        QTest::addColumn<int>("opTime");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("lastBar");
        QTest::newRow("25 s") << 25000 << 251 << 1000;
        QTest::newRow("50 s") << 50000 << 501 << 1000;
        QTest::newRow("30 s stops at 999") << 30000 << 334 << 999;
        QTest::newRow("300 s") << 300000 << 1001 << 1000;
    }
    void barRunsToItsEndAndTheDialogUnloads() {
        QFETCH(int, opTime);
        QFETCH(int, ticks);
        QFETCH(int, lastBar);
        const Run run = tickToEnd(opTime);
        QCOMPARE(run.ticks, ticks);
        QCOMPARE(run.lastBar, lastBar);
        QCOMPARE(run.labels.last(), QString("100%"));
        QVERIFY(!frmProgressForm().loaded());
    }

    void percentagesRoundHalfToEven() {
        const Run run = tickToEnd(25000);
        QCOMPARE(run.labels.mid(0, 7), QStringList({"0%", "1%", "1%", "2%", "2%", "2%", "3%"}));
        QCOMPARE(run.labels.size(), 250);
    }

    // A box over the dialog, or the focus going elsewhere and back, must not start the wait again.
    void reactivationDoesNotRestart() {
        frmProgress& d = frmProgressForm().get();
        d.timer1->stop();
        d.OpTime = 25000;
        d.show();
        for (int i = 0; i < 10; ++i) d.timer1_Timer();
        d.hide();
        d.show();
        QCOMPARE(d.progressbar->value(), 40);
        d.timer1_Timer();
        QCOMPARE(d.progressbar->value(), 44);
    }

    // The modal show returns by itself at the end of the wait, the window unloaded; the text
    // comes from the language file.
    void modalShowEndsByItself() {
        forms::SetSleepScale(0);
        frmProgress& d = frmProgressForm().get();
        QCOMPARE(d.lblComplete->text(), LangText("frmProgress", "str_lblComplete"));
        QVERIFY(!d.lblComplete->text().isEmpty());
        d.OpTime = 25000;
        QTimer guard;
        guard.setSingleShot(true);
        bool timedOut = false;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            timedOut = true;
            if (frmProgressForm().loaded()) frmProgressForm().get().done(0);
        });
        guard.start(20000);
        forms::ShowModal(d, nullptr);
        QVERIFY(!timedOut);
        QVERIFY(!frmProgressForm().loaded());
    }
};

QTEST_MAIN(TestFrmProgress)
#include "tst_frmProgress.moc"
