// The main window's own dialogs: the column dialog, the program options and the about box. Each
// command runs with BusyFlag set and timer1 off (the command table sees to both).
#include "mainwin/frmMain.h"

#include "mainwin/frmAbout.h"
#include "mainwin/frmColumns.h"
#include "mainwin/frmOptions.h"

#include <QPointer>

void frmMain::CmdViewColumns() {
    frmColumnsForm().unload();  // every opening starts from the column table as it is
    QPointer<frmColumns> dialog = &frmColumnsForm().get();
    forms::ShowModal(*dialog, this);
    const bool cancelled = !dialog || dialog->Cancel;
    frmColumnsForm().unload();
    if (cancelled) return;
    m_bIsConfigDirty = true;
    RebuildExplorer();
}

// The options dialog stays loaded from its first opening on, unless its close box closed it.
void frmMain::CmdToolsOptions() {
    QPointer<frmOptions> dialog = &frmOptionsForm().get();
    forms::ShowModal(*dialog, nullptr);
    if (dialog && dialog->UnloadRequested) frmOptionsForm().unload();
}

void frmMain::CmdHelpAbout() {
    forms::ShowModal(frmAboutForm().get(), nullptr);
    frmAboutForm().unload();
}
