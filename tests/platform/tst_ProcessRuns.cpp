// Whether a process id names a running process: the program's own, another user's (which it may
// not signal), and ids no process can have.
#include "platform/forms/Forms.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <unistd.h>

class TestProcessRuns : public QObject {
    Q_OBJECT

private slots:
    void processRuns_data() {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<bool>("runs");
        QTest::newRow("this process") << QCoreApplication::applicationPid() << true;
        QTest::newRow("its parent") << qint64(::getppid()) << true;
        // The first process belongs to the system: it exists, though it may not be signalled.
        QTest::newRow("another user's") << qint64(1) << true;
        QTest::newRow("zero") << qint64(0) << false;
        QTest::newRow("negative") << qint64(-1) << false;
        QTest::newRow("past every process id") << (qint64(1) << 40) << false;
    }
    void processRuns() {
        QFETCH(qint64, pid);
        QFETCH(bool, runs);
        QCOMPARE(forms::ProcessRuns(pid), runs);
    }
};

TARNEL_TEST_MAIN(TestProcessRuns)
#include "tst_ProcessRuns.moc"
