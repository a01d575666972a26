#include "platform/files/ReadFile.h"

#include "platform/files/NewFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

QString sizeText(qint64 bytes, qint64 maxBytes, const QString& fileKind) {
    constexpr qint64 kMB = 1024 * 1024;
    const QString size = bytes >= kMB ? QStringLiteral("%1 MB").arg((bytes + kMB - 1) / kMB)
                                      : QStringLiteral("%1 bytes").arg(bytes);
    const QString most = maxBytes >= kMB ? QStringLiteral("%1 MB").arg(maxBytes / kMB)
                                         : QStringLiteral("%1 bytes").arg(maxBytes);
    return QStringLiteral("is %1, larger than %2 can be (%3)").arg(size, fileKind, most);
}

// A file that could not be opened or read, with the system's reason.
ReadFault unreadable(QString* why, int error) {
    if (why) *why = QStringLiteral("cannot be read (%1)").arg(SystemReason(error));
    return ReadFault::Unreadable;
}

ReadFault fail(ReadFault fault, QString* why, const QString& text) {
    if (why) *why = text;
    return fault;
}

// The fault of a name of that status, or None for a regular file of at most maxBytes.
ReadFault checkStatus(const struct stat& st, qint64 maxBytes, QString* why, const QString& fileKind) {
    const FileKind kind = KindOfMode(st.st_mode);
    if (kind != FileKind::Regular) return fail(ReadFault::NotRegular, why, KindText(kind));
    if (st.st_size > maxBytes) return fail(ReadFault::TooLarge, why, sizeText(st.st_size, maxBytes, fileKind));
    return ReadFault::None;
}

// Reads what the descriptor holds, at most maxBytes (one more byte is asked for, so a file that
// grew past the limit after the check is still refused).
ReadFault readAll(int fd, qint64 maxBytes, QByteArray* out, QString* why, const QString& fileKind) {
    QByteArray data;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(why, errno);
        if (n == 0) break;
        data.append(buffer, n);
        if (data.size() > maxBytes) return fail(ReadFault::TooLarge, why, sizeText(data.size(), maxBytes, fileKind));
    }
    *out = data;
    return ReadFault::None;
}

}  // namespace

QString KindText(FileKind kind) {
    switch (kind) {
    case FileKind::Missing: return QStringLiteral("does not exist");
    case FileKind::Regular: return {};
    case FileKind::Folder: return QStringLiteral("is a folder");
    case FileKind::NamedPipe: return QStringLiteral("is a named pipe");
    case FileKind::Device: return QStringLiteral("is a device");
    case FileKind::Socket: return QStringLiteral("is a socket");
    case FileKind::Link: return QStringLiteral("is a symbolic link");
    case FileKind::Other: break;
    }
    return QStringLiteral("is not a regular file");
}

QString Refusal(const QString& path, qint64 maxBytes, const QString& fileKind) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    QString why;
    checkStatus(st, maxBytes, &why, fileKind);
    return why;
}

ReadFault ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* out, QString* why,
                          const QString& fileKind) {
    out->clear();
    if (why) why->clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0) {
        const int error = errno;
        if (path.isEmpty() || error == ENOENT || error == ENOTDIR)
            return fail(ReadFault::Missing, why, KindText(FileKind::Missing));
        return unreadable(why, error);
    }
    if (const ReadFault fault = checkStatus(st, maxBytes, why, fileKind); fault != ReadFault::None) return fault;

    // Without waiting: should the name have become a pipe since the look above, the open does not
    // wait for a writer, and the check on the open file refuses it.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return fail(ReadFault::Missing, why, KindText(FileKind::Missing));
        return unreadable(why, error);
    }
    ReadFault fault = ReadFault::None;
    if (::fstat(fd, &st) != 0)
        fault = unreadable(why, errno);
    else
        fault = checkStatus(st, maxBytes, why, fileKind);
    if (fault == ReadFault::None) fault = readAll(fd, maxBytes, out, why, fileKind);
    ::close(fd);
    return fault;
}

}  // namespace files
