#pragma once
// The lock that keeps a second copy of the program off a folder. It is an advisory lock (flock)
// on an open lock file: the system holds it for as long as the holder's file stays open and
// drops it when the holder ends in any way, so it does not depend on what the file holds. The
// file's content (the holder's process id, in the form earlier copies of the program read) is
// only for people and for those earlier copies.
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

    // Takes the lock of that file name, making the file when it is not there; a stale lock file
    // (its holder ended) is taken over as it is. content is written into a file this process
    // holds, when the file can be written.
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

    QString m_path;
    int m_fd = -1;
    bool m_written = false;
    FileKind m_entry = FileKind::Missing;
    int m_error = 0;
};

}  // namespace files
