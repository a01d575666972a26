#pragma once
// The start shared by the settings tests, and LoadConfig as the tests call it.
#include "platform/forms/MsgBox.h"
#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "support/TestSupport.h"

#include <memory>

// A fresh program folder (with the shipped resources), every global back to program start, and
// message boxes answered by script with an empty log.
inline std::unique_ptr<testsupport::TestHome> FreshSettingsRun() {
    auto home = std::make_unique<testsupport::TestHome>();
    ResetAllGlobals();
    forms::ScriptMsgBoxAnswers({});
    forms::MsgBoxLog().clear();
    return home;
}

// Runs LoadConfig in the given mode; its failed result.
inline int16_t RunLoadConfig(int mode = 0) {
    int16_t failed = -1;
    LoadConfig(failed, static_cast<int16_t>(mode));
    return failed;
}
