#include "platform/files/NewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {


// The side file of a replacement: hidden, of one length whatever the name it replaces, so a
// name as long as the folder takes still has room for its side file.
const QLatin1String kSidePrefix(".tarnel-");
const QLatin1String kSideSuffix(".part");
constexpr qsizetype kSideLetters = 12;
const char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
// The earlier side files, ".<name>.<random number in base 36>.part": a number of fewer digits
// than this is too rare to have been made by the program, and more likely someone else's file.
constexpr qsizetype kOldLettersMin = 10;
constexpr qsizetype kOldLettersMax = 13;  // 2^64 - 1 in base 36

QString sideName(const QString& folder) {
    QString name = folder + u'/' + kSidePrefix;
    for (qsizetype i = 0; i < kSideLetters; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return name + kSideSuffix;
}

bool allLetters(QStringView text) {
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))) return false;
    return true;
}

bool isOldSideName(const QString& fileName, const QString& forName) {
    if (!fileName.startsWith(u'.') || !fileName.endsWith(kSideSuffix)) return false;
    const QStringView inner = QStringView(fileName).mid(1, fileName.size() - 1 - kSideSuffix.size());
    const qsizetype dot = inner.lastIndexOf(u'.');
    if (dot < 1) return false;
    const QStringView name = inner.left(dot), number = inner.mid(dot + 1);
    bool fits = false;
    (void)number.toULongLong(&fits, 36);
    return number.size() >= kOldLettersMin && number.size() <= kOldLettersMax && number.front() != u'0' &&
           allLetters(number) && fits && (forName.isEmpty() || name == forName);
}

// Makes the side file of a replacement and locks it, so a removal of leftovers leaves it alone.
// A side file that such a removal holds (it is on its way out) or has removed is not used.
int makeSideFile(const QString& folder, unsigned mode, QString* part) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        *part = sideName(folder);
        const int fd = CreateNew(*part, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // A file system that takes no locks lets no removal lock the file either.
        const bool lost = ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? errno == EWOULDBLOCK : !NameLeadsTo(*part, fd);
        if (!lost) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Syncs the folder itself, so a name just given in it outlasts a power cut. A folder that cannot
// be opened or synced keeps the name as the file system's own writing does.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes one leftover: a regular file of this user, not written by a replacement now (the lock),
// and still under its name once locked.
bool removeLeftover(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat named {}, opened {};
    if (::lstat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid())
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool removed = ::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev &&
                         opened.st_ino == named.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && NameLeadsTo(path, fd) &&
                         ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool NameTaken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool NameLeadsTo(const QString& path, int fd) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

int CreateNew(const QString& path, unsigned mode) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(mode));
    if (fd < 0 && errno == ELOOP) errno = EEXIST;
    return fd;
}

bool WriteAll(int fd, const QByteArray& data) {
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

bool IsLeftoverName(const QString& fileName, const QString& forName) {
    if (fileName.size() == kSidePrefix.size() + kSideLetters + kSideSuffix.size() && fileName.startsWith(kSidePrefix) &&
        fileName.endsWith(kSideSuffix) && allLetters(QStringView(fileName).mid(kSidePrefix.size(), kSideLetters)))
        return true;
    return isOldSideName(fileName, forName);
}

int RemoveLeftovers(const QString& folder, const QString& forName) {
    int removed = 0;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        if (IsLeftoverName(name, forName) && removeLeftover(folder + u'/' + name)) ++removed;
    return removed;
}

bool ReplaceFile(const QString& path, const QByteArray& data, unsigned mode, QString* error, Sync sync,
                 qint64 cutAfter) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QFileInfo info(path);
    const QString folder = info.path();
    RemoveLeftovers(folder, info.fileName());
    QString part;
    const int fd = makeSideFile(folder, mode, &part);
    if (fd < 0) return fail(SystemReason(errno));
    // A second descriptor keeps the side file locked from the close (whose error counts) to the
    // rename, so no removal of leftovers takes it meanwhile.
    const int hold = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // Every step is checked; the first failure's reason is kept and the new file goes again.
    bool whole = false;
    if (cutAfter < 0) whole = WriteAll(fd, data);
    else if (WriteAll(fd, data.left(cutAfter))) errno = ENOSPC;  // the disk is full after cutAfter bytes
    whole = whole && (sync == Sync::NoWait || ::fsync(fd) == 0);
    int why = errno;
    if (::close(fd) != 0 && whole) {
        whole = false;
        why = errno;
    }
    const QByteArray partName = QFile::encodeName(part);
    if (whole && ::rename(partName.constData(), QFile::encodeName(path).constData()) == 0) {
        // The rename is on the disk only once the folder is: until then a power cut may take
        // the new name, and a first save with it. The new content stands under its name all the
        // same, so a folder that cannot be synced (one this user may write but not list cannot
        // be opened) does not make the save a failure: the caller would take back a save that
        // was made.
        if (sync == Sync::Durable) syncFolder(folder);
    } else {
        if (whole) why = errno;
        ::unlink(partName.constData());
        whole = false;
    }
    if (hold >= 0) ::close(hold);
    errno = why;
    return whole || fail(SystemReason(errno));
}

}  // namespace files
