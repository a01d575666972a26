#include "platform/forms/Forms.h"
#include "platform/forms/WholeFile.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <optional>

using testsupport::SmallDisk;

namespace {
enum class Disk { Full, PageLeft, ReadOnly, CutAt0, CutAt5 };
}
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
