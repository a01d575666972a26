#include "platform/widgets/PVListBox.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "util/RuntimeError.h"

namespace widgets {

namespace {

[[noreturn]] void invalidIndex(const char* what, int value)
{
    RaiseError(errSubscript, QStringLiteral("%1 %2 is not in the list").arg(QLatin1String(what)).arg(value));
}

// Gives the row an unticked check box, or takes its box away.
void showCheckBox(QTreeWidgetItem* it, bool on)
{
    if (on) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
    } else {
        it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
        it->setData(0, Qt::CheckStateRole, QVariant());
    }
}

}  // namespace

PVListBox::PVListBox(QWidget* parent) : QWidget(parent), m_view(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSortingEnabled(false);
    m_view->setColumnCount(1);
    m_view->header()->setStretchLastSection(true);
    m_view->header()->setSectionsMovable(false);
    m_view->setHeaderLabels({QString()});

    connect(m_view, &QTreeWidget::itemSelectionChanged, this, [this] { emit SelectionChanged(ListIndex()); });
    connect(m_view, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* changed, int column) {
        if (m_programChange == 0 && column == 0 && m_checkBoxes)
            emit CheckChanged(m_view->indexOfTopLevelItem(changed));
    });
    connect(m_view, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* clicked, int) { emit DblClick(m_view->indexOfTopLevelItem(clicked)); });
}

void PVListBox::SetCheckBoxes(bool on)
{
    m_checkBoxes = on;
    ++m_programChange;
    for (int row = 0; row < ListCount(); ++row)
        showCheckBox(item(row), on);
    --m_programChange;
}

void PVListBox::SetColumnCount(int count)
{
    if (count < 1)
        invalidIndex("column count", count);
    m_view->setColumnCount(count);
}

int PVListBox::ColumnCount() const { return m_view->columnCount(); }

void PVListBox::SetColumnWidth(int column, int width)
{
    checkColumn(column);
    m_view->setColumnWidth(column, width);
}

int PVListBox::ColumnWidth(int column) const
{
    checkColumn(column);
    return m_view->columnWidth(column);
}

void PVListBox::Clear()
{
    // Emptying drops the selection; the selection event says so once, after the rows are gone.
    const bool hadSelection = ListIndex() >= 0;
    {
        const QSignalBlocker block(m_view);
        m_view->clear();
    }
    if (hadSelection)
        emit SelectionChanged(-1);
}

int PVListBox::AddItem(const QString& text, int)
{
    auto* it = new QTreeWidgetItem;
    it->setText(0, text);
    ++m_programChange;
    if (m_checkBoxes)
        showCheckBox(it, true);
    m_view->addTopLevelItem(it);
    --m_programChange;
    return m_view->topLevelItemCount() - 1;
}

int PVListBox::ListCount() const { return m_view->topLevelItemCount(); }

QString PVListBox::CellText(int row, int column) const
{
    checkColumn(column);
    return item(row)->text(column);
}

void PVListBox::SetCellText(int row, int column, const QString& text)
{
    if (column < 0)
        invalidIndex("column", column);
    QTreeWidgetItem* it = item(row);
    growColumns(column + 1);
    ++m_programChange;
    it->setText(column, text);
    --m_programChange;
}

QString PVListBox::ColumnHeader(int column) const
{
    checkColumn(column);
    return m_view->headerItem()->text(column);
}

void PVListBox::SetColumnHeader(int column, const QString& text)
{
    if (column < 0)
        invalidIndex("column", column);
    growColumns(column + 1);
    m_view->headerItem()->setText(column, text);
}

int PVListBox::ListIndex() const
{
    const QList<QTreeWidgetItem*> selected = m_view->selectedItems();
    return selected.isEmpty() ? -1 : m_view->indexOfTopLevelItem(selected.first());
}

void PVListBox::SetListIndex(int row)
{
    if (row == -1) {
        m_view->clearSelection();
        return;
    }
    QTreeWidgetItem* it = item(row);
    m_view->setCurrentItem(it);
    it->setSelected(true);
    m_view->scrollToItem(it);
}

int PVListBox::SelectedCount() const { return int(m_view->selectedItems().size()); }

bool PVListBox::RowSelected(int row) const { return item(row)->isSelected(); }

bool PVListBox::ItemChecked(int row) const { return item(row)->checkState(0) == Qt::Checked; }

void PVListBox::SetItemChecked(int row, bool checked)
{
    QTreeWidgetItem* it = item(row);
    ++m_programChange;
    it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    --m_programChange;
}

QTreeWidgetItem* PVListBox::item(int row) const
{
    if (row < 0 || row >= ListCount())
        invalidIndex("row", row);
    return m_view->topLevelItem(row);
}

void PVListBox::checkColumn(int column) const
{
    if (column < 0 || column >= ColumnCount())
        invalidIndex("column", column);
}

void PVListBox::growColumns(int count)
{
    if (count > m_view->columnCount())
        m_view->setColumnCount(count);
}

}  // namespace widgets
