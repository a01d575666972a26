// What the start finds in its program folder: a copy that runs there already (whatever its lock
// file was made to hold), a lock file's name that holds no file, and the side files of saves a
// crash or a power cut cut short.
#include "MainFixture.h"

#include "platform/widgets/ToolBars.h"
#include "support/OddFiles.h"
#include "support/OtherCopy.h"

#include <QDir>
#include <QAction>
#include <QFile>

#include <sys/stat.h>

class TestStartFolder : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    QString lockFile() const { return f->home->file("tarnel.lock"); }

private slots:
    void init() {
        forms::ReleaseInstanceLock();
        f = std::make_unique<MainFixture>();
    }
    void cleanup() {
        f.reset();
        forms::ReleaseInstanceLock();
    }

    // The running copy's lock file emptied or deleted by hand: the second start still says a
    // copy runs, and ends without writing anything.
    void aRunningCopyWithAnEmptiedLockEndsTheStart_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("lock file emptied") << false;
        QTest::newRow("lock file deleted") << true;
    }
    void aRunningCopyWithAnEmptiedLockEndsTheStart() {
        QFETCH(bool, deleted);
        testsupport::OtherCopy running(f->home->path());
        QVERIFY(running.runs());
        QFile lock(lockFile());
        if (deleted) QVERIFY(lock.remove());
        else QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.close();
        try {
            f->start();
            QFAIL("the second copy went on");
        } catch (const ProgramEnded& e) {
            QCOMPARE(e.code, 0);
        }
        QCOMPARE(f->boxes(),
                 QStringList{"Tarnel is already running. Only one copy of the program can run at a time."});
        QVERIFY(!QFile::exists(f->home->file("main.ini")));
        QCOMPARE(QFile::exists(lockFile()), !deleted);
        if (!deleted) QCOMPARE(f->home->read("tarnel.lock"), QByteArray());
        QVERIFY(running.end());
    }

    // A name that holds no file where the lock belongs: the program runs, and says what stands
    // there and that it cannot keep a second copy off; the folder itself is not said to be
    // unwritable.
    void aLockNameHoldingNoFileIsToldAtTheStart_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("kindKey");
        QTest::newRow("folder") << "folder" << "str_FileKind_Folder";
        QTest::newRow("dangling link") << "link" << "str_FileKind_Link";
        QTest::newRow("named pipe") << "pipe" << "str_FileKind_NamedPipe";
    }
    void aLockNameHoldingNoFileIsToldAtTheStart() {
        QFETCH(QString, entry);
        QFETCH(QString, kindKey);
        if (entry == "folder") QVERIFY(QDir().mkdir(lockFile()));
        if (entry == "link") QVERIFY(QFile::link(f->home->file("nowhere"), lockFile()));
        if (entry == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(lockFile()).constData(), 0600), 0);
        QVERIFY(f->start());
        const QString told = LangText("frmMain", "str_frmMain_LockNotAFile").arg(lockFile(), LangText("frmMain", kindKey));
        QVERIFY(!told.isEmpty() && !told.contains("%"));
        QCOMPARE(f->boxes(), QStringList{told});
        QVERIFY(!QFile::exists(f->home->file("nowhere")));
    }

    // A view layout file that cannot be used is told, and the view window keeps its built-in
    // layout: the profile, whose cameras bring the window up while it loads, loads all the same.
    void aViewLayoutThatCannotBeReadKeepsTheProfile_data() { testsupport::AddOddFileRows(); }
    void aViewLayoutThatCannotBeReadKeepsTheProfile() {
        QFETCH(testsupport::OddFile, kind);
        QFETCH(QString, words);
        const QString layout = f->home->file("lang/english_v.atb");
        QVERIFY(QFile::remove(layout));
        QVERIFY(testsupport::PlantOddFile(kind, layout));
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 0}});
        testsupport::Deadline deadline(20000, "a start on an odd view layout");
        QVERIFY(f->start());

        QCOMPARE(ProfilePath, f->home->file("four.tnl"));
        QCOMPARE(NumOfCamera, int16_t(2));
        QCOMPARE(f->boxes().size(), 1);
        const QString told = f->boxes().first();
        QVERIFY2(told.contains(layout + " " + words) && told.contains("built-in"), qPrintable(told));
        frmCam& view = CamWindow();
        QVERIFY(view.tbr->LayoutPath().startsWith(":/"));
        for (const char* id : {"ID_ViewList", "ID_View4Cameras", "ID_CameraFullScreen", "ID_Trigger2OFF"})
            QVERIFY2(view.tbr->HasTool(id), id);
        QVERIFY(!view.tbr->Tools("ID_View1Camera").action()->icon().isNull());
        QVERIFY(!view.tbr->Tools("ID_Mirror").Visible());
    }

    // The side files of cut saves (copies of the profile and the camera network, passwords
    // included) go at the start; files of other names stay.
    void leftoversOfCutSavesGoAtTheStart() {
        const QStringList gone = {".demo.tnl.3w5e11264sgsf.part", ".camnet.ini.1y2p0ij32e8e.part",
                                  ".main.ini.k1x9vq2m3n4p.part", ".tarnel-0a1b2c3d4e5f.part"};
        const QStringList kept = {".notes.2024.part", "notes.txt", "demo.tnl.3w5e11264sgsf.part"};
        for (const QString& name : gone + kept) f->home->write(name, "LoginPassword = s\"admin\"");
        QVERIFY(f->start());
        const QStringList left = QDir(f->home->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : gone) QVERIFY2(!left.contains(name), qPrintable(name));
        for (const QString& name : kept) QVERIFY2(left.contains(name), qPrintable(name));
    }
};

TARNEL_TEST_MAIN(TestStartFolder)
#include "tst_StartFolder.moc"
