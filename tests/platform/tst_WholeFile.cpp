#include "platform/forms/Forms.h"
#include "platform/forms/WholeFile.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::SmallDisk;

namespace {
enum class Disk { Full, PageLeft, ReadOnly, CutAt0, CutAt5 };

// What a write into a folder gave a user bound by the folder's mode bits.
struct Outcome {
    bool folderOpened = false;  // whether that user could open the folder (to list or sync it)
    QString problem;            // WriteWholeFile's answer
};

// Writes path as a user whom the folder's mode bits bind: this process when it is no superuser,
// else a child process that has given the superuser's rights up for those of "nobody" (the
// folder must then belong to that user).
constexpr uid_t kNobody = 65534;
Outcome writeAsBoundUser(const QString& folder, const QString& path, const QByteArray& data) {
    const auto attempt = [&] {
        Outcome o;
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        o.folderOpened = fd >= 0;
        if (fd >= 0) ::close(fd);
        o.problem = forms::WriteWholeFile(path, data);
        return o;
    };
    if (::geteuid() != 0) return attempt();
    int channel[2];
    if (::pipe(channel) != 0) return {true, QStringLiteral("no pipe")};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        const Outcome o = attempt();
        const QByteArray answer = QByteArray(o.folderOpened ? "1" : "0") + o.problem.toUtf8();
        const bool told = ::write(channel[1], answer.constData(), size_t(answer.size())) == answer.size();
        ::_exit(told ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;)
        if (n > 0) answer.append(buffer, n);
        else if (errno != EINTR) break;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.isEmpty())
        return {true, QStringLiteral("the child gave no answer")};
    return {answer.startsWith('1'), QString::fromUtf8(answer.mid(1))};
}
}  // namespace
Q_DECLARE_METATYPE(Disk)
Q_DECLARE_METATYPE(std::optional<Disk>)

