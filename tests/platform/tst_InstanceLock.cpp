// The lock that keeps a second copy of the program off its folder: held by another process it
// always means a copy runs, whatever its file holds; a stale one is taken over by one copy alone;
// a name that holds no file is told for what it is.
#include "platform/files/InstanceLock.h"
#include "platform/files/NewFile.h"
#include "platform/forms/Forms.h"
#include "support/OtherCopy.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using files::FileKind;
using testsupport::OtherCopy;

namespace {
// What is done to the running copy's lock file before the second start.
enum class Tamper { None, Emptied, OtherProcessId, Garbage, Deleted, ReplacedByAFile, ReplacedByAFolder };
}  // namespace
Q_DECLARE_METATYPE(Tamper)
Q_DECLARE_METATYPE(FileKind)

class TestInstanceLock : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TestHome> m_home;

    QString lockFile() const { return m_home->file("tarnel.lock"); }

    // A unix socket bound under the name, as a local server leaves one.
    static bool plantSocket(const QString& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path)) return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }

private slots:
    void init() {
        forms::ReleaseInstanceLock();
        m_home = std::make_unique<testsupport::TestHome>(false);
    }
    void cleanup() {
        forms::ReleaseInstanceLock();
        m_home.reset();
    }

    // The lock is the system's lock on the open file: emptying or rewriting the file does not
    // set it free, and the copy that finds it held neither runs nor touches the file.
    void aLockHeldElsewhereMeansACopyRuns_data() {
        QTest::addColumn<Tamper>("tamper");
        QTest::newRow("as the running copy wrote it") << Tamper::None;
        QTest::newRow("emptied") << Tamper::Emptied;
        QTest::newRow("naming a process that ended") << Tamper::OtherProcessId;
        QTest::newRow("garbage") << Tamper::Garbage;
        // The running copy's file is gone from the name: nothing left there to lock or read.
        QTest::newRow("deleted") << Tamper::Deleted;
        QTest::newRow("another file moved over it") << Tamper::ReplacedByAFile;
        QTest::newRow("a folder put in its place") << Tamper::ReplacedByAFolder;
    }
    void aLockHeldElsewhereMeansACopyRuns() {
        QFETCH(Tamper, tamper);
        OtherCopy running(m_home->path());
        QCOMPARE(running.answer(), QString("runs"));
        QByteArray content = m_home->read("tarnel.lock");
        QVERIFY(content.startsWith(QByteArray::number(running.pid()) + '\n'));
        if (tamper == Tamper::Emptied) content.clear();
        if (tamper == Tamper::OtherProcessId) content = "2147483646\nTarnel\nnowhere\n";
        if (tamper == Tamper::Garbage) content = "\x01\x02 not a lock";
        if (tamper == Tamper::Emptied || tamper == Tamper::OtherProcessId || tamper == Tamper::Garbage) {
            // Rewritten in place, as ": > tarnel.lock" does: the running copy's file stays open.
            QFile file(lockFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(content), content.size());
        }
        if (tamper >= Tamper::Deleted) QVERIFY(QFile::remove(lockFile()));
        if (tamper == Tamper::ReplacedByAFile) {
            content = "someone else's";
            const QString other = m_home->write("other", content);
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(lockFile()).constData()) == 0);
        }
        if (tamper == Tamper::ReplacedByAFolder) QVERIFY(QDir().mkdir(lockFile()));

        QVERIFY(forms::PrevInstance());
        QVERIFY(forms::ProgramFolderProblem().isEmpty());
        QVERIFY(forms::InstanceLockTrouble().file.isEmpty());
        // Nothing under the name is touched by the refused copy; what replaced the running copy's
        // file is not touched by its end either.
        const auto untouched = [&] {
            if (tamper == Tamper::Deleted) return !files::NameTaken(lockFile());
            if (tamper == Tamper::ReplacedByAFolder) return files::EntryKindOf(lockFile()) == FileKind::Folder;
            return m_home->read("tarnel.lock") == content;
        };
        QVERIFY(untouched());
        // A copy started as a process of its own is refused too.
        QCOMPARE(OtherCopy(m_home->path()).answer(), QString("refused"));
        QVERIFY(running.end());
        if (tamper >= Tamper::Deleted) QVERIFY(untouched());  // no longer its file
    }

    // A lock whose holder ended is taken over: the file it left (a crash) or none (an ordinary end).
    void aLockWhoseHolderEndedIsTakenOver_data() {
        QTest::addColumn<bool>("crashed");
        QTest::newRow("holder crashed") << true;
        QTest::newRow("holder ended") << false;
    }
    void aLockWhoseHolderEndedIsTakenOver() {
        QFETCH(bool, crashed);
        {
            OtherCopy earlier(m_home->path());
            QVERIFY(earlier.runs());
            if (crashed) earlier.kill();
            else QVERIFY(earlier.end());
        }
        QCOMPARE(QFile::exists(lockFile()), crashed);
        QVERIFY(!forms::PrevInstance());
        QVERIFY(forms::ProgramFolderProblem().isEmpty());
        QVERIFY(m_home->read("tarnel.lock").startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        QCOMPARE(OtherCopy(m_home->path()).answer(), QString("refused"));
        // The end of the run gives the lock up and takes its file away.
        forms::ReleaseInstanceLock();
        QVERIFY(!QFile::exists(lockFile()));
    }

    // Copies started together on a stale lock file (or none): one runs, whatever the timing.
    void copiesStartedTogetherRunOnce_data() {
        QTest::addColumn<bool>("staleFile");
        QTest::newRow("no lock file") << false;
        QTest::newRow("an empty stale lock file") << true;
    }
    void copiesStartedTogetherRunOnce() {
        QFETCH(bool, staleFile);
        for (int round = 0; round < 6; ++round) {
            if (staleFile) m_home->write("tarnel.lock", QByteArray());
            QCOMPARE(testsupport::CopiesThatRun(m_home->path(), 4), 1);
            QVERIFY(!QFile::exists(lockFile()));  // the one that ran took its lock file away
        }
    }

    // Under the lock file's name stands no file: that is what the start is told (the folder can
    // be written), at once, and the entry is left as it is.
    void aNameHoldingNoFileIsToldForWhatItIs_data() {
        QTest::addColumn<FileKind>("entry");
        QTest::newRow("folder") << FileKind::Folder;
        QTest::newRow("dangling link") << FileKind::Link;
        QTest::newRow("link to a file") << FileKind::Link;
        QTest::newRow("named pipe") << FileKind::NamedPipe;
        QTest::newRow("socket") << FileKind::Socket;
    }
    void aNameHoldingNoFileIsToldForWhatItIs() {
        QFETCH(FileKind, entry);
        QTemporaryDir outside;
        const QString target = outside.filePath("target");
        const QString row = QTest::currentDataTag();
        if (row == "folder") QVERIFY(QDir().mkdir(lockFile()));
        if (row == "dangling link") QVERIFY(QFile::link(target, lockFile()));
        if (row == "link to a file") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("theirs") == 6);
            file.close();
            QVERIFY(QFile::link(target, lockFile()));
        }
        if (row == "named pipe") QCOMPARE(::mkfifo(QFile::encodeName(lockFile()).constData(), 0600), 0);
        if (row == "socket" && !plantSocket(lockFile())) QSKIP("no unix socket can be made here");

        QElapsedTimer clock;
        clock.start();
        QVERIFY(!forms::PrevInstance());
        QVERIFY(clock.elapsed() < 5000);  // nothing waited on the pipe
        QCOMPARE(forms::ProgramFolderProblem(), QString());
        QCOMPARE(forms::InstanceLockTrouble().file, lockFile());
        QCOMPARE(forms::InstanceLockTrouble().entry, entry);
        QVERIFY(forms::InstanceLockTrouble().reason.isEmpty());
        forms::ReleaseInstanceLock();
        QCOMPARE(files::EntryKindOf(lockFile()), entry);
        if (row == "link to a file") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("theirs"));
        }
        QVERIFY(!QFile::exists(target) || row == "link to a file");
    }

    // A lock file with a second name (a hard link planted to another file) is locked, never
    // written: the other name keeps its bytes.
    void aFileWithASecondNameIsNotWritten() {
        m_home->write("kept.ini", "kept");
        QVERIFY(::link(QFile::encodeName(m_home->file("kept.ini")).constData(),
                       QFile::encodeName(lockFile()).constData()) == 0);
        QVERIFY(!forms::PrevInstance());
        QCOMPARE(OtherCopy(m_home->path()).answer(), QString("refused"));
        QCOMPARE(m_home->read("kept.ini"), QByteArray("kept"));
    }
};

TARNEL_TEST_MAIN(TestInstanceLock)
#include "tst_InstanceLock.moc"
