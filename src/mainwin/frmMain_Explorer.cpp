// The camera explorer of the main window: the list of cameras, its right-click menu and its size.
#include "mainwin/frmMain.h"

#include "capture/CameraControls.h"
#include "capture/ToolIds.h"
#include "capture/ToolStates.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modHelpFunc.h"
#include "util/modValue.h"
#include "view/frmCam.h"

#include <QLayout>

namespace {
// A stored MAC address in the shown form; a stored text that is no dotted six-byte address is
// shown as it is, so one bad record cannot stop the list half-way.
QString shownMac(const QVariant& stored) {
    const QString text = val::CStr(stored);
    QString shown;
    if (TryStep([&] { shown = MacToHex(text); })) return shown;
    return text;
}

QString statusText(const char* key) { return LangText("General", key); }

QString dataText(camera::CameraControl& c) {
    return statusText(c.DataActivity() != 0 ? "str_CamStatus_Enable" : "str_CamStatus_NoData");
}

// The status cell (column k) of a camera's row and the row's icon. Right after a profile was
// loaded the cameras have not been asked yet: only whether data comes in counts then.
void showStatus(widgets::ExplorerRow& row, int k, const CameraRecordData& rec, bool bProfileLoaded) {
    camera::CameraControl& c = cam(rec.ControlIndex());
    if (bProfileLoaded) {
        row.SetRowIcon(toolstates::IconDisabled);
        row.SetSubItemText(k, dataText(c));
        return;
    }
    const int viewState = c.ViewState();
    switch (rec.EnableState()) {
    case CamEnabled:
        row.SetRowIcon(toolstates::IconEnabled);
        row.SetSubItemText(k, dataText(c));
        break;
    case CamDisabled:
        row.SetRowIcon(toolstates::IconDisabled);
        row.SetSubItemText(k, statusText("str_CamStatus_Disable"));
        break;
    case CamBroken:
        row.SetRowIcon(toolstates::IconBroken);
        row.SetSubItemText(k, statusText("str_CamStatus_Broken"));
        break;
    default:
        return;
    }
    if (viewState == camera::Recording) row.SetRowIcon(toolstates::IconRecording);
}
}  // namespace

void frmMain::ClearExplorer() {
    explorer->CurrentFolder()->Rows().ClearRows();
    explorer->ListPane().Columns().ClearColumns();
}

void frmMain::FillExplorer(bool bProfileLoaded) {
    auto& columns = explorer->ListPane().Columns();
    for (int k = 0; k < NumOfColumn; ++k) {
        const ColumnEntry& e = ColumnTable[k];
        widgets::ExplorerColumn col = columns.AddColumn(-2, e.Caption, 100, 0);
        col.SetColumnHidden(e.Hide != 0);
        col.SetColumnWidth(e.Width);
    }
    explorer->TreePane().Nodes().AddNode("Camera Explorer", 0, 0);
    widgets::ExplorerFolder* folder = explorer->CurrentFolder();
    if (folder) {
        // The setting each column shows (-1: its key names none), looked up once for all rows.
        QList<int> settingOf;
        for (int k = 0; k < NumOfColumn; ++k) settingOf.append(CameraSettingIndex(ColumnTable[k].Key));
        for (int j = 0; j < NumOfCamera; ++j) {
            const auto& rec = CameraRecord[j];
            widgets::ExplorerRow row = folder->Rows().AddRow(-2, val::CStr(rec.SysName()), 0, 0);
            for (int k = 0; k < NumOfColumn; ++k) {
                const int s = settingOf[k];
                if (s < 0) continue;
                row.SetSubItemText(k, s == cs::SysMACAddress ? shownMac(rec[s]) : val::CStr(rec[s]));
                if (s == cs::SysStatus) showStatus(row, k, rec, bProfileLoaded);
            }
        }
    }
    explorer->Refresh();
}

// The list built anew from the records and the column table. The rebuild drops the rows and with
// them the selection; the camera the operator was working on stays selected (rows are in slot
// order, and the records do not move here).
void frmMain::RebuildExplorer() {
    const int selected = explorer->ListPane().SelectedRow();
    ClearExplorer();
    FillExplorer(false);
    if (selected >= 0 && selected < NumOfCamera) explorer->ListPane().SetSelectedRow(selected);
}

void frmMain::explorer_ItemRightClick() {
    timer1.stop();
    TryStep([this] { tbr->PopupMenu(tool::Camera); });
    timer1.start();
}

// The explorer fills the client area: the window's layout gives it the inner height, less the
// status bar's while the bar is shown.
void frmMain::Form_Resize() {
    if (layout()) layout()->activate();
}

void frmMain::SetRowIcon(int row, int icon) {
    widgets::ExplorerRow r = explorer->ListPane().Row(row);
    if (r.RowIcon() != icon) r.SetRowIcon(icon);
}

// The row's cell in every column that shows the setting key.
void frmMain::SetCell(int row, const QString& key, const QString& text) {
    for (int k = 0; k < NumOfColumn; ++k)
        if (ColumnTable[k].Key == key) explorer->ListPane().Row(row).SetSubItemText(k, text);
}

// A camera connected (enabled again, re-queried) before its first picture came says "No data";
// once the picture streams the status says so, rather than at the next rebuild of the list.
// Only that change is made here: a picture that pauses for a moment does not make the status
// flicker.
void frmMain::ShowArrivedData() {
    try {
        const QString noData = LangText("General", "str_CamStatus_NoData");
        const QString connected = LangText("General", "str_CamStatus_Enable");
        int k = 0;
        while (k < NumOfColumn && ColumnTable[k].Key != "SysStatus") ++k;
        if (k >= NumOfColumn) return;
        const int rows = std::min<int>(NumOfCamera, explorer->ListPane().RowCount());
        for (int slot = 0; slot < rows; ++slot) {
            if (CameraRecord[slot].EnableState() != CamEnabled) continue;
            if (explorer->ListPane().Row(slot).SubItemText(k) != noData) continue;
            const camera::CameraControl& c = CameraControlOf(slot);
            // A picture has come since the connect, and pictures are coming.
            if (c.ViewState() == camera::NotConnected || c.CurrentJpeg().isEmpty() || c.DataActivity() == 0)
                continue;
            SetCell(slot, "SysStatus", connected);
        }
    } catch (const std::exception&) {
        // The next tick tries again.
    }
}
