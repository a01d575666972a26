#pragma once
// The column dialog: the order of the camera list's columns and which of them are shown. It edits
// a copy of the column table, loaded with the dialog; OK hands the copy back, Cancel drops it.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"
#include "settings/modGlobal.h"

class QPushButton;
namespace widgets {
class PVListBox;
}

class frmColumns : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmColumns(QWidget* parent = nullptr);

    bool Cancel = true;

    widgets::PVListBox* lstColumn;
    QPushButton* cmdMoveUp;
    QPushButton* cmdMoveDown;
    QPushButton* cmdShow;
    QPushButton* cmdHide;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Activate();
    void lstColumn_SelectionChanged(int row);
    void lstColumn_CheckChanged(int row);
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void cmdShow_Click();
    void cmdHide_Click();
    void cmdOK_Click();
    void cmdCancel_Click() override;

    // The dialog's copy of the column table.
    const ColumnList& Columns() const { return m_aColumns; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ApplyFormFonts();
    void ApplyTexts();
    void FillList();
    void SetRowButtonsEnabled(bool on);
    void ShowRow(bool shown);

    ColumnList m_aColumns;
    int16_t m_iSelRow = 0;
};

inline forms::FormInstance<frmColumns>& frmColumnsForm() { return forms::Instance<frmColumns>(); }
