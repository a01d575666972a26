#pragma once
// The list component: a report list with column headers, an optional check box on every row and
// one selected row. Its operations carry the names the windows use (Clear, AddItem, CellText,
// ColumnHeader, ListIndex, ListCount, ItemChecked, ...). Rows keep the order they were added in
// and are never sorted. A row or column outside the list raises RuntimeError.
#include <QString>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace widgets {

class PVListBox : public QWidget {
    Q_OBJECT
public:
    explicit PVListBox(QWidget* parent = nullptr);

    // Design-time settings.
    void SetCheckBoxes(bool on);  // a check box on every row (rows added later too)
    bool CheckBoxes() const { return m_checkBoxes; }
    void SetColumnCount(int count);
    int ColumnCount() const;
    void SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const;

    void Clear();
    // Appends a row whose column 0 holds the text; returns its index. The row index the callers
    // pass is where the row goes; this list only appends, so an index other than ListCount() at
    // the call is taken as "append".
    int AddItem(const QString& text, int row = -1);
    int ListCount() const;

    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);  // the list grows columns as needed
    QString ColumnHeader(int column) const;
    void SetColumnHeader(int column, const QString& text);  // the list grows columns as needed

    int ListIndex() const;  // the selected row, -1 when none
    void SetListIndex(int row);  // -1 clears the selection
    int SelectedCount() const;
    bool RowSelected(int row) const;

    bool ItemChecked(int row) const;
    void SetItemChecked(int row, bool checked);  // a change made by the program: no CheckChanged

    QTreeWidget* view() const { return m_view; }

signals:
    void CheckChanged(int row);  // the operator changed the row's check box
    void SelectionChanged(int row);  // the newly selected row, -1 when none
    void DblClick(int row);

private:
    QTreeWidgetItem* item(int row) const;
    void checkColumn(int column) const;
    void growColumns(int count);

    QTreeWidget* m_view;
    bool m_checkBoxes = false;
    int m_programChange = 0;
};

}  // namespace widgets
