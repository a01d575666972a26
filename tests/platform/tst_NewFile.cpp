// Files made new: a name that is there in any form (a link that leads nowhere too) is never
// opened for writing, and a name that must be replaced is replaced itself, never written through.
#include "platform/camera/AviWriter.h"
#include "platform/files/NewFile.h"
#include "support/FreshRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The entry planted under the name before the file is made.
enum class Entry { Nothing, RegularFile, DanglingLink, LinkToFile, Folder, LinkToFolder };

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
}  // namespace
Q_DECLARE_METATYPE(Entry)

class TestNewFile : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

    QString inside() const { return m_home->file("inside"); }
    QString outside() const { return m_home->file("outside"); }
    QString name() const { return inside() + "/target.bin"; }

    // Plants the entry under name(); a link leads out of the folder: to outside/missing (which
    // must stay missing), to outside/kept (which must keep its bytes), to the outside folder.
    void plant(Entry entry) {
        QVERIFY(QDir().mkpath(inside()));
        QVERIFY(QDir().mkpath(outside()));
        m_home->write("outside/kept", "kept");
        switch (entry) {
        case Entry::Nothing: break;
        case Entry::RegularFile: m_home->write("inside/target.bin", "older"); break;
        case Entry::DanglingLink: QVERIFY(QFile::link(outside() + "/missing", name())); break;
        case Entry::LinkToFile: QVERIFY(QFile::link(outside() + "/kept", name())); break;
        case Entry::Folder: QVERIFY(QDir().mkdir(name())); break;
        case Entry::LinkToFolder: QVERIFY(QFile::link(outside(), name())); break;
        }
    }
    // Nothing was written outside the folder.
    void outsideUntouched() {
        QCOMPARE(QDir(outside()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"kept"});
        QCOMPARE(m_home->read("outside/kept"), QByteArray("kept"));
    }
    // The folder holds the name alone: no part file is left behind.
    void nothingLeftBeside() {
        QCOMPARE(QDir(inside()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"target.bin"});
    }

    static void entries() {
        QTest::addColumn<Entry>("entry");
        QTest::newRow("nothing") << Entry::Nothing;
        QTest::newRow("regular file") << Entry::RegularFile;
        QTest::newRow("dangling link") << Entry::DanglingLink;
        QTest::newRow("link to a file") << Entry::LinkToFile;
        QTest::newRow("folder") << Entry::Folder;
        QTest::newRow("link to a folder") << Entry::LinkToFolder;
    }

private slots:
    void init() { m_home = std::make_unique<testsupport::FreshRun>(false); }
    void cleanup() { m_home.reset(); }

    void anEntryOfAnyKindTakesTheName_data() { entries(); }
    void anEntryOfAnyKindTakesTheName() {
        QFETCH(Entry, entry);
        plant(entry);
        const bool free = entry == Entry::Nothing;
        QCOMPARE(files::NameTaken(name()), !free);
        const int fd = files::CreateNew(name(), 0600);
        QCOMPARE(fd >= 0, free);
        if (fd >= 0) {
            QVERIFY(::write(fd, "new", 3) == 3);
            ::close(fd);
            QCOMPARE(testsupport::PermissionsOf(name()), 0600);
        } else {
            QCOMPARE(errno, EEXIST);
        }
        QCOMPARE(files::IsRegularFile(name()), entry == Entry::Nothing || entry == Entry::RegularFile);
        if (entry == Entry::RegularFile) QCOMPARE(m_home->read("inside/target.bin"), QByteArray("older"));
        outsideUntouched();
    }

    // A recording is never begun in a file that is there, nor through a link.
    void aRecordingFileIsMadeNew_data() { entries(); }
    void aRecordingFileIsMadeNew() {
        QFETCH(Entry, entry);
        plant(entry);
        camera::AviWriter writer;
        QString why;
        QCOMPARE(writer.Open(name(), 320, 240, 10, &why), entry == Entry::Nothing);
        if (entry != Entry::Nothing) QVERIFY(!why.isEmpty());
        writer.Close();
        if (entry == Entry::RegularFile) QCOMPARE(m_home->read("inside/target.bin"), QByteArray("older"));
        if (entry == Entry::Nothing) QVERIFY(files::IsRegularFile(name()) && QFileInfo(name()).size() > 0);
        outsideUntouched();
    }

    // A fixed name rewritten again and again (the e-mail picture): a link of that name is
    // replaced by the file, what it leads to is left alone; a folder of that name is no file.
    void replacingReplacesTheNameNeverWhatItLeadsTo_data() { entries(); }
    void replacingReplacesTheNameNeverWhatItLeadsTo() {
        QFETCH(Entry, entry);
        plant(entry);
        QString why;
        const bool replaced = files::ReplaceFile(name(), "picture", 0600, &why);
        QCOMPARE(replaced, entry != Entry::Folder);
        if (replaced) {
            QVERIFY(files::IsRegularFile(name()));
            QCOMPARE(m_home->read("inside/target.bin"), QByteArray("picture"));
            QCOMPARE(testsupport::PermissionsOf(name()), 0600);
        } else {
            QVERIFY(!why.isEmpty());
            QVERIFY(QFileInfo(name()).isDir() && !isLink(name()));
        }
        nothingLeftBeside();
        outsideUntouched();
    }
};

TARNEL_TEST_MAIN(TestNewFile)
#include "tst_NewFile.moc"
