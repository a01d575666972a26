#include "platform/forms/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace forms {

namespace {
qint64 g_failAfter = -1;
QString g_failName;

// The cut the test seam asked for this write, or -1.
qint64 takeCut(const QString& path) {
    if (g_failAfter < 0 || (!g_failName.isEmpty() && QFileInfo(path).fileName() != g_failName)) return -1;
    g_failName.clear();
    return std::exchange(g_failAfter, -1);
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString reasonOf(const QFileDevice& file) {
    const QString text = file.errorString();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

// A read-only disk is said as such; the save file's own text speaks of the file only.
QString openReason(const QFileDevice& file, const QString& path) {
    struct statvfs disk {};
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::statvfs(folder.constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY)) return systemReason(EROFS);
    return reasonOf(file);
}

// A write that stops part-way sets no error: writing the rest again fails with the reason.
bool writeAll(QSaveFile& file, const QByteArray& data) {
    for (qint64 done = 0; done < data.size();) {
        const qint64 n = file.write(data.constData() + done, data.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Drops the temporary file and gives the reason back.
QString fail(QSaveFile& file, const QString& reason) {
    file.cancelWriting();
    return reason;
}
}  // namespace

void FailNextWriteAfter(qint64 bytes, const QString& fileName) {
    g_failAfter = bytes;
    g_failName = bytes < 0 ? QString() : fileName;
}

QString WriteWholeFile(const QString& path, const QByteArray& data, std::optional<QFileDevice::Permissions> permissions) {
    if (path.isEmpty()) return QStringLiteral("no file name");
    QSaveFile file(path);
    // Unbuffered: through a buffer, a write on a full file system reports every byte as written
    // and the commit then puts an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return openReason(file, path);
    if (permissions) file.setPermissions(*permissions);
    const qint64 failAfter = takeCut(path);
    const QByteArray part = failAfter >= 0 ? data.left(failAfter) : data;
    if (!writeAll(file, part)) return fail(file, reasonOf(file));
    if (failAfter >= 0) return fail(file, systemReason(ENOSPC));
    // The commit syncs too but passes over a failed sync; the bytes must be on the disk before
    // the old file goes.
    if (::fsync(file.handle()) != 0) return fail(file, systemReason(errno));
    if (!file.commit()) return reasonOf(file);
    return {};
}

QString FolderWriteProblem(const QString& folder) {
    const QString probe = folder + QStringLiteral("/.tarnel-write-test");
    const QString problem = WriteWholeFile(probe, QByteArrayLiteral("tarnel\n"));
    QFile::remove(probe);
    return problem;
}

}  // namespace forms
