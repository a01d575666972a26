#include "platform/widgets/Explorer.h"

#include "util/RuntimeError.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>

namespace widgets {

namespace {

const QString kSource = QStringLiteral("Explorer");
constexpr int kIconRole = Qt::UserRole + 1;
constexpr int kAppend = -2;

[[noreturn]] void invalid(const QString& what) { RaiseError(errInvalidCall, what, kSource); }

// A small camera: body, lens and viewfinder, in the state's colour, with a mark for broken and
// recording cameras.
QPixmap cameraPixmap(int size, const QColor& body, int mark) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(body.darker(160), 0.8));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 4.5, 10, 7), 1.2, 1.2);
    QPainterPath finder;  // the lens hood on the right
    finder.moveTo(11.5, 6.5);
    finder.lineTo(15, 4.5);
    finder.lineTo(15, 11.5);
    finder.lineTo(11.5, 9.5);
    finder.closeSubpath();
    p.drawPath(finder);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(5, 8), 1.6, 1.6);
    if (mark == IconBroken) {
        p.setPen(QPen(QColor(210, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 9), QPointF(14, 15));
        p.drawLine(QPointF(14, 9), QPointF(8, 15));
    } else if (mark == IconRecording) {
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(QColor(220, 20, 20));
        p.drawEllipse(QPointF(12, 12.5), 3.2, 3.2);
    }
    return pm;
}

QIcon cameraIcon(const QColor& body, int mark) {
    QIcon icon;
    icon.addPixmap(cameraPixmap(16, body, mark));
    icon.addPixmap(cameraPixmap(32, body, mark));
    return icon;
}

// The row pictures by icon index: disabled, enabled, broken and recording cameras.
QList<QIcon> rowIcons() {
    return {cameraIcon(QColor(150, 150, 150), IconDisabled), cameraIcon(QColor(60, 150, 70), IconEnabled),
            cameraIcon(QColor(150, 150, 150), IconBroken), cameraIcon(QColor(60, 110, 190), IconRecording)};
}

}  // namespace

// --- ExplorerRow ------------------------------------------------------------------------

QTreeWidgetItem* ExplorerRow::item() const { return m_explorer->rowItem(m_index, "row"); }

QString ExplorerRow::Text() const { return item()->text(0); }

int ExplorerRow::RowIcon() const { return item()->data(0, kIconRole).toInt(); }

void ExplorerRow::SetRowIcon(int icon) {
    QTreeWidgetItem* it = item();
    m_explorer->checkIcon(icon);
    m_explorer->showIcon(it, icon);
}

QString ExplorerRow::SubItemText(int column) const {
    QTreeWidgetItem* it = item();
    m_explorer->checkColumn(column, "SubItemText");
    return it->text(column);
}

void ExplorerRow::SetSubItemText(int column, const QString& text) {
    QTreeWidgetItem* it = item();
    m_explorer->checkColumn(column, "SubItemText");
    it->setText(column, text);
}

// --- ExplorerColumn ---------------------------------------------------------------------

QString ExplorerColumn::Caption() const {
    m_explorer->checkColumn(m_index, "column");
    return m_explorer->m_list->headerItem()->text(m_index);
}

bool ExplorerColumn::ColumnHidden() const {
    m_explorer->checkColumn(m_index, "column");
    return m_explorer->m_list->isColumnHidden(m_index);
}

void ExplorerColumn::SetColumnHidden(bool hidden) {
    m_explorer->checkColumn(m_index, "column");
    m_explorer->m_list->setColumnHidden(m_index, hidden);
    if (!hidden) m_explorer->m_list->setColumnWidth(m_index, m_explorer->m_columnWidths[m_index]);
}

int ExplorerColumn::ColumnWidth() const {
    m_explorer->checkColumn(m_index, "column");
    return m_explorer->m_columnWidths[m_index];
}

void ExplorerColumn::SetColumnWidth(int width) {
    m_explorer->checkColumn(m_index, "column");
    if (width < 0) invalid(QStringLiteral("Column width %1 out of range").arg(width));
    m_explorer->m_columnWidths[m_index] = width;
    if (!m_explorer->m_list->isColumnHidden(m_index)) m_explorer->m_list->setColumnWidth(m_index, width);
}

// --- ExplorerColumns --------------------------------------------------------------------

ExplorerColumn ExplorerColumns::AddColumn(int index, const QString& caption, int width, int flags) {
    (void)flags;
    QTreeWidget* list = m_explorer->m_list;
    const int n = Count();
    if (index != kAppend && index != n) invalid(QStringLiteral("Columns can only be appended (index %1)").arg(index));
    if (width < 0) invalid(QStringLiteral("Column width %1 out of range").arg(width));
    list->setColumnCount(n + 1);
    list->headerItem()->setText(n, caption);
    list->setColumnHidden(n, false);
    list->setColumnWidth(n, width);
    m_explorer->m_columnWidths.append(width);
    return ExplorerColumn(m_explorer, n);
}

