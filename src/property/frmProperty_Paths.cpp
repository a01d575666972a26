// The recording path list of the Recording tab: the operator's check boxes and the path dialog.
// Both change only the list, iPathSele and iWorkingPath; OK and Apply store them.
#include "property/frmProperty.h"

#include "platform/widgets/PVListBox.h"
#include "property/pages/RecordingPage.h"
#include "recording/PathList.h"
#include "recording/frmFilePath.h"
#include "util/RuntimeError.h"

#include <QPointer>

namespace {
constexpr int kPathColumn = 2;

// The rules' result into the sheet: the two values, the row's check box (no check event) and
// the "Working" mark.
void showPathChange(frmProperty& sheet, const recpaths::PathList& paths, int row, int n) {
    sheet.iPathSele = paths.PathSele();
    sheet.iWorkingPath = paths.WorkingPath();
    sheet.Recording->ListViewPath->SetItemChecked(row, paths.Checked(n));
    sheet.Recording->MarkWorkingRow(sheet.iWorkingPath);
}
}  // namespace

void frmProperty::ConnectPathListHandlers() {
    widgets::PVListBox* list = Recording->ListViewPath;
    connect(list, &widgets::PVListBox::CheckChanged, this,
            [this](int row) { TryStep([this, row] { ListViewPath_ItemCheck(row); }); });
    connect(list, &widgets::PVListBox::DblClick, this, [this](int) { ListViewPath_DblClick(); });
}

// Acts on the row the event names, also when the list has no current row.
void frmProperty::ListViewPath_ItemCheck(int row) {
    m_bProfileChanged = true;
    widgets::PVListBox* list = Recording->ListViewPath;
    const int n = recpaths::PathNumber(list->CellText(row, 0));
    if (n == 0) return;
    recpaths::PathList paths(iPathSele, iWorkingPath);
    paths.CheckChanged(n, list->ItemChecked(row));
    showPathChange(*this, paths, row, n);
}

// Edits the current row in the path dialog; the dialog is unloaded however it closed.
void frmProperty::ListViewPath_DblClick() {
    m_bProfileChanged = true;
    const QPointer<frmProperty> self(this);
    TryStep([this, self] {
        widgets::PVListBox* list = Recording->ListViewPath;
        const int row = list->ListIndex();
        if (row < 0 || row >= recpaths::kPathCount) return;
        const int n = row + 1;
        const QPointer<frmFilePath> dialog = &frmFilePathForm().get();
        dialog->m_bDirtyConfig = false;
        dialog->m_sPath = list->CellText(row, kPathColumn);
        dialog->m_bChecked = recpaths::PathList(iPathSele, iWorkingPath).Checked(n);
        dialog->m_bWorkIng = iWorkingPath == n;
        dialog->m_lPathIndex = n;
        forms::ShowModal(*dialog, nullptr);
        // The sheet or the dialog may have been unloaded while the dialog showed.
        if (!self || !dialog || !dialog->m_bDirtyConfig) return;
        list->SetCellText(row, kPathColumn, dialog->m_sPath);
        recpaths::PathList paths(iPathSele, iWorkingPath);
        paths.ApplyDialog(n, dialog->m_bChecked, dialog->m_bWorkIng);
        showPathChange(*this, paths, row, n);
    });
    frmFilePathForm().unload();
}
