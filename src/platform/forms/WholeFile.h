#pragma once
// Writing a file the program keeps (its settings, a profile, the camera network, a saved
// picture): the file afterwards holds either the whole new content or its old one. Every step is
// checked before the new file takes the old one's name, so a full or read-only disk never leaves
// an empty or half-written file behind.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

namespace forms {

inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Writes data to a temporary file created new beside path, syncs it to the disk and renames it
// over path. permissions, when given, are set before the first byte is written (a file system
// without Unix modes keeps its own). Returns why the file was not written, in the system's words
// ("No space left on device"), or an empty string when it was; on failure path is untouched.
QString WriteWholeFile(const QString& path, const QByteArray& data,
                       std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Whether the program folder takes a new file, and why not: a probe file is written there the way
// WriteWholeFile writes and removed again. Empty when it can be written.
QString FolderWriteProblem(const QString& folder);

// Test seam: the next WriteWholeFile (of a file of that name, when one is given) stops after this
// many bytes as on a full disk (-1: off).
void FailNextWriteAfter(qint64 bytes, const QString& fileName = QString());

}  // namespace forms
