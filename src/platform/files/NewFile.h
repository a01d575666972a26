#pragma once
// Files the program makes are made new: a name that is already there in any form (a file, a
// folder, a symbolic link, one that leads nowhere too) is never opened for writing, so nothing
// is ever written through a link planted in a folder the program writes into.
#include <QByteArray>
#include <QString>

namespace files {

// The system's words for an error number ("No space left on device").
QString SystemReason(int error);

// True when the name exists in any form; a link is looked at itself, not followed.
bool NameTaken(const QString& path);

// True for a regular file itself: false for a link (to a file too), a folder, or nothing.
bool IsRegularFile(const QString& path);

// Creates the file, which must not exist in any form, and opens it for reading and writing with
// the given mode (less the umask). The descriptor (close-on-exec), or -1 with errno set (EEXIST
// when the name is taken, ELOOP never: a link counts as taken).
int CreateNew(const QString& path, unsigned mode);

// Whether the name still leads to the file open as fd (not removed or replaced meanwhile).
bool NameLeadsTo(const QString& path, int fd);

// Writes all of data at the descriptor's position; false with errno set (ENOSPC for a write
// that took nothing).
bool WriteAll(int fd, const QByteArray& data);

// Whether a replacement waits for the disk. Kept files are synced, so a power cut leaves the old
// or the new content; a scratch picture the program rewrites for its own use (the alarm mail's
// picture, a capture on its way to Save Image) is replaced whole without waiting for the disk.
enum class Sync { Durable, NoWait };

// Replaces the file of that name with data, whole or not at all: data goes into a new file
// beside it (created as CreateNew does, under a side name of fixed length, so any name the
// folder takes can be replaced), is synced (unless sync is NoWait), and is renamed over the name;
// then the folder is synced, so the new name outlasts a power cut, where the folder can be opened
// for it. A link of that name is replaced itself, never followed. False with the reason in error
// when a step up to the rename fails; the old file is then left as it was, and the side file
// removed. Once the rename is made the replacement counts as made. Leftovers of replacements cut short
// beside it (see RemoveLeftovers) are removed first.
// cutAfter is a test seam: 0 or more writes that many bytes into the new file and then fails as
// on a full disk.
bool ReplaceFile(const QString& path, const QByteArray& data, unsigned mode, QString* error = nullptr,
                 Sync sync = Sync::Durable, qint64 cutAfter = -1);

// Whether a file name is one the program gives the side file of a replacement: the fixed form
// ".tarnel-<12 letters or digits>.part", or the earlier ".<name>.<random number>.part" (of that
// name alone when forName is given).
bool IsLeftoverName(const QString& fileName, const QString& forName = QString());

// Removes the side files of replacements that were cut short (a crash, a power cut) from folder:
// files of the program's side names only (IsLeftoverName, the earlier form of forName alone when
// it is given), regular files of this user, never through a link, and none that a replacement
// still writes (it holds its side file locked). Returns how many were removed.
int RemoveLeftovers(const QString& folder, const QString& forName = QString());

}  // namespace files
