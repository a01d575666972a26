#include "SettingsFixture.h"
#include "util/CAPIDisks.h"
#include "util/modBitOps.h"

#include <limits>

// The utility routines that catch their own errors show the program's standard error box.
class TestStdErrorBox : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>();
        QCOMPARE(RunLoadConfig(), int16_t(0));  // the language texts
    }
    void cleanup() { m_home.reset(); }

    void utilityFailuresShowTheStandardBox() {
        QCOMPARE(dblToLong(std::numeric_limits<double>::infinity()), 0);
        QCOMPARE(CAPIDisks().DriveLetterFromNumber(300), QString());
        QCOMPARE(forms::MsgBoxLog().size(), 2);
        const forms::MsgBoxRecord bits = forms::MsgBoxLog().at(0);
        QCOMPARE(bits.title, QString("dblToLong"));
        QCOMPARE(bits.text, QString("Error 6. Overflow"));
        QCOMPARE(bits.style, int(forms::vbOKOnly));
        const forms::MsgBoxRecord disks = forms::MsgBoxLog().at(1);
        QCOMPARE(disks.title, QString("DriveLetterFromNumber"));
        QCOMPARE(disks.text, QString("Error 5. Invalid procedure call or argument"));
    }
};

TARNEL_TEST_MAIN(TestStdErrorBox)
#include "tst_StdErrorBox.moc"
