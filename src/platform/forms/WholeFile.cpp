#include "platform/forms/WholeFile.h"

#include "platform/files/NewFile.h"

#include <QFile>
#include <QFileInfo>

namespace forms {

namespace {
qint64 g_failAfter = -1;
QString g_failName;

// How many bytes this write takes before it fails as on a full disk (the test seam), -1 for all.
qint64 takeCut(const QString& path) {
    if (g_failAfter < 0 || (!g_failName.isEmpty() && QFileInfo(path).fileName() != g_failName)) return -1;
    const qint64 cut = g_failAfter;
    g_failName.clear();
    g_failAfter = -1;
    return cut;
}
}  // namespace

void FailNextWriteAfter(qint64 bytes, const QString& fileName) {
    g_failAfter = bytes;
    g_failName = bytes < 0 ? QString() : fileName;
}

QString WriteWholeFile(const QString& path, const QByteArray& data, unsigned mode, files::Sync sync) {
    if (path.isEmpty()) return QStringLiteral("no file name");
    // A new file beside the old one, every write and the sync checked, then renamed over it: a
    // full disk never leaves an empty file, and a link of that name is replaced, not followed.
    QString problem;
    if (!files::ReplaceFile(path, data, mode, &problem, sync, takeCut(path)))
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
