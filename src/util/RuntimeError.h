#pragma once
// A failing step raises a RuntimeError with an error number and its description, like the
// run-time errors the program's procedures catch and report.
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>

enum ErrorNumber : int {
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errOutOfStack = 28,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,
    errFileExists = 58,
    errDiskFull = 61,
    errBadFileName = 64,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectVariable = 91,
    errInvalidFileFormat = 321,  // a file the program reads does not follow its format
    errObjectRequired = 424,
    errAutomation = 440,
};

class RuntimeError : public std::exception {
public:
    RuntimeError(int number, QString description = QString(), QString source = QString());

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // The standard description of a run-time error number ("Overflow", "Type mismatch", ...).
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

[[noreturn]] void RaiseError(int number, const QString& description = QString(), const QString& source = QString());

// The run-time error an exception stands for: a RuntimeError as it is, any other exception as an
// Automation error carrying its message.
RuntimeError AsRuntimeError(const std::exception& e);

// Runs one step and goes on when it fails: returns false when the step raised.
bool TryStep(const std::function<void()>& step);

// Runs one step of a sequence that must go on when a step fails; the first failure is kept (any
// other exception as an Automation error).
void RunKeepingFirstFailure(std::optional<RuntimeError>& failure, const std::function<void()>& step);
