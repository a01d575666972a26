#pragma once
// What stands under a name: the program reads and locks only regular files, and says what else
// it found (a named pipe would block a reader, a device may never end, a folder holds no text).
#include <QString>

#include <sys/types.h>

namespace files {

enum class FileKind { Missing, Regular, Folder, Link, NamedPipe, Device, Socket, Other };

// The kind of a file mode as stat gives it.
FileKind KindOfMode(mode_t mode);

// The kind of what the name leads to, a link followed (a link that leads nowhere is Missing).
FileKind KindOf(const QString& path);

// The kind of the name itself, a link not followed (Link).
FileKind EntryKindOf(const QString& path);

}  // namespace files
