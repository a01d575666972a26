#pragma once
// The explorer component: a tree with one root node on the left and a report list on the right,
// one row per item with a state icon and one text per column. Its operations carry the names the
// windows use: ListPane().Columns().AddColumn(...), CurrentFolder()->Rows().AddRow(...),
// ListPane().Row(i).SetRowIcon(...), TreePane().Nodes().AddNode(...), and so on.
//
// Rows are kept in the order they were added and never sorted. Column texts are addressed by
// the column's index; the row's own text (AddRow) is the text of column 0.
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace widgets {

class Explorer;

// Icons of the list rows, by index.
enum ExplorerIcon : int { IconDisabled = 0, IconEnabled = 1, IconBroken = 2, IconRecording = 3 };

// A handle on one list row; valid while the row exists.
class ExplorerRow {
public:
    int Index() const { return m_index; }
    QString Text() const;  // the text of column 0
    int RowIcon() const;
    void SetRowIcon(int icon);  // an index of the explorer's icons; others raise RuntimeError
    QString SubItemText(int column) const;
    void SetSubItemText(int column, const QString& text);  // column outside the columns: RuntimeError

private:
    friend class Explorer;
    friend class ExplorerRows;
    friend class ExplorerListPane;
    ExplorerRow(Explorer* explorer, int index) : m_explorer(explorer), m_index(index) {}
    QTreeWidgetItem* item() const;
    Explorer* m_explorer;
    int m_index;
};

// A handle on one list column; valid while the column exists.
class ExplorerColumn {
public:
    int Index() const { return m_index; }
    QString Caption() const;
    bool ColumnHidden() const;
    void SetColumnHidden(bool hidden);
    int ColumnWidth() const;  // pixels, as last set (also while hidden)
    void SetColumnWidth(int width);

private:
    friend class ExplorerColumns;
    ExplorerColumn(Explorer* explorer, int index) : m_explorer(explorer), m_index(index) {}
    Explorer* m_explorer;
    int m_index;
};

class ExplorerColumns {
public:
    // Appends a column: index -2 (or the column count) appends, other positions raise
    // RuntimeError; width in pixels; flags are reserved (0).
    ExplorerColumn AddColumn(int index, const QString& caption, int width = 100, int flags = 0);
    void ClearColumns();
    int Count() const;
    ExplorerColumn Item(int index);  // outside 0..Count()-1: RuntimeError

private:
    friend class Explorer;
    friend class ExplorerListPane;
    explicit ExplorerColumns(Explorer* explorer) : m_explorer(explorer) {}
    Explorer* m_explorer;
};

class ExplorerRows {
public:
    // Appends a row with its text (column 0) and icon: index -2 (or the row count) appends,
    // other positions raise RuntimeError; flags are reserved (0).
    ExplorerRow AddRow(int index, const QString& text, int icon = 0, int flags = 0);
    void ClearRows();
    int Count() const;

private:
    friend class Explorer;
    friend class ExplorerFolder;
    explicit ExplorerRows(Explorer* explorer) : m_explorer(explorer) {}
    Explorer* m_explorer;
};

// The folder whose contents the list shows: in this explorer always the root's, and always there.
class ExplorerFolder {
public:
    ExplorerRows& Rows() { return m_rows; }

private:
    friend class Explorer;
    explicit ExplorerFolder(Explorer* explorer) : m_rows(explorer) {}
    ExplorerRows m_rows;
};

class ExplorerNodes {
public:
    // Adds a root node with this text. The tree holds one root: a node of the same text is not
    // added twice, so rebuilding the explorer keeps a single root node.
    void AddNode(const QString& text, int image = 0, int flags = 0);
    int Count() const;
    QString Text(int index) const;

private:
    friend class Explorer;
    friend class ExplorerTreePane;
    explicit ExplorerNodes(Explorer* explorer) : m_explorer(explorer) {}
    Explorer* m_explorer;
};

class ExplorerTreePane {
public:
    ExplorerNodes& Nodes() { return m_nodes; }
    QTreeWidget* widget() const;

private:
    friend class Explorer;
    explicit ExplorerTreePane(Explorer* explorer) : m_nodes(explorer), m_explorer(explorer) {}
    ExplorerNodes m_nodes;
    Explorer* m_explorer;
};

class ExplorerListPane {
public:
    ExplorerColumns& Columns() { return m_columns; }
    int SelectedRow() const;            // -1 for none
    void SetSelectedRow(int row);       // -1 clears; a row that does not exist raises RuntimeError
    int SelectedCount() const;          // 0 or 1
    ExplorerRow Row(int index);         // outside the rows: RuntimeError
    int RowCount() const;
    QTreeWidget* widget() const;

private:
    friend class Explorer;
    explicit ExplorerListPane(Explorer* explorer) : m_columns(explorer), m_explorer(explorer) {}
    ExplorerColumns m_columns;
    Explorer* m_explorer;
};

class Explorer : public QWidget {
    Q_OBJECT
public:
    explicit Explorer(QWidget* parent = nullptr);
    ~Explorer() override;

    ExplorerTreePane& TreePane() { return m_treePane; }
    ExplorerListPane& ListPane() { return m_listPane; }
    // Never null here: the list always shows the root folder.
    ExplorerFolder* CurrentFolder() { return &m_folder; }
    // Redraws after a rebuild.
    void Refresh();

    // The row pictures, by icon index: disabled, enabled, broken and recording cameras.
    const QList<QIcon>& Icons() const { return m_icons; }

signals:
    void SelectionChanged();
    // A row was double-clicked.
    void ItemDblClick(int row);
    // The context menu was asked for over the list (right button or menu key): the row under
    // the pointer (-1 for none) and the screen position for a pop-up menu.
    void ItemRightClick(int row, const QPoint& globalPos);

private:
    friend class ExplorerRow;
    friend class ExplorerColumn;
    friend class ExplorerColumns;
    friend class ExplorerRows;
    friend class ExplorerNodes;
    friend class ExplorerTreePane;
    friend class ExplorerListPane;

    QTreeWidgetItem* rowItem(int index, const char* what) const;
    void checkColumn(int column, const char* what) const;
    void checkIcon(int icon) const;  // an index of m_icons, else RuntimeError
    void showIcon(QTreeWidgetItem* item, int icon) const;

    QTreeWidget* m_tree;
    QTreeWidget* m_list;
    QList<QIcon> m_icons;
    QList<int> m_columnWidths;
    ExplorerTreePane m_treePane;
    ExplorerListPane m_listPane;
    ExplorerFolder m_folder;
};

}  // namespace widgets
