#pragma once
// What the tests of the main window's dialogs start from: a fresh run of the program with main.ini
// read, as the running program has it when a dialog opens.
#include "platform/forms/MsgBox.h"
#include "settings/modConfig.h"
#include "support/FreshRun.h"

#include <QStringList>

// Reads main.ini as a start of the program does: the language, the log-in and the columns.
inline void LoadProgramSettings() {
    int16_t failed = 0;
    LoadConfig(failed, 0);
}

// A fresh run with its settings read; the message-box log starts empty.
class SettingsRun : public testsupport::FreshRun {
public:
    SettingsRun() {
        LoadProgramSettings();
        forms::MsgBoxLog().clear();
    }
};

// The texts of the message boxes shown so far, in order.
inline QStringList MsgBoxTexts() {
    QStringList out;
    for (const auto& b : forms::MsgBoxLog()) out << b.text;
    return out;
}
