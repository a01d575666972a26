#include "support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

bool PlantOddFile(OddFile kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case OddFile::NamedPipe: return ::mkfifo(name.constData(), 0600) == 0;
    case OddFile::Folder: return QDir().mkdir(path);
    case OddFile::Device: return QFile::link("/dev/zero", path);
    case OddFile::LinkToPipe: {
        const QString pipe = path + ".pipe";
        return ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0 && QFile::link(QFileInfo(pipe).fileName(), path);
    }
    case OddFile::Huge: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(qint64(40) * 1024 * 1024);
    }
    case OddFile::Socket: {
        sockaddr_un address{};
        if (name.size() >= qsizetype(sizeof(address.sun_path))) return false;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return false;
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);  // the name stays
        return bound;
    }
    }
    return false;
}

void AddOddFileRows() {
    QTest::addColumn<OddFile>("kind");
    QTest::addColumn<QString>("words");
    QTest::newRow("named pipe") << OddFile::NamedPipe << "is a named pipe";
    QTest::newRow("folder") << OddFile::Folder << "is a folder";
    QTest::newRow("link to /dev/zero") << OddFile::Device << "is a device";
    QTest::newRow("link to a named pipe") << OddFile::LinkToPipe << "is a named pipe";
    QTest::newRow("40 MB") << OddFile::Huge << "is 40 MB";
}

Deadline::Deadline(int ms, const char* what) {
    m_thread = std::thread([this, ms, what] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_done.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_dismissed; })) return;
        std::fprintf(stderr, "FAIL! %s did not end within %d ms: it waits on the file or reads without end\n", what, ms);
        std::fflush(stderr);
        std::_Exit(3);
    });
}

Deadline::~Deadline() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dismissed = true;
    }
    m_done.notify_all();
    m_thread.join();
}

}  // namespace testsupport