class TestWholeFile : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TestHome> m_home;
    std::unique_ptr<SmallDisk> m_disk;

    QString path(const QString& name) const { return m_home->file(name); }
    QStringList files() const { return QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // Puts the folder on a small disk in the given state; false (with a skip) where no disk can
    // be mounted. The injected cuts need no disk.
    bool prepare(Disk disk) {
        if (disk == Disk::CutAt0 || disk == Disk::CutAt5) {
            forms::FailNextWriteAfter(disk == Disk::CutAt0 ? 0 : 5);
            return true;
        }
        m_disk = std::make_unique<SmallDisk>(m_home->path(), 256);
        if (!m_disk->mounted()) return false;
        if (disk == Disk::ReadOnly) return m_disk->setReadOnly(true);
        return m_disk->fill(disk == Disk::PageLeft ? 4096 : 0);
    }

private slots:
    void init() { m_home = std::make_unique<testsupport::TestHome>(false); }
    void cleanup() {
        forms::FailNextWriteAfter(-1);
        forms::ReleaseInstanceLock();
        m_disk.reset();
        m_home.reset();
    }

    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<Disk>("disk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << Disk::Full << "No space left on device";
        // The write starts and stops part-way: a buffered write would report success here and
        // commit an empty file.
        QTest::newRow("a page left") << Disk::PageLeft << "No space left on device";
        QTest::newRow("read-only disk") << Disk::ReadOnly << "Read-only file system";
        QTest::newRow("cut at once") << Disk::CutAt0 << "No space left on device";
        QTest::newRow("cut after 5 bytes") << Disk::CutAt5 << "No space left on device";
    }
    void failedWriteKeepsTheOldFile() {
        QFETCH(Disk, disk);
        QFETCH(QString, reason);
        const QByteArray old = "[S]\r\nK = s\"old\"\r\n";
        m_home->write("kept.ini", old);
        if (!prepare(disk)) QSKIP(qPrintable(m_disk ? m_disk->why() : QString("no disk")));
        const QStringList before = files();

        const QString problem = forms::WriteWholeFile(path("kept.ini"), QByteArray(64 * 1024, 'n'), forms::kOwnerOnly);
        QVERIFY(!problem.isEmpty());
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        QCOMPARE(m_home->read("kept.ini"), old);
        QCOMPARE(files(), before);  // no temporary file left behind
        // The next write is no longer cut.
        if (!m_disk) QVERIFY(forms::WriteWholeFile(path("kept.ini"), "new").isEmpty());
    }

    // The injected cut stops the real write: the new file is made first, so a folder that takes
    // no file fails for that reason, not as a full disk.
    void theCutComesAfterTheNewFileIsMade() {
        forms::FailNextWriteAfter(5);
        QVERIFY2(forms::WriteWholeFile(path("no-folder/x.ini"), "content").contains("No such file or directory"),
                 "the cut came before the file was made");
        QVERIFY(forms::WriteWholeFile(path("kept.ini"), "content").isEmpty());  // that was the next write
    }

    void writeReplacesTheFileWhole() {
        m_home->write("kept.ini", "old content that is longer than the new one");
        testsupport::OpenToAll(path("kept.ini"));
        QVERIFY(forms::WriteWholeFile(path("kept.ini"), "new", forms::kOwnerOnly).isEmpty());
        QCOMPARE(m_home->read("kept.ini"), QByteArray("new"));
        QCOMPARE(testsupport::PermissionsOf(path("kept.ini")), 0600);
        QVERIFY(forms::WriteWholeFile(path("fresh.ini"), QByteArray()).isEmpty());
        QVERIFY(QFile::exists(path("fresh.ini")));
        QVERIFY(!forms::WriteWholeFile(path("no-folder/x.ini"), "x").isEmpty());
        QCOMPARE(files(), QStringList({"fresh.ini", "kept.ini"}));
    }

    // A link planted under the name of a kept file (a profile, main.ini) is replaced by the new
    // file; what it points to is never written.
    void linkUnderTheNameIsReplacedNotFollowed_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("dangling link") << false;
    }
    void linkUnderTheNameIsReplacedNotFollowed() {
        QFETCH(bool, targetExists);
        QTemporaryDir outside;
        const QString target = outside.filePath("elsewhere.ini");
        if (targetExists) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("theirs") == 6);
        }
        QVERIFY(QFile::link(target, path("kept.ini")));

        QVERIFY(forms::WriteWholeFile(path("kept.ini"), "new", forms::kOwnerOnly).isEmpty());
        QVERIFY(!QFileInfo(path("kept.ini")).isSymLink());
        QCOMPARE(m_home->read("kept.ini"), QByteArray("new"));
        QCOMPARE(QFile::exists(target), targetExists);
        if (targetExists) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("theirs"));
        }
    }

    // A folder without room for the instance lock, or read-only, is not another copy running:
    // the start learns why the folder cannot be written instead.
    void unwritableFolderIsNoSecondCopy_data() {
        QTest::addColumn<Disk>("disk");
        QTest::newRow("full disk") << Disk::Full;
        QTest::newRow("read-only disk") << Disk::ReadOnly;
    }
    void unwritableFolderIsNoSecondCopy() {
        QFETCH(Disk, disk);
        forms::ReleaseInstanceLock();
        if (!prepare(disk)) QSKIP(qPrintable(m_disk->why()));
        const QStringList before = files();
        QVERIFY(!forms::PrevInstance());
        QVERIFY(!forms::ProgramFolderProblem().isEmpty());
        QVERIFY(!forms::FolderWriteProblem(m_home->path()).isEmpty());
        // No probe left behind; a lock file that could be made holds the lock, empty.
        QStringList after = files();
        if (after.removeAll("tarnel.lock")) QCOMPARE(m_home->read("tarnel.lock"), QByteArray());
        QCOMPARE(after, before);
        forms::ReleaseInstanceLock();
        QVERIFY(forms::ProgramFolderProblem().isEmpty());
    }

    // An empty lock file is what a start on a full disk may leave behind: it holds no process,
    // so it is no other copy either, on a full disk or after room was made.
    void emptyLockFileIsNoSecondCopy_data() {
        QTest::addColumn<std::optional<Disk>>("disk");
        QTest::newRow("full disk") << std::optional<Disk>(Disk::Full);
        QTest::newRow("read-only disk") << std::optional<Disk>(Disk::ReadOnly);
        QTest::newRow("room made") << std::optional<Disk>();
    }
    void emptyLockFileIsNoSecondCopy() {
        QFETCH(std::optional<Disk>, disk);
        forms::ReleaseInstanceLock();
        m_home->write("tarnel.lock", QByteArray());
        if (disk && !prepare(*disk)) QSKIP(qPrintable(m_disk->why()));
        QVERIFY(!forms::PrevInstance());
        QCOMPARE(forms::ProgramFolderProblem().isEmpty(), !disk);
        if (!disk) QVERIFY(!m_home->read("tarnel.lock").isEmpty());  // taken anew
        forms::ReleaseInstanceLock();
    }

    // A folder this user may write but not list cannot be opened for the sync that follows the
    // rename. The new content stands under its name by then: the save is made, and said so.
    void aFolderThatCannotBeListedStillTakesTheSave() {
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0711) == 0);  // the way in for that user
        const QString folder = dir.path() + "/drop";
        QVERIFY(QDir().mkdir(folder));
        const QString kept = folder + "/kept.ini";
        {
            QFile f(kept);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old") == 3);
        }
        const QByteArray name = QFile::encodeName(folder);
        if (::geteuid() == 0)
            QVERIFY(::chown(name.constData(), kNobody, kNobody) == 0 &&
                    ::chown(QFile::encodeName(kept).constData(), kNobody, kNobody) == 0);
        QVERIFY(::chmod(name.constData(), 0300) == 0);
        auto listable = qScopeGuard([&] { ::chmod(name.constData(), 0700); });

        const Outcome outcome = writeAsBoundUser(folder, kept, "new");
        QVERIFY2(!outcome.folderOpened, "the folder's mode bits do not bind this user");
        QCOMPARE(outcome.problem, QString());
        listable.dismiss();
        QVERIFY(::chmod(name.constData(), 0700) == 0);
        QFile f(kept);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.ini"});
    }

    void writableFolderHasNoProblem() {
        forms::ReleaseInstanceLock();
        QVERIFY(!forms::PrevInstance());
        QVERIFY(forms::ProgramFolderProblem().isEmpty());
        QVERIFY(forms::FolderWriteProblem(m_home->path()).isEmpty());
        QCOMPARE(files(), QStringList{"tarnel.lock"});
    }
};

TARNEL_TEST_MAIN(TestWholeFile)
#include "tst_WholeFile.moc"
