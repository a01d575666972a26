#include "platform/files/InstanceLock.h"

#include "platform/files/NewFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

constexpr int kAttempts = 8;  // takes of a lock file that its holder removed meanwhile

}  // namespace

InstanceLock::Outcome InstanceLock::Take(const QString& path, const QByteArray& content) {
    Release();
    m_path = path;
    m_error = 0;
    m_entry = FileKind::Missing;
    if (folderHeldElsewhere(path)) return Outcome::HeldElsewhere;
    Outcome outcome = Outcome::Failed;
    bool again = true;
    for (int i = 0; i < kAttempts && again; ++i) {
        again = false;
        outcome = attempt(path, content, &again);
    }
    if (again) m_error = EAGAIN;
    // A copy that only locks the file (an earlier one) runs there.
    if (outcome == Outcome::HeldElsewhere) Release();
    return outcome;
}

// Locks the folder the lock file is in. A folder this process cannot open for it (one it may not
// list) or on which the system takes no lock leaves the lock file alone to tell.
bool InstanceLock::folderHeldElsewhere(const QString& path) {
    const QString folder = QFileInfo(path).path();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int taken = -1;
    while ((taken = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (taken == 0) {
        m_folderFd = fd;
        return false;
    }
    const bool elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return elsewhere;
}

InstanceLock::Outcome InstanceLock::attempt(const QString& path, const QByteArray& content, bool* again) {
    const QByteArray name = QFile::encodeName(path);
    m_entry = EntryKindOf(path);
    if (m_entry != FileKind::Missing && m_entry != FileKind::Regular) return Outcome::NotAFile;
    // Never through a link, and never waiting in the open: an entry put under the name since the
    // look above (a pipe) is refused below for what it is.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | kFlags, 0666);
    const bool writable = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A lock file this process may not write (a read-only disk) takes the lock all the same.
        const int why = errno;
        fd = ::open(name.constData(), O_RDONLY | kFlags);
        if (fd < 0) errno = why;
    }
    if (fd < 0) {
        m_error = errno;
        m_entry = EntryKindOf(path);
        return m_entry == FileKind::Missing || m_entry == FileKind::Regular ? Outcome::Failed
                                                                                    : Outcome::NotAFile;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = errno;
        m_entry = st.st_mode ? KindOfMode(st.st_mode) : FileKind::Other;
        ::close(fd);
        return Outcome::NotAFile;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Outcome::HeldElsewhere;
        *again = why == EINTR;
        m_error = why;
        return Outcome::Failed;
    }
    // A holder removes its file as it ends, and a new one may stand under the name by now: the
    // lock counts only on the file the name still leads to.
    if (!NameLeadsTo(path, fd)) {
        ::close(fd);
        *again = true;
        return Outcome::Failed;
    }
    m_fd = fd;
    m_entry = FileKind::Regular;
    // A file that has a second name elsewhere was not made by the program: locked, not written.
    m_written = writable && st.st_nlink == 1 && ::ftruncate(fd, 0) == 0 && WriteAll(fd, content);
    return Outcome::Taken;
}

void InstanceLock::Release() {
    if (m_fd >= 0) {
        // Removed while still locked, so a copy that opened it meanwhile finds it gone and makes
        // its own.
        if (NameLeadsTo(m_path, m_fd)) ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
        m_fd = -1;
        m_written = false;
    }
    // The folder last: no copy gets in before the lock file is gone.
    if (m_folderFd >= 0) ::close(m_folderFd);
    m_folderFd = -1;
}

}  // namespace files
