#pragma once
// What the main window's own dialogs (columns, options, about box) build themselves from.
#include "mainwin/frmMain.h"
#include "platform/forms/DialogLayout.h"

// The main window's tool states are not refreshed underneath a dialog of its own.
inline void PauseMainToolStates() {
    if (MainWindowLoaded()) MainWindow().timer1.stop();
}
