#pragma once
// What the main window's own dialogs (columns, options, about box) build themselves from.
#include "mainwin/frmMain.h"

// A widget given the object name the tests and the language file address it by.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// The main window's tool states are not refreshed underneath a dialog of its own.
inline void PauseMainToolStates() {
    if (MainWindowLoaded()) MainWindow().timer1.stop();
}
