#pragma once
// What the main window's own dialogs (columns, options, about box) build themselves from.
#include "capture/WindowHooks.h"
#include "platform/forms/DialogLayout.h"
