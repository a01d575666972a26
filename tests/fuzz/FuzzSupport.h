#pragma once
// What every fuzz target sets up once, and the small helpers they share.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Called from LLVMFuzzerInitialize. Creates the application object (no windows), points
// TARNEL_HOME at a fresh temporary program folder (on tmpfs where there is one, with a copy of
// the shipped resources when asked), scales waits to 0, fixes the program's clock, keeps the
// network on loopback and lets every message box answer itself, so no input waits for a user.
void Start(bool withResources);

// A path inside the temporary program folder.
QString HomeFile(const QString& relative);

// Replaces a file of the program folder with bytes.
void WriteHomeFile(const QString& relative, const QByteArray& bytes);

// After each input: forgets the message boxes it showed, so the record does not grow for ever.
void EndInput();

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace fuzzsupport
