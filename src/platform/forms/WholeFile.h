#pragma once
// Writing a file the program keeps (its settings, a profile, the camera network, a saved
// picture): the file afterwards holds either the whole new content or its old one. Every step is
// checked before the new file takes the old one's name, so a full or read-only disk never leaves
// an empty or half-written file behind.
#include <QByteArray>
#include <QString>

#include "platform/files/NewFile.h"

namespace forms {

inline constexpr unsigned kOwnerOnly = 0600;  // the files that hold log-ins and passwords

// Writes data to a new file beside path, created with mode (less the umask), syncs it to the
// disk and renames it over path; a link of that name is replaced, never followed. Returns why the
// file was not written, in the system's words ("No space left on device"), or an empty string
// when it was; on failure path is untouched. files::Sync::NoWait skips the wait for the disk, for
// pictures the program replaces for its own use.
QString WriteWholeFile(const QString& path, const QByteArray& data, unsigned mode = 0666,
                       files::Sync sync = files::Sync::Durable);

// Whether the program folder takes a new file, and why not: a probe file is written there the way
// WriteWholeFile writes and removed again. Empty when it can be written.
QString FolderWriteProblem(const QString& folder);

// Test seam: the next WriteWholeFile (of a file of that name, when one is given) fails as on a
// full disk after it has made its new file and written that many bytes into it (all of them when
// the content is shorter); its file is left as it was (-1: off).
void FailNextWriteAfter(qint64 bytes, const QString& fileName = QString());

}  // namespace forms
