#include "platform/widgets/UpDown.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

using widgets::UpDown;

class TestUpDown : public QObject {
    Q_OBJECT

    static QToolButton* arrow(UpDown& ud, Qt::ArrowType type) {
        for (QToolButton* b : ud.findChildren<QToolButton*>())
            if (b->arrowType() == type) return b;
        return nullptr;
    }

private slots:
    // The arrows step from what the buddy shows, within the range, and write the buddy back.
    void arrowsStepTheBuddy_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("after");
        QTest::newRow("up") << "20" << 1 << "21";
        QTest::newRow("down") << "20" << -1 << "19";
        QTest::newRow("typed number") << "27" << 1 << "28";
        QTest::newRow("up at the top") << "30" << 1 << "30";
        QTest::newRow("down at the bottom") << "10" << -1 << "10";
        QTest::newRow("typed past the range") << "99" << -1 << "30";
        QTest::newRow("no number: from the value") << "abc" << 1 << "16";
    }
    void arrowsStepTheBuddy() {
        QFETCH(QString, shown);
        QFETCH(int, direction);
        QFETCH(QString, after);
        UpDown ud;
        QLineEdit buddy;
        ud.SetRange(10, 30);
        ud.SetValue(15);
        ud.SetBuddy(&buddy);
        QCOMPARE(buddy.text(), QString("15"));
        buddy.setText(shown);
        arrow(ud, direction > 0 ? Qt::UpArrow : Qt::DownArrow)->click();
        QCOMPARE(buddy.text(), after);
        QCOMPARE(ud.Value(), after.toInt());
    }

    // With the automatic step off a click only raises its event; its handler decides the value.
    void clicksWithoutTheAutomaticStep() {
        UpDown ud;
        QLineEdit buddy;
        ud.SetRange(10, 30);
        ud.SetValue(15);
        ud.SetBuddy(&buddy);
        ud.SetAutoStep(false);
        QSignalSpy ups(&ud, &UpDown::UpClick);
        QSignalSpy downs(&ud, &UpDown::DownClick);
        arrow(ud, Qt::UpArrow)->click();
        arrow(ud, Qt::DownArrow)->click();
        arrow(ud, Qt::DownArrow)->click();
        QCOMPARE(ups.count(), 1);
        QCOMPARE(downs.count(), 2);
        QCOMPARE(ud.Value(), 15);
        QCOMPARE(buddy.text(), QString("15"));
    }

    void valueFromTheProgramIsClamped() {
        UpDown ud;
        ud.SetRange(10, 50);
        QSignalSpy changes(&ud, &UpDown::Change);
        ud.SetValue(60);
        ud.SetValue(60);
        QCOMPARE(ud.Value(), 50);
        QCOMPARE(changes.count(), 1);
        ud.SetRange(10, 30);
        QCOMPARE(ud.Value(), 30);
    }
};

TARNEL_TEST_MAIN(TestUpDown)
#include "tst_UpDown.moc"
