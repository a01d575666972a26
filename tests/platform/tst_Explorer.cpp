#include "support/TestSupport.h"
#include "platform/widgets/Explorer.h"
#include "util/RuntimeError.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTreeWidget>

using testsupport::ErrorOf;
using widgets::Explorer;

namespace {

struct Column {
    QString caption;
    int width;
    bool hidden;
};

// Rebuilds the explorer the way the main window does: rows and columns out, columns, root
// node, one row per camera with its cells.
void rebuild(Explorer& ex, const QList<Column>& columns, const QList<QStringList>& rows) {
    ex.CurrentFolder()->Rows().ClearRows();
    ex.ListPane().Columns().ClearColumns();
    for (const Column& c : columns) {
        widgets::ExplorerColumn col = ex.ListPane().Columns().AddColumn(-2, c.caption, 100, 0);
        col.SetColumnHidden(c.hidden);
        col.SetColumnWidth(c.width);
    }
    ex.TreePane().Nodes().AddNode("Camera Explorer", 0, 0);
    for (const QStringList& cells : rows) {
        widgets::ExplorerRow row = ex.CurrentFolder()->Rows().AddRow(-2, cells.value(0), 0, 0);
        for (int k = 0; k < cells.size(); ++k) row.SetSubItemText(k, cells[k]);
    }
    ex.Refresh();
}

const QList<Column> kColumns = {{"Name", 120, false}, {"IP Address", 90, false}, {"MAC Address", 0, true},
                                {"Status", 80, false}};
const QList<QStringList> kRows = {{"Door", "127.0.1.1", "00 11 22 33 44 55", "Enabled"},
                                  {"Yard", "127.0.1.2", "00 11 22 33 44 56", "No data"},
                                  {"Gate", "127.0.1.3", "00 11 22 33 44 57", "Disabled"}};

}  // namespace

class TestExplorer : public QObject {
    Q_OBJECT
private slots:
    void singleRootNodeAfterRebuilds() {
        Explorer ex;
        for (int i = 0; i < 4; ++i) rebuild(ex, kColumns, kRows);
        QCOMPARE(ex.TreePane().Nodes().Count(), 1);
        QCOMPARE(ex.TreePane().Nodes().Text(0), QString("Camera Explorer"));
        QCOMPARE(ex.TreePane().widget()->topLevelItemCount(), 1);
        QCOMPARE(ex.ListPane().RowCount(), 3);
        QCOMPARE(ex.ListPane().Columns().Count(), 4);
        QVERIFY(ex.CurrentFolder() != nullptr);
    }

    void columnsWithCaptionsWidthsAndHiddenFlags() {
        Explorer ex;
        rebuild(ex, kColumns, kRows);
        QTreeWidget* list = ex.ListPane().widget();
        QVERIFY(!list->isHeaderHidden());
        QCOMPARE(list->columnCount(), 4);
        for (int k = 0; k < kColumns.size(); ++k) {
            widgets::ExplorerColumn col = ex.ListPane().Columns().Item(k);
            QCOMPARE(col.Caption(), kColumns[k].caption);
            QCOMPARE(list->headerItem()->text(k), kColumns[k].caption);
            QCOMPARE(col.ColumnHidden(), kColumns[k].hidden);
            QCOMPARE(list->isColumnHidden(k), kColumns[k].hidden);
            QCOMPARE(col.ColumnWidth(), kColumns[k].width);
        }
        QCOMPARE(list->columnWidth(1), 90);
        // A hidden column keeps its width for when it is shown again.
        widgets::ExplorerColumn mac = ex.ListPane().Columns().Item(2);
        mac.SetColumnWidth(110);
        QVERIFY(list->isColumnHidden(2));
        mac.SetColumnHidden(false);
        QCOMPARE(list->columnWidth(2), 110);

        ex.ListPane().Columns().ClearColumns();
        QCOMPARE(ex.ListPane().Columns().Count(), 0);
        QCOMPARE(ErrorOf([&] { ex.ListPane().Columns().Item(0); }), int(errSubscript));
        QCOMPARE(ErrorOf([&] { ex.ListPane().Columns().AddColumn(3, "x"); }), int(errInvalidCall));
    }

