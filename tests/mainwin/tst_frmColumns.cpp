#include "DialogRun.h"
#include "mainwin/ColumnMoves.h"
#include "mainwin/frmColumns.h"
#include "platform/widgets/PVListBox.h"
#include "settings/modGlobal.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {
// The keys of the first count entries, joined by blanks.
QString keys(const ColumnList& table, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << table[i].Key;
    return out.join(' ');
}

ColumnList sixColumns() {
    ColumnList t;
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) t[i] = ColumnEntry{names[i], QString("Caption ") + names[i], 0, 100 + i};
    return t;
}
}  // namespace

// The column dialog: its edits on the copy of the column table, and OK and Cancel.
class TestFrmColumns : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsRun> m_home;

    static QPushButton* rowButtons(frmColumns& d, int i) {
        return std::array<QPushButton*, 4>{d.cmdMoveUp, d.cmdMoveDown, d.cmdShow, d.cmdHide}[i];
    }
    static void operatorTicks(frmColumns& d, int row, bool on) {
        d.lstColumn->view()->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }

private slots:
    void init() {
        m_home = std::make_unique<SettingsRun>();  // the language and the six default columns
    }
    void cleanup() { m_home.reset(); }

    void moves_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("order");
        const QString same = "A B C D E F";
        QTest::newRow("up: fixed row") << "up" << 0 << false << same;
        QTest::newRow("up: row 1 cannot displace the first") << "up" << 1 << false << same;
        QTest::newRow("up: row 2") << "up" << 2 << true << "A C B D E F";
        QTest::newRow("up: last row") << "up" << 5 << true << "A B C D F E";
        QTest::newRow("up: beyond the columns") << "up" << 6 << false << same;
        QTest::newRow("up: no row") << "up" << -1 << false << same;
        QTest::newRow("down: fixed row") << "down" << 0 << false << same;
        QTest::newRow("down: row 1") << "down" << 1 << true << "A C B D E F";
        QTest::newRow("down: last row") << "down" << 5 << false << same;
        QTest::newRow("down: no row") << "down" << -1 << false << same;
        QTest::newRow("hide: fixed row") << "hide" << 0 << false << same;
        QTest::newRow("hide: row 3") << "hide" << 3 << true << same;
        QTest::newRow("hide: no row") << "hide" << -1 << false << same;
    }
    void moves() {
        QFETCH(QString, op);
        QFETCH(int, row);
        QFETCH(bool, applied);
        QFETCH(QString, order);
        ColumnList t = sixColumns();
        t[6] = ColumnEntry{"G", "Beyond", 0, 1};
        bool done = false;
        if (op == "up") done = columns::MoveUp(t, row, 6);
        else if (op == "down") done = columns::MoveDown(t, row, 6);
        else done = columns::SetShown(t, row, 6, false);
        QCOMPARE(done, applied);
        QCOMPARE(keys(t, 7), order + " G");
        // Caption, width and hide flag travel with their key.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(t[i].Caption, "Caption " + t[i].Key);
            QCOMPARE(t[i].Width, 100 + (t[i].Key.at(0).unicode() - 'A'));
            QCOMPARE(t[i].Hide, int16_t(op == "hide" && applied && i == row ? -1 : 0));
        }
    }

    void showsTheTableWithTheFirstRowSelected() {
        ColumnTable[2].Hide = -1;
        ColumnTable[6] = ColumnEntry{"SysModel", "Beyond", 0, 80};  // not in use: not shown
        frmColumns d;
        d.show();
        QCOMPARE(d.windowTitle(), LangText("frmColumns", "str_frmColumns_Title"));
        QCOMPARE(d.lstColumn->ColumnHeader(0), LangText("frmColumns", "str_lstColumn_Column_Name"));
        QCOMPARE(d.cmdMoveDown->text(), LangText("frmColumns", "str_cmdMoveDown"));
        QCOMPARE(d.cmdHide->text(), LangText("frmColumns", "str_cmdHide"));
        QVERIFY(!LangText("frmColumns", "str_cmdShow").isEmpty());
        QCOMPARE(d.lstColumn->ListCount(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(d.lstColumn->CellText(i, 0), ColumnTable[i].Caption);
            QCOMPARE(d.lstColumn->ItemChecked(i), i != 2);
        }
        QCOMPARE(d.lstColumn->ListIndex(), 0);
        for (int b = 0; b < 4; ++b) QVERIFY(!rowButtons(d, b)->isEnabled());
        QVERIFY(d.cmdOK->isDefault());
        d.lstColumn->SetListIndex(3);
        for (int b = 0; b < 4; ++b) QVERIFY(rowButtons(d, b)->isEnabled());
        d.lstColumn->SetListIndex(0);
        for (int b = 0; b < 4; ++b) QVERIFY(!rowButtons(d, b)->isEnabled());
    }

    void movedRowStaysSelectedWithItsTick() {
        ColumnTable[3].Hide = -1;
        const QString moved = ColumnTable[3].Key;
        frmColumns d;
        d.show();
        d.lstColumn->SetListIndex(3);
        d.cmdMoveUp->click();
        d.cmdMoveUp->click();
        QCOMPARE(d.lstColumn->ListIndex(), 1);
        QCOMPARE(d.Columns()[1].Key, moved);
        QVERIFY(!d.lstColumn->ItemChecked(1));
        d.cmdMoveUp->click();  // row 1 cannot move above the first
        QCOMPARE(d.Columns()[1].Key, moved);
        QCOMPARE(d.lstColumn->ListIndex(), 1);
        d.lstColumn->SetListIndex(5);
        const QString last = d.Columns()[5].Key;
        d.cmdMoveDown->click();  // nothing below the last
        QCOMPARE(d.Columns()[5].Key, last);
        d.lstColumn->SetListIndex(4);
        d.cmdMoveDown->click();
        QCOMPARE(d.Columns()[5].Key, ColumnTable[4].Key);
        QCOMPARE(d.lstColumn->ListIndex(), 5);
        QCOMPARE(ColumnTable[3].Key, moved);  // the table itself waits for OK
    }

    // Ticking a row is Show, clearing it is Hide; the first row keeps its tick.
    void ticksShowAndHide() {
        frmColumns d;
        d.show();
        operatorTicks(d, 0, false);
        QVERIFY(d.lstColumn->ItemChecked(0));
        QCOMPARE(d.Columns()[0].Hide, int16_t(0));
        operatorTicks(d, 4, false);
        QCOMPARE(d.Columns()[4].Hide, int16_t(-1));
        d.lstColumn->SetListIndex(4);
        d.cmdShow->click();
        QVERIFY(d.lstColumn->ItemChecked(4));
        QCOMPARE(d.Columns()[4].Hide, int16_t(0));
        d.cmdHide->click();
        QVERIFY(!d.lstColumn->ItemChecked(4));
        QCOMPARE(d.Columns()[4].Hide, int16_t(-1));
        operatorTicks(d, 4, true);
        QCOMPARE(d.Columns()[4].Hide, int16_t(0));
    }

    void okHandsBackTheWholeTable_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void okHandsBackTheWholeTable() {
        QFETCH(bool, ok);
        ColumnTable[10] = ColumnEntry{"SysModel", "Beyond", -1, 77};
        const ColumnList before = ColumnTable;
        BusyFlag = true;
        frmColumns d;
        d.show();
        d.lstColumn->SetListIndex(2);
        d.cmdMoveDown->click();
        d.cmdHide->click();
        (ok ? d.cmdOK : d.cmdCancel)->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.Cancel, !ok);
        QVERIFY(!BusyFlag);
        if (!ok) {
            QCOMPARE(keys(ColumnTable, kMaxColumns), keys(before, kMaxColumns));
            QCOMPARE(ColumnTable[3].Hide, before[3].Hide);
            return;
        }
        QCOMPARE(ColumnTable[3].Key, before[2].Key);
        QCOMPARE(ColumnTable[3].Hide, int16_t(-1));
        QCOMPARE(ColumnTable[2].Key, before[3].Key);
        QCOMPARE(ColumnTable[10].Caption, QString("Beyond"));
        QCOMPARE(ColumnTable[10].Width, 77);
    }
};

TARNEL_TEST_MAIN(TestFrmColumns)
#include "tst_frmColumns.moc"
