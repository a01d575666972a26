#include "support/TestSupport.h"
#include "platform/widgets/PVListBox.h"
#include "util/RuntimeError.h"

#include <QSignalSpy>
#include <QTreeWidget>

using testsupport::ErrorOf;
using widgets::PVListBox;

class TestPVListBox : public QObject {
    Q_OBJECT
private slots:
    void rowsKeepTheirOrderAndCells()
    {
        PVListBox list;
        list.SetColumnHeader(2, "Address");
        QCOMPARE(list.ColumnCount(), 3);
        QCOMPARE(list.AddItem("b", 0), 0);
        QCOMPARE(list.AddItem("a", 1), 1);
        list.SetCellText(1, 2, "127.0.1.2");
        QCOMPARE(list.ListCount(), 2);
        QCOMPARE(list.CellText(0, 0), QString("b"));
        QCOMPARE(list.CellText(1, 2), QString("127.0.1.2"));
        QCOMPARE(list.ColumnHeader(2), QString("Address"));
        list.Clear();
        QCOMPARE(list.ListCount(), 0);
        QCOMPARE(list.ListIndex(), -1);
    }

    void selectionIsOneRowAndReported()
    {
        PVListBox list;
        for (const char* t : {"a", "b", "c"}) list.AddItem(t);
        QSignalSpy changed(&list, &PVListBox::SelectionChanged);
        QCOMPARE(list.ListIndex(), -1);
        QCOMPARE(list.SelectedCount(), 0);
        list.SetListIndex(2);
        list.SetListIndex(1);
        QCOMPARE(list.ListIndex(), 1);
        QCOMPARE(list.SelectedCount(), 1);
        QVERIFY(list.RowSelected(1));
        QVERIFY(!list.RowSelected(2));
        QVERIFY(changed.count() >= 2);
        QCOMPARE(changed.last().first().toInt(), 1);
        list.Clear();
        QCOMPARE(changed.last().first().toInt(), -1);
    }

    // Only the operator's clicks are check events; the program's own writes are not.
    void checkEventsComeOnlyFromTheOperator()
    {
        PVListBox list;
        list.SetCheckBoxes(true);
        list.AddItem("a");
        list.AddItem("b");
        QSignalSpy checked(&list, &PVListBox::CheckChanged);
        list.SetItemChecked(1, true);
        QVERIFY(list.ItemChecked(1));
        QCOMPARE(checked.count(), 0);
        list.view()->topLevelItem(0)->setCheckState(0, Qt::Checked);  // as a click does
        QCOMPARE(checked.count(), 1);
        QCOMPARE(checked.first().first().toInt(), 0);
        QVERIFY(list.ItemChecked(0));
    }

    void indexesOutsideTheListRaise_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("row past the end") << 0;
        QTest::newRow("negative row") << 1;
        QTest::newRow("column past the end") << 2;
        QTest::newRow("select past the end") << 3;
    }
    void indexesOutsideTheListRaise()
    {
        QFETCH(int, which);
        PVListBox list;
        list.AddItem("only");
        const std::function<void()> steps[] = {[&] { list.CellText(1, 0); }, [&] { list.SetItemChecked(-1, true); },
                                               [&] { list.CellText(0, 3); }, [&] { list.SetListIndex(5); }};
        QCOMPARE(ErrorOf(steps[which]), int(errSubscript));
    }
};

TARNEL_TEST_MAIN(TestPVListBox)
#include "tst_PVListBox.moc"