    void rowsWithIconsAndCellsInAddedOrder() {
        Explorer ex;
        rebuild(ex, kColumns, kRows);
        for (int i = 0; i < kRows.size(); ++i) {
            widgets::ExplorerRow row = ex.ListPane().Row(i);
            QCOMPARE(row.Text(), kRows[i][0]);
            for (int k = 0; k < kColumns.size(); ++k) QCOMPARE(row.SubItemText(k), kRows[i][k]);
            QCOMPARE(row.RowIcon(), 0);
        }
        // Column 0's text is the row's own text; a hidden column still holds its cells.
        ex.ListPane().Row(1).SetSubItemText(0, "127.0.1.2");
        QCOMPARE(ex.ListPane().Row(1).Text(), QString("127.0.1.2"));
        QCOMPARE(ex.ListPane().Row(2).SubItemText(2), QString("00 11 22 33 44 57"));

        for (int icon = 0; icon < 4; ++icon) {
            ex.ListPane().Row(2).SetRowIcon(icon);
            QCOMPARE(ex.ListPane().Row(2).RowIcon(), icon);
            const QTreeWidgetItem* item = ex.ListPane().widget()->topLevelItem(2);
            QCOMPARE(item->icon(0).cacheKey(), ex.Icons()[icon].cacheKey());
        }
        // Clicking a header does not sort: row i stays camera slot i.
        QTest::mouseClick(ex.ListPane().widget()->header()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        QCOMPARE(ex.ListPane().Row(0).Text(), kRows[0][0]);

        QCOMPARE(ErrorOf([&] { ex.ListPane().Row(3); }), int(errSubscript));
        QCOMPARE(ErrorOf([&] { ex.ListPane().Row(-1); }), int(errSubscript));
        QCOMPARE(ErrorOf([&] { ex.ListPane().Row(0).SetRowIcon(4); }), int(errInvalidCall));
        QCOMPARE(ErrorOf([&] { ex.ListPane().Row(0).SetSubItemText(4, "x"); }), int(errSubscript));

        ex.CurrentFolder()->Rows().ClearRows();
        QCOMPARE(ex.ListPane().RowCount(), 0);
    }

    void selection() {
        Explorer ex;
        rebuild(ex, kColumns, kRows);
        QSignalSpy changed(&ex, &Explorer::SelectionChanged);
        QCOMPARE(ex.ListPane().SelectedRow(), -1);
        QCOMPARE(ex.ListPane().SelectedCount(), 0);

        ex.ListPane().SetSelectedRow(2);
        QCOMPARE(ex.ListPane().SelectedRow(), 2);
        QCOMPARE(ex.ListPane().SelectedCount(), 1);
        QVERIFY(changed.size() >= 1);

        // The operator clicks another row.
        ex.resize(800, 300);
        ex.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ex));
        QTreeWidget* list = ex.ListPane().widget();
        const int before = changed.size();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
        QCOMPARE(ex.ListPane().SelectedRow(), 1);
        QVERIFY(changed.size() > before);

        ex.ListPane().SetSelectedRow(-1);
        QCOMPARE(ex.ListPane().SelectedRow(), -1);
        ex.ListPane().SetSelectedRow(0);
        ex.CurrentFolder()->Rows().ClearRows();  // a rebuild leaves nothing selected
        QCOMPARE(ex.ListPane().SelectedRow(), -1);
        QCOMPARE(ErrorOf([&] { ex.ListPane().SetSelectedRow(5); }), int(errSubscript));
    }

    void doubleAndRightClicks() {
        Explorer ex;
        rebuild(ex, kColumns, kRows);
        ex.resize(800, 300);
        ex.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ex));
        QTreeWidget* list = ex.ListPane().widget();
        QSignalSpy dbl(&ex, &Explorer::ItemDblClick);
        QSignalSpy right(&ex, &Explorer::ItemRightClick);

        const QPoint onRow1 = list->visualItemRect(list->topLevelItem(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onRow1);  // a double click starts as a click
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onRow1);
        QCOMPARE(dbl.size(), 1);
        QCOMPARE(dbl[0][0].toInt(), 1);

        QContextMenuEvent onRow(QContextMenuEvent::Mouse, onRow1, list->viewport()->mapToGlobal(onRow1));
        QApplication::sendEvent(list->viewport(), &onRow);
        const QPoint below(20, list->viewport()->height() - 5);
        QContextMenuEvent onEmpty(QContextMenuEvent::Mouse, below, list->viewport()->mapToGlobal(below));
        QApplication::sendEvent(list->viewport(), &onEmpty);
        QCOMPARE(right.size(), 2);
        QCOMPARE(right[0][0].toInt(), 1);
        QCOMPARE(right[0][1].toPoint(), list->viewport()->mapToGlobal(onRow1));
        QCOMPARE(right[1][0].toInt(), -1);
    }
};

TARNEL_TEST_MAIN(TestExplorer)
#include "tst_Explorer.moc"
