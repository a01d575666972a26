#include "mainwin/frmColumns.h"

#include "mainwin/ColumnMoves.h"
#include "mainwin/DialogParts.h"
#include "platform/widgets/PVListBox.h"
#include "util/ModFont.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kSection = "frmColumns";
}  // namespace

frmColumns::frmColumns(QWidget* parent) : CancelDialog(parent) {
    setObjectName("frmColumns");
    setWindowTitle("Column Settings");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lstColumn = forms::Named(new widgets::PVListBox(this), "lstColumn");
    lstColumn->SetCheckBoxes(true);
    lstColumn->SetColumnHeader(0, "Name");
    cmdMoveUp = forms::Named(new QPushButton("Move &Up", this), "cmdMoveUp");
    cmdMoveDown = forms::Named(new QPushButton("Move &Down", this), "cmdMoveDown");
    cmdShow = forms::Named(new QPushButton("&Show", this), "cmdShow");
    cmdHide = forms::Named(new QPushButton("&Hide", this), "cmdHide");
    cmdOK = forms::Named(new QPushButton("&OK", this), "cmdOK");
    cmdCancel = forms::Named(new QPushButton("&Cancel", this), "cmdCancel");
    for (QPushButton* b : {cmdMoveUp, cmdMoveDown, cmdShow, cmdHide, cmdCancel}) b->setAutoDefault(false);
    cmdOK->setDefault(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdMoveUp, cmdMoveDown, cmdShow, cmdHide}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* root = new QHBoxLayout(this);
    root->addWidget(lstColumn, 1);
    root->addLayout(buttons);
    setTabOrder(cmdMoveUp, cmdMoveDown);
    setTabOrder(cmdMoveDown, cmdShow);
    setTabOrder(cmdShow, cmdHide);
    setTabOrder(cmdHide, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, lstColumn);

    connect(lstColumn, &widgets::PVListBox::SelectionChanged, this, &frmColumns::lstColumn_SelectionChanged);
    connect(lstColumn, &widgets::PVListBox::CheckChanged, this, &frmColumns::lstColumn_CheckChanged);
    connect(cmdMoveUp, &QPushButton::clicked, this, &frmColumns::cmdMoveUp_Click);
    connect(cmdMoveDown, &QPushButton::clicked, this, &frmColumns::cmdMoveDown_Click);
    connect(cmdShow, &QPushButton::clicked, this, &frmColumns::cmdShow_Click);
    connect(cmdHide, &QPushButton::clicked, this, &frmColumns::cmdHide_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmColumns::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmColumns::cmdCancel_Click);

    ApplyFormFonts();
    ApplyTexts();
    SetRowButtonsEnabled(false);
    m_aColumns = ColumnTable;
    resize(sizeHint().expandedTo(QSize(360, 300)));
}

void frmColumns::ApplyFormFonts() {
    for (QPushButton* b : {cmdMoveUp, cmdMoveDown, cmdShow, cmdHide, cmdOK, cmdCancel})
        SetFontSansSerif(CurrentLanguage, b, 9, 400, 8.25f);
    SetFontTahomaWithName(CurrentLanguage, lstColumn, 9, 400, 8.25f);
}

void frmColumns::ApplyTexts() {
    setWindowTitle(LangText(kSection, "str_frmColumns_Title"));
    lstColumn->SetColumnHeader(0, LangText(kSection, "str_lstColumn_Column_Name"));
    cmdMoveUp->setText(LangText(kSection, "str_cmdMoveUp"));
    cmdMoveDown->setText(LangText(kSection, "str_cmdMoveDown"));
    cmdShow->setText(LangText(kSection, "str_cmdShow"));
    cmdHide->setText(LangText(kSection, "str_cmdHide"));
    cmdOK->setText(LangText(kSection, "str_cmdOK"));
    cmdCancel->setText(LangText(kSection, "str_cmdCancel"));
}

void frmColumns::showEvent(QShowEvent* e) {
    CancelDialog::showEvent(e);
    Form_Activate();
}

void frmColumns::Form_Activate() {
    FillList();
    PauseMainToolStates();
}

void frmColumns::FillList() {
    lstColumn->Clear();
    for (int i = 0; i < NumOfColumn; ++i) {
        lstColumn->AddItem(m_aColumns[i].Caption, i);
        lstColumn->SetItemChecked(i, m_aColumns[i].Hide == 0);
    }
    if (m_iSelRow >= 0 && m_iSelRow < lstColumn->ListCount()) lstColumn->SetListIndex(m_iSelRow);
}

void frmColumns::SetRowButtonsEnabled(bool on) {
    for (QPushButton* b : {cmdMoveUp, cmdMoveDown, cmdShow, cmdHide}) b->setEnabled(on);
}

// The first row is fixed; with no row selected there is nothing to act on either.
void frmColumns::lstColumn_SelectionChanged(int row) { SetRowButtonsEnabled(row >= 1); }

void frmColumns::lstColumn_CheckChanged(int row) {
    if (row == 0) {
        lstColumn->SetItemChecked(0, true);
        return;
    }
    columns::SetShown(m_aColumns, row, NumOfColumn, lstColumn->ItemChecked(row));
}

void frmColumns::cmdMoveUp_Click() {
    const int s = lstColumn->ListIndex();
    if (!columns::MoveUp(m_aColumns, s, NumOfColumn)) return;
    m_iSelRow = static_cast<int16_t>(s - 1);
    FillList();
}

void frmColumns::cmdMoveDown_Click() {
    const int s = lstColumn->ListIndex();
    if (!columns::MoveDown(m_aColumns, s, NumOfColumn)) return;
    m_iSelRow = static_cast<int16_t>(s + 1);
    FillList();
}

void frmColumns::ShowRow(bool shown) {
    const int s = lstColumn->ListIndex();
    if (columns::SetShown(m_aColumns, s, NumOfColumn, shown)) lstColumn->SetItemChecked(s, shown);
}

void frmColumns::cmdShow_Click() { ShowRow(true); }
void frmColumns::cmdHide_Click() { ShowRow(false); }

void frmColumns::cmdOK_Click() {
    ColumnTable = m_aColumns;
    Cancel = false;
    BusyFlag = false;
    done(QDialog::Accepted);
}

void frmColumns::cmdCancel_Click() {
    BusyFlag = false;
    Cancel = true;
    done(QDialog::Rejected);
}
