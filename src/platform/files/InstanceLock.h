#pragma once
// The lock that keeps a second copy of the program off a folder. It is an advisory lock (flock),
// which the system holds for as long as the holder's descriptor stays open and drops when the
// holder ends in any way, so it does not depend on what any file holds. It is taken on the folder
// itself, which stands while a copy runs in it: deleting the lock file or moving another file
// over it does not set it free. The lock file is locked too, and holds the holder's process id,
// in the form earlier copies of the program read: they look for its lock, and people read it.
#include <QByteArray>
#include <QString>

#include "platform/files/FileKind.h"

namespace files {

class InstanceLock {
public:
    enum class Outcome {
        Taken,          // this process holds the lock
        HeldElsewhere,  // another process holds it
        NotAFile,       // the name holds no regular file (entry() says what): no lock is held
        Failed,         // the file could not be made or opened, or no lock taken on it (error())
    };

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the folder of that file name, then the file's, making the file when it
    // is not there; a stale lock file (its holder ended) is taken over as it is. content is
    // written into a file this process holds, when the file can be written. A run whose lock file
    // cannot be had (NotAFile, Failed) still holds the folder's lock where the system gives one.
    Outcome Take(const QString& path, const QByteArray& content);
    // Gives the lock up and removes its file (while the file still is the one locked).
    void Release();

    bool held() const { return m_fd >= 0; }
    // Whether the content went into the file (false on a full or read-only disk).
    bool written() const { return m_written; }
    FileKind entry() const { return m_entry; }
    int error() const { return m_error; }

private:
    Outcome attempt(const QString& path, const QByteArray& content, bool* again);
    bool folderHeldElsewhere(const QString& path);

    QString m_path;
    int m_folderFd = -1;  // the folder, locked
    int m_fd = -1;
    bool m_written = false;
    FileKind m_entry = FileKind::Missing;
    int m_error = 0;
};

}  // namespace files
