#include "util/RuntimeError.h"

RuntimeError::RuntimeError(int number, QString description, QString source)
    : m_number(number),
      m_description(description.isEmpty() ? standardDescription(number) : std::move(description)),
      m_source(std::move(source)) {
    m_what = QString("%1: %2").arg(m_number).arg(m_description).toStdString();
}

QString RuntimeError::standardDescription(int number) {
    switch (number) {
    case errInvalidCall: return "Invalid procedure call or argument";
    case errOverflow: return "Overflow";
    case errOutOfMemory: return "Out of memory";
    case errSubscript: return "Subscript out of range";
    case errDivisionByZero: return "Division by zero";
    case errTypeMismatch: return "Type mismatch";
    case errOutOfStack: return "Out of stack space";
    case errFileNotFound: return "File not found";
    case errFileAlreadyOpen: return "File already open";
    case errDeviceIO: return "Device I/O error";
    case errFileExists: return "File already exists";
    case errDiskFull: return "Disk full";
    case errBadFileName: return "Bad file name";
    case errPermissionDenied: return "Permission denied";
    case errPathFileAccess: return "Path/File access error";
    case errPathNotFound: return "Path not found";
    case errObjectVariable: return "Object variable or With block variable not set";
    case errObjectRequired: return "Object required";
    case errAutomation: return "Automation error";
    default: return QString("Application-defined or object-defined error");
    }
}

void RaiseError(int number, const QString& description, const QString& source) {
    throw RuntimeError(number, description, source);
}

RuntimeError AsRuntimeError(const std::exception& e) {
    if (const auto* known = dynamic_cast<const RuntimeError*>(&e)) return *known;
    return RuntimeError(errAutomation, QString::fromUtf8(e.what()));
}

bool TryStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RunKeepingFirstFailure(std::optional<RuntimeError>& failure, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        if (!failure) failure = AsRuntimeError(e);
    }
}
