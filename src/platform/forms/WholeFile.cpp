#include "platform/forms/WholeFile.h"

#include "platform/files/NewFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace forms {

namespace {
qint64 g_failAfter = -1;
QString g_failName;

// Whether the test seam asked for this write to fail as on a full disk.
bool takeCut(const QString& path) {
    if (g_failAfter < 0 || (!g_failName.isEmpty() && QFileInfo(path).fileName() != g_failName)) return false;
    g_failName.clear();
    g_failAfter = -1;
    return true;
}
}  // namespace

void FailNextWriteAfter(qint64 bytes, const QString& fileName) {
    g_failAfter = bytes;
    g_failName = bytes < 0 ? QString() : fileName;
}

QString WriteWholeFile(const QString& path, const QByteArray& data, unsigned mode, files::Sync sync) {
    if (path.isEmpty()) return QStringLiteral("no file name");
    if (takeCut(path)) return QString::fromLocal8Bit(std::strerror(ENOSPC));
    // A new file beside the old one, every write and the sync checked, then renamed over it: a
    // full disk never leaves an empty file, and a link of that name is replaced, not followed.
    QString problem;
    if (!files::ReplaceFile(path, data, mode, &problem, sync))
        return problem.isEmpty() ? QStringLiteral("unknown error") : problem;
    return {};
}

QString FolderWriteProblem(const QString& folder) {
    const QString probe = folder + QStringLiteral("/.tarnel-write-test");
    const QString problem = WriteWholeFile(probe, QByteArrayLiteral("tarnel\n"));
    QFile::remove(probe);
    return problem;
}

}  // namespace forms
