#include "platform/files/NewFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool writeAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// A fresh name beside the target, hidden, for a file that is renamed over it once it is whole.
QString sideName(const QString& path) {
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/.") + info.fileName() + u'.' +
           QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".part");
}

}  // namespace

bool NameTaken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

int CreateNew(const QString& path, unsigned mode) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(mode));
    if (fd < 0 && errno == ELOOP) errno = EEXIST;
    return fd;
}

bool ReplaceFile(const QString& path, const QByteArray& data, unsigned mode, QString* error, Sync sync) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QString part;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        part = sideName(path);
        fd = CreateNew(part, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(reason());
    // Every step is checked; the first failure's reason is kept and the new file goes again.
    bool whole = writeAll(fd, data) && (sync == Sync::NoWait || ::fsync(fd) == 0);
    int why = errno;
    if (::close(fd) != 0 && whole) {
        whole = false;
        why = errno;
    }
    const QByteArray partName = QFile::encodeName(part);
    if (whole && ::rename(partName.constData(), QFile::encodeName(path).constData()) == 0) return true;
    if (whole) why = errno;
    ::unlink(partName.constData());
    errno = why;
    return fail(reason());
}

}  // namespace files
