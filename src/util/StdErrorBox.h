#pragma once
// The standard error box of the routines that catch their own run-time errors and carry on with
// an empty result. util knows neither the language texts nor message boxes, so the settings layer
// installs the box that shows them; until a box is installed a report is only logged.
#include <QString>
#include <exception>
#include <functional>

class RuntimeError;

using StdErrorBoxHandler = std::function<void(const RuntimeError& error, const QString& procedure)>;

// Installs the box (an empty handler goes back to logging); returns the handler it replaces.
StdErrorBoxHandler SetStdErrorBoxHandler(StdErrorBoxHandler handler);

// Reports a failure of procedure with the standard error box, titled with the procedure's name; an
// exception that is no RuntimeError is reported as an Automation error.
void ReportStdError(const std::exception& e, const QString& procedure);
