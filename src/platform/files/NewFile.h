#pragma once
// Files the program makes are made new: a name that is already there in any form (a file, a
// folder, a symbolic link, one that leads nowhere too) is never opened for writing, so nothing
// is ever written through a link planted in a folder the program writes into.
#include <QByteArray>
#include <QString>

namespace files {

// True when the name exists in any form; a link is looked at itself, not followed.
bool NameTaken(const QString& path);

// True for a regular file itself: false for a link (to a file too), a folder, or nothing.
bool IsRegularFile(const QString& path);

// Creates the file, which must not exist in any form, and opens it for reading and writing with
// the given mode (less the umask). The descriptor (close-on-exec), or -1 with errno set (EEXIST
// when the name is taken, ELOOP never: a link counts as taken).
int CreateNew(const QString& path, unsigned mode);

// Whether a replacement waits for the disk. Kept files are synced, so a power cut leaves the old
// or the new content; a scratch picture the program rewrites for its own use (the alarm mail's
// picture, a capture on its way to Save Image) is replaced whole without waiting for the disk.
enum class Sync { Durable, NoWait };

// Replaces the file of that name with data, whole or not at all: data goes into a new file
// beside it (created as CreateNew does), is synced (unless sync is NoWait), and is renamed over
// the name. A link of that name is replaced itself, never followed. False with the reason in
// error when any step fails; the old file is then left as it was.
bool ReplaceFile(const QString& path, const QByteArray& data, unsigned mode, QString* error = nullptr,
                 Sync sync = Sync::Durable);

}  // namespace files
