// What leaving an image level box leads to (push the level, correct it to a bound with a
// message, or fall back to 64 silently), and the seven values of a live push.
#include "property/ImageBoxRules.h"
#include "support/TestSupport.h"

using imagebox::BoxAction;

Q_DECLARE_METATYPE(BoxAction)

class TestImageBoxRules : public QObject {
    Q_OBJECT

private slots:
    void checkBoxText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<BoxAction>("action");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char* name, const QString& typed, BoxAction a, int level, const QString& shown) {
            QTest::newRow(name) << typed << a << level << shown;
        };
        row("empty is the middle", "", BoxAction::Push, 64, "64");
        row("lowest", "1", BoxAction::Push, 1, "1");
        row("highest", "128", BoxAction::Push, 128, "128");
        row("leading zeros dropped", "007", BoxAction::Push, 7, "7");
        row("blanks around", " 12 ", BoxAction::Push, 12, "12");
        row("fraction half to even", "2.5", BoxAction::Push, 2, "2");
        row("hex", "&H40", BoxAction::Push, 64, "64");
        row("zero", "0", BoxAction::Correct, 1, "1");
        row("negative", "-5", BoxAction::Correct, 1, "1");
        row("just below after rounding", "0.5", BoxAction::Correct, 1, "1");
        row("just above", "129", BoxAction::Correct, 128, "128");
        row("largest 16-bit", "32767", BoxAction::Correct, 128, "128");
        row("past 16 bits", "32768", BoxAction::Reset, 64, "64");
        row("below 16 bits", "-32769", BoxAction::Reset, 64, "64");
        row("letters", "abc", BoxAction::Reset, 64, "64");
        row("number and letters", "12a", BoxAction::Reset, 64, "64");
        row("blank only", " ", BoxAction::Reset, 64, "64");
    }
    void checkBoxText() {
        QFETCH(QString, typed);
        QFETCH(BoxAction, action);
        QFETCH(int, level);
        QFETCH(QString, shown);
        QCOMPARE(imagebox::CheckBoxText(typed), (imagebox::BoxCheck{action, static_cast<int16_t>(level), shown}));
    }

    void adjustmentValues_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("brightness") << 4 << 70 << QList<int>{-1, -1, -1, 70, -1, -1, -1};
        QTest::newRow("contrast") << 5 << 1 << QList<int>{-1, -1, -1, -1, 1, -1, -1};
        QTest::newRow("hue") << 6 << 128 << QList<int>{-1, -1, -1, -1, -1, 128, -1};
        QTest::newRow("no position") << 0 << 70 << QList<int>{-1, -1, -1, -1, -1, -1, -1};
        QTest::newRow("past the last") << 8 << 70 << QList<int>{-1, -1, -1, -1, -1, -1, -1};
    }
    void adjustmentValues() {
        QFETCH(int, position);
        QFETCH(int, level);
        QFETCH(QList<int>, values);
        const std::array<int16_t, 7> got = imagebox::AdjustmentValues(position, static_cast<int16_t>(level));
        QCOMPARE(QList<int>(got.begin(), got.end()), values);
    }
};

TARNEL_TEST_MAIN(TestImageBoxRules)
#include "tst_ImageBoxRules.moc"