void ExplorerColumns::ClearColumns() {
    m_explorer->m_list->setColumnCount(0);
    m_explorer->m_columnWidths.clear();
}

int ExplorerColumns::Count() const { return m_explorer->m_columnWidths.size(); }

ExplorerColumn ExplorerColumns::Item(int index) {
    m_explorer->checkColumn(index, "column");
    return ExplorerColumn(m_explorer, index);
}

// --- ExplorerRows -----------------------------------------------------------------------

ExplorerRow ExplorerRows::AddRow(int index, const QString& text, int icon, int flags) {
    (void)flags;
    QTreeWidget* list = m_explorer->m_list;
    const int n = list->topLevelItemCount();
    if (index != kAppend && index != n) invalid(QStringLiteral("Rows can only be appended (index %1)").arg(index));
    m_explorer->checkIcon(icon);
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    m_explorer->showIcon(item, icon);
    list->addTopLevelItem(item);
    return ExplorerRow(m_explorer, n);
}

void ExplorerRows::ClearRows() { m_explorer->m_list->clear(); }

int ExplorerRows::Count() const { return m_explorer->m_list->topLevelItemCount(); }

// --- ExplorerNodes / panes --------------------------------------------------------------

void ExplorerNodes::AddNode(const QString& text, int image, int flags) {
    (void)image;
    (void)flags;
    QTreeWidget* tree = m_explorer->m_tree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text) return;
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon));
    tree->addTopLevelItem(node);
    if (!tree->currentItem()) tree->setCurrentItem(node);
}

int ExplorerNodes::Count() const { return m_explorer->m_tree->topLevelItemCount(); }

QString ExplorerNodes::Text(int index) const {
    QTreeWidgetItem* node = m_explorer->m_tree->topLevelItem(index);
    if (!node) invalid(QStringLiteral("Node %1 does not exist").arg(index));
    return node->text(0);
}

QTreeWidget* ExplorerTreePane::widget() const { return m_explorer->m_tree; }

int ExplorerListPane::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = m_explorer->m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_explorer->m_list->indexOfTopLevelItem(selected.first());
}

void ExplorerListPane::SetSelectedRow(int row) {
    QTreeWidget* list = m_explorer->m_list;
    if (row == -1) {
        list->clearSelection();
        return;
    }
    QTreeWidgetItem* item = m_explorer->rowItem(row, "selected row");
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

int ExplorerListPane::SelectedCount() const { return m_explorer->m_list->selectedItems().size(); }

ExplorerRow ExplorerListPane::Row(int index) {
    m_explorer->rowItem(index, "row");
    return ExplorerRow(m_explorer, index);
}

int ExplorerListPane::RowCount() const { return m_explorer->m_list->topLevelItemCount(); }

QTreeWidget* ExplorerListPane::widget() const { return m_explorer->m_list; }

// --- Explorer ---------------------------------------------------------------------------

Explorer::Explorer(QWidget* parent)
    : QWidget(parent),
      m_tree(new QTreeWidget),
      m_list(new QTreeWidget),
      m_icons(rowIcons()),
      m_treePane(this),
      m_listPane(this),
      m_folder(this) {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_list);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(splitter);

    m_tree->setObjectName(QStringLiteral("ExplorerTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(false);

    m_list->setObjectName(QStringLiteral("ExplorerList"));
    m_list->setColumnCount(0);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSortingEnabled(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);

    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({170, 600});

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &Explorer::SelectionChanged);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { emit ItemDblClick(m_list->indexOfTopLevelItem(item)); });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* item = m_list->itemAt(pos);
        emit ItemRightClick(item ? m_list->indexOfTopLevelItem(item) : -1, m_list->viewport()->mapToGlobal(pos));
    });
}

Explorer::~Explorer() = default;

void Explorer::Refresh() {
    m_tree->viewport()->update();
    m_list->viewport()->update();
}

QTreeWidgetItem* Explorer::rowItem(int index, const char* what) const {
    QTreeWidgetItem* item = index >= 0 ? m_list->topLevelItem(index) : nullptr;
    if (!item) RaiseError(errSubscript, QStringLiteral("The list has no %1 %2").arg(QLatin1String(what)).arg(index), kSource);
    return item;
}

void Explorer::checkColumn(int column, const char* what) const {
    if (column < 0 || column >= m_columnWidths.size())
        RaiseError(errSubscript, QStringLiteral("The list has no column %1 (%2)").arg(column).arg(QLatin1String(what)),
                   kSource);
}

void Explorer::checkIcon(int icon) const {
    if (icon < 0 || icon >= m_icons.size()) invalid(QStringLiteral("Row icon %1 out of range").arg(icon));
}

void Explorer::showIcon(QTreeWidgetItem* item, int icon) const {
    item->setData(0, kIconRole, icon);
    item->setIcon(0, m_icons[icon]);
}

}  // namespace widgets
