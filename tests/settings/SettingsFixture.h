#pragma once
// What the settings tests share: a fresh run for each test, and LoadConfig as the tests call it.
#include "platform/forms/MsgBox.h"
#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"

#include <memory>

// Runs LoadConfig in the given mode; its failed result.
inline int16_t RunLoadConfig(int mode = 0) {
    int16_t failed = -1;
    LoadConfig(failed, static_cast<int16_t>(mode));
    return failed;
}
