#include "platform/forms/WholeFile.h"

#include "platform/files/NewFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <utility>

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

unsigned modeOf(std::optional<QFileDevice::Permissions> permissions) {
    if (!permissions) return 0666;  // less the umask, as any new file
    static constexpr std::pair<QFileDevice::Permission, unsigned> bits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
        {QFileDevice::ReadGroup, 0040}, {QFileDevice::WriteGroup, 0020}, {QFileDevice::ExeGroup, 0010},
        {QFileDevice::ReadOther, 0004}, {QFileDevice::WriteOther, 0002}, {QFileDevice::ExeOther, 0001},
    };
    unsigned mode = 0;
    for (const auto& [permission, bit] : bits)
        if (permissions->testFlag(permission)) mode |= bit;
    return mode;
}
}  // namespace

void FailNextWriteAfter(qint64 bytes, const QString& fileName) {
    g_failAfter = bytes;
    g_failName = bytes < 0 ? QString() : fileName;
}

QString WriteWholeFile(const QString& path, const QByteArray& data, std::optional<QFileDevice::Permissions> permissions) {
    if (path.isEmpty()) return QStringLiteral("no file name");
    if (takeCut(path)) return QString::fromLocal8Bit(std::strerror(ENOSPC));
    // A new file beside the old one, every write and the sync checked, then renamed over it: a
    // full disk never leaves an empty file, and a link of that name is replaced, not followed.
    QString problem;
    if (!files::ReplaceFile(path, data, modeOf(permissions), &problem))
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
