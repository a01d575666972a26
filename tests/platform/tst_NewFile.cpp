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

#include <sys/file.h>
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

    // The side file has one short length: a name as long as the folder takes is replaced too.
    void theLongestNamesCanBeReplaced_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("236 bytes") << QString(236, u'p');
        QTest::newRow("255 bytes") << QString(251, u'p') + ".jpg";
        QTest::newRow("255 bytes of two-byte letters") << QString(125, u'\u00e9') + "x.jpg";
    }
    void theLongestNamesCanBeReplaced() {
        QFETCH(QString, fileName);
        QVERIFY(QDir().mkpath(inside()));
        const QString path = inside() + '/' + fileName;
        for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
            QString why;
            QVERIFY2(files::ReplaceFile(path, content, 0600, &why), qPrintable(why));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
        QCOMPARE(QDir(inside()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
    }

    // Only the names the program gives its side files are leftovers; the earlier form of a
    // given name only for that name.
    void leftoverNames_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("forName");
        QTest::addColumn<bool>("leftover");
        QTest::newRow("fixed form") << ".tarnel-0a1b2c3d4e5f.part" << "" << true;
        QTest::newRow("fixed form, beside any file") << ".tarnel-zzzzzzzzzzzz.part" << "demo.tnl" << true;
        QTest::newRow("fixed form, too short") << ".tarnel-0a1b2c3d4e5.part" << "" << false;
        QTest::newRow("fixed form, too long") << ".tarnel-0a1b2c3d4e5f6.part" << "" << false;
        QTest::newRow("fixed form, capitals") << ".tarnel-0A1B2C3D4E5F.part" << "" << false;
        QTest::newRow("fixed form, other ending") << ".tarnel-0a1b2c3d4e5f.partx" << "" << false;
        QTest::newRow("earlier form") << ".demo.tnl.3w5e11264sgsf.part" << "" << true;
        QTest::newRow("earlier form, twelve digits") << ".main.ini.1y2p0ij32e8e.part" << "" << true;
        QTest::newRow("earlier form, of that name") << ".camnet.ini.k1x9vq2m3n4p.part" << "camnet.ini" << true;
        QTest::newRow("earlier form, of another name") << ".camnet.ini.k1x9vq2m3n4p.part" << "main.ini" << false;
        QTest::newRow("earlier form, past 64 bits") << ".demo.tnl.3w5e11264sgsg.part" << "" << false;
        QTest::newRow("earlier form, 14 digits") << ".demo.tnl.13w5e11264sgsf.part" << "" << false;
        QTest::newRow("earlier form, a short number") << ".notes.2024.part" << "" << false;
        QTest::newRow("earlier form, a leading zero") << ".demo.tnl.0w5e11264sgsf.part" << "" << false;
        QTest::newRow("earlier form, no name") << "..3w5e11264sgsf.part" << "" << false;
        QTest::newRow("not hidden") << "demo.tnl.3w5e11264sgsf.part" << "" << false;
        QTest::newRow("a download") << ".video.mp4.part" << "" << false;
        QTest::newRow("the file itself") << "demo.tnl" << "demo.tnl" << false;
    }
    void leftoverNames() {
        QFETCH(QString, fileName);
        QFETCH(QString, forName);
        QFETCH(bool, leftover);
        QCOMPARE(files::IsLeftoverName(fileName, forName), leftover);
    }

    // What the removal of leftovers takes: regular files of the side names, and nothing else
    // (a link of such a name, what it leads to, a folder, a pipe, a side file a replacement
    // still writes, any other name).
    void leftoversAreRemovedAndNothingElse() {
        plant(Entry::Nothing);
        const QStringList gone = {".tarnel-0a1b2c3d4e5f.part", ".demo.tnl.3w5e11264sgsf.part",
                                  ".main.ini.1y2p0ij32e8e7.part"};
        for (const QString& name : gone) m_home->write("inside/" + name, "secret");
        const QStringList kept = {"demo.tnl", ".notes.2024.part", ".tarnel-0a1b2c3d4e5f.part.bak", "x.part",
                                  ".tarnel-111111111111.part", ".tarnel-222222222222.part",
                                  ".tarnel-333333333333.part", ".tarnel-444444444444.part"};
        for (const QString& name : kept.mid(0, 4)) m_home->write("inside/" + name, "theirs");
        QVERIFY(QFile::link(outside() + "/kept", inside() + "/.tarnel-111111111111.part"));
        QVERIFY(QDir().mkdir(inside() + "/.tarnel-222222222222.part"));
        QCOMPARE(::mkfifo(QFile::encodeName(inside() + "/.tarnel-333333333333.part").constData(), 0600), 0);
        // A replacement in progress holds its side file locked.
        const int writing = files::CreateNew(inside() + "/.tarnel-444444444444.part", 0600);
        QVERIFY(writing >= 0 && ::flock(writing, LOCK_EX) == 0);
        m_home->write("inside/sub/.tarnel-0a1b2c3d4e5f.part", "below");

        QCOMPARE(files::RemoveLeftovers(inside()), gone.size());
        ::close(writing);
        QStringList left = kept + QStringList{"sub"};
        left.sort();
        QCOMPARE(QDir(inside()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), left);
        QCOMPARE(m_home->read("inside/sub/.tarnel-0a1b2c3d4e5f.part"), QByteArray("below"));  // the folder alone
        outsideUntouched();
    }

    // A replacement clears the leftovers beside it: every one of the fixed form, and those of
    // the earlier form of its own name.
    void replacingClearsItsLeftovers() {
        plant(Entry::RegularFile);
        m_home->write("inside/.tarnel-0a1b2c3d4e5f.part", "cut");
        m_home->write("inside/.target.bin.3w5e11264sgsf.part", "cut");
        m_home->write("inside/.other.bin.3w5e11264sgsf.part", "another file's");
        QVERIFY(files::ReplaceFile(name(), "new", 0600));
        QCOMPARE(QDir(inside()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({".other.bin.3w5e11264sgsf.part", "target.bin"}));
        QCOMPARE(m_home->read("inside/target.bin"), QByteArray("new"));
    }
};

TARNEL_TEST_MAIN(TestNewFile)
#include "tst_NewFile.moc"
