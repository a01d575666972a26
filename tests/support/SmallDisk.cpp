#include "support/SmallDisk.h"

#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

SmallDisk::SmallDisk(const QString& folder, int sizeKb) : m_folder(folder) {
    QTemporaryDir aside;
    if (!aside.isValid() || !CopyTree(folder, aside.path())) {
        m_why = QStringLiteral("the folder could not be copied aside");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(sizeKb) + "k";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_why = QStringLiteral("a tmpfs cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
    if (!CopyTree(aside.path(), folder)) m_why = QStringLiteral("the folder's files do not fit on the disk");
}

SmallDisk::~SmallDisk() {
    if (m_mounted) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool SmallDisk::fill(qint64 leaveBytes) {
    const QByteArray path = QFile::encodeName(m_folder + "/filler");
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const QByteArray block(4096, '\0');
    qint64 size = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
        if (n <= 0) break;
        size += n;
    }
    const bool full = errno == ENOSPC;
    const bool ok = full && (leaveBytes == 0 || ::ftruncate(fd, qMax<qint64>(0, size - leaveBytes)) == 0);
    ::close(fd);
    return ok;
}

bool SmallDisk::setReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", flags, nullptr) == 0;
}

}  // namespace testsupport
