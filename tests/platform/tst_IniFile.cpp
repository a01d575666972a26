#include "platform/forms/WholeFile.h"
#include "platform/ini/IniFile.h"
#include "support/FreshRun.h"
#include "support/OddFiles.h"
#include "util/RuntimeError.h"

#include <QFile>
#include <QRandomGenerator>

using testsupport::OpenToAll;
using testsupport::PermissionsOf;

class TestIniFile : public QObject {
    Q_OBJECT
    QString path(const QString& name) { return m_home->file(name); }
    // The file of the program folder, loaded.
    IniFile loaded(const QString& name) {
        IniFile ini;
        ini.SetFileName(path(name));
        ini.Load();
        return ini;
    }
    std::unique_ptr<testsupport::FreshRun> m_home;

private slots:
    void init() { m_home = std::make_unique<testsupport::FreshRun>(false); }
    void cleanup() { m_home.reset(); }

    void roundTrip_data() {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("16-bit") << QVariant::fromValue<short>(-32768);
        QTest::newRow("32-bit") << QVariant(2147483647);
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("quotes") << QVariant(QString("say \"hi\" \""));
        QTest::newRow("equals semicolon bracket") << QVariant(QString("a=b; [c] ;x"));
        QTest::newRow("leading blanks") << QVariant(QString("   padded  "));
        QTest::newRow("non-ASCII") << QVariant(QString::fromUtf8("Kamera Süd – 東京"));
        QTest::newRow("line breaks") << QVariant(QString("first\r\nsecond\\n"));
        QTest::newRow("empty") << QVariant(QString(""));
    }
    void roundTrip() {
        QFETCH(QVariant, value);
        IniFile w;
        w.WriteKey("General", "Key", value);
        w.SaveAs(path("a.ini"));
        IniFile r = loaded("a.ini");
        const QVariant got = r.ReadKey("General", "Key");
        QCOMPARE(got.typeId(), value.typeId());
        QCOMPARE(got, value);
    }

    void missingKeysReadEmpty() {
        IniFile ini;
        QCOMPARE(ini.ReadKey("frmMain", "str_x"), QVariant(QString("")));  // nothing loaded yet
        ini.WriteKey("A", "k", 1);
        QCOMPARE(ini.ReadKey("A", "other"), QVariant(QString("")));
        QCOMPARE(ini.ReadKey("B", "k"), QVariant(QString("")));
    }

    void readsPlainAndTypedLinesWithEitherLineEnd() {
        m_home->write("p.ini", "[General]\n  Plain=some text \r\n\tTyped = s\"x y\"\nQuoted = \"  q \"\n"
                               "; comment\n[Other]\nN=12\n");
        IniFile ini = loaded("p.ini");
        QCOMPARE(ini.ReadKey("General", "Plain").toString(), QString("some text"));
        QCOMPARE(ini.ReadKey("general", "TYPED").toString(), QString("x y"));
        QCOMPARE(ini.ReadKey("General", "Quoted").toString(), QString("  q "));
        QCOMPARE(ini.ReadKey("Other", "N").toString(), QString("12"));
    }

    void writesCrLfAndKeepsOtherKeys() {
        m_home->write("c.ini", "[S]\nA=1\nB=2\n");
        IniFile ini = loaded("c.ini");
        ini.WriteKey("S", "A", QString("new"));
        ini.Save();
        const QByteArray text = m_home->read("c.ini");
        QVERIFY(text.contains("\r\n"));
        QVERIFY(!text.contains("2\n") || text.contains("2\r\n"));
        IniFile back = loaded("c.ini");
        QCOMPARE(back.ReadKey("S", "A").toString(), QString("new"));
        QCOMPARE(back.ReadKey("S", "B").toString(), QString("2"));
    }

    // A byte-order mark, comments, blanks around names and "=" inside a value; comments stay
    // where they were when the file is saved again.
    void keepsCommentsAndReadsLooseLines() {
        m_home->write("k.ini", "\xEF\xBB\xBF; head\r\n[ Spaced ]\r\n# note\r\n  Url = a=b \r\n");
        IniFile ini = loaded("k.ini");
        QCOMPARE(ini.Sections(), QStringList{"Spaced"});
        QCOMPARE(ini.ReadKey("spaced", "url").toString(), QString("a=b"));
        ini.WriteKey("Spaced", "New", QString("x"));
        ini.Save();
        QCOMPARE(m_home->read("k.ini"), QByteArray("; head\r\n[Spaced]\r\n# note\r\n\tUrl = a=b\r\n\tNew = s\"x\"\r\n"));
    }

    void passwordIsScrambled() {
        IniFile w;
        w.WriteKey("General", "Password", QString("s3cret pässword"), "7c3e");
        w.SaveAs(path("m.ini"));
        const QByteArray text = m_home->read("m.ini");
        QVERIFY(!text.contains("s3cret"));
        IniFile r = loaded("m.ini");
        QCOMPARE(r.ReadKey("General", "Password", "7c3e").toString(), QString("s3cret pässword"));
        // A long password survives too.
        const QString longPw(45, 'x');
        QCOMPARE(IniFile::Unscramble(IniFile::Scramble(longPw, "7c3e"), "7c3e"), longPw);
    }

    void defaultTemplatePasswordIsAdmin() {
        QCOMPARE(IniFile::Unscramble("a 12 8 7C 85 6F 47 C8 2E D2 40 5F C9 62 C8 22 3F A7 4E 28 C7 2C 7C", "7c3e"),
                 QString("admin"));
    }

    // Any text without a NUL character, with a seed and step of the program's own choosing,
    // reads back as written.
    void scrambleRoundTripsRandomTexts() {
        auto* rng = QRandomGenerator::global();
        for (int n = 0; n < 2000; ++n) {
            QString text;
            const int length = rng->bounded(0, 70);
            for (int i = 0; i < length; ++i) {
                const int pick = rng->bounded(4);
                const char32_t c = pick == 0 ? char32_t(rng->bounded(1, 0x80))
                                 : pick == 1 ? char32_t(rng->bounded(0x80, 0x800))
                                 : pick == 2 ? char32_t(rng->bounded(0xE000, 0x10000))
                                             : char32_t(rng->bounded(0x10000, 0x110000));
                text += QString::fromUcs4(&c, 1);
            }
            const QString option = n % 7 == 0 ? QString("k") : QString("7c3e");
            const QString stored = IniFile::Scramble(text, option);
            QCOMPARE(IniFile::Unscramble(stored, option), text);
        }
    }

    // A scrambled value that the program cannot have written is a failed read, whatever its
    // seed and step: never a value read from outside the key.
    void malformedScrambledValueRaises_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("seed overflows") << "a 7FFFFFFF 1 00";
        QTest::newRow("negative seed") << "a -7 1 41 42";
        QTest::newRow("seed 0") << "a 0 1 41 00";
        QTest::newRow("seed above FF") << "a 100 1 41 00";
        QTest::newRow("negative step") << "a 12 -1 41 00";
        QTest::newRow("step 0") << "a 12 0 41 00";
        QTest::newRow("step above F") << "a 12 10 41 00";
        QTest::newRow("huge step") << "a 12 7FFFFFFF 41 42 43 00";
        QTest::newRow("byte above FF") << "a 12 8 141 00";
        QTest::newRow("byte not hex") << "a 12 8 4G 00";
        QTest::newRow("no terminator") << "a 12 8 41 42";
        QTest::newRow("no bytes") << "a 12 8";
        QTest::newRow("seed not hex") << "a zz 8 41 00";
        // The default password with a byte of its padding (after the terminating 0) damaged.
        QTest::newRow("padding not hex") << "a 12 8 7C 85 6F 47 C8 2E D2 40 5F C9 62 C8 22 3F A7 4E 28 ZZ 2C 7C";
    }
    void malformedScrambledValueRaises() {
        QFETCH(QString, stored);
        QCOMPARE(testsupport::ErrorOf([&] { IniFile::Unscramble(stored, "7c3e"); }), int(errInvalidFileFormat));
        m_home->write("m.ini", "[General]\r\n\tPassword = " + stored.toUtf8() + "\r\n");
        IniFile ini = loaded("m.ini");
        QCOMPARE(testsupport::ErrorOf([&] { ini.ReadKey("General", "Password", "7c3e"); }), int(errInvalidFileFormat));
    }

    // "[]" is a section of its own: it is saved, and its keys stay in it after a reload.
    void emptySectionNameSurvivesSave() {
        m_home->write("e.ini", "[A]\r\nx=1\r\n[]\r\ny=2\r\n");
        IniFile ini = loaded("e.ini");
        QCOMPARE(ini.ReadKey("", "y").toString(), QString("2"));
        ini.WriteKey("A", "z", 3);
        ini.Save();
        QCOMPARE(m_home->read("e.ini"), QByteArray("[A]\r\n\tx = 1\r\n\tz = l 3\r\n[]\r\n\ty = 2\r\n"));
        IniFile back = loaded("e.ini");
        QCOMPARE(back.ReadKey("A", "x").toString(), QString("1"));
        QCOMPARE(back.ReadKey("A", "y"), QVariant(QString("")));
        QCOMPARE(back.ReadKey("", "y").toString(), QString("2"));
        // An empty "[]" with nothing in it is kept as well; keys before any header stay there.
        m_home->write("e.ini", "top=0\r\n[]\r\n[B]\r\nb=1\r\n");
        IniFile again = loaded("e.ini");
        again.Save();
        QCOMPARE(m_home->read("e.ini"), QByteArray("\ttop = 0\r\n[]\r\n[B]\r\n\tb = 1\r\n"));
        QCOMPARE(loaded("e.ini").ReadKey("", "top"), QVariant(QString("")));
    }

    // The files hold log-ins and the mail password: only their owner may read them, whether
    // new, saved under another name or saved over a file that was readable by all.
    void savedFilesAreOwnerOnly() {
        IniFile ini;
        ini.WriteKey("S", "K", QString("secret"));
        ini.SaveAs(path("new.ini"));
        QCOMPARE(PermissionsOf(path("new.ini")), 0600);
        m_home->write("open.ini", "[S]\nK=1\n");
        QVERIFY(OpenToAll(path("open.ini")));
        QCOMPARE(PermissionsOf(path("open.ini")), 0644);
        IniFile open = loaded("open.ini");
        open.Save();
        QCOMPARE(PermissionsOf(path("open.ini")), 0600);
        QVERIFY(OpenToAll(path("open.ini")));
        ini.SaveAs(path("open.ini"));
        QCOMPARE(PermissionsOf(path("open.ini")), 0600);
    }

    void failedWriteLeavesOldFile() {
        IniFile ini;
        ini.WriteKey("S", "K", QString("old"));
        ini.SaveAs(path("f.ini"));
        const QByteArray before = m_home->read("f.ini");
        ini.WriteKey("S", "K", QString("new value that is longer"));
        forms::FailNextWriteAfter(5);
        QVERIFY(testsupport::ErrorOf([&] { ini.SaveAs(path("f.ini")); }) != 0);
        QCOMPARE(m_home->read("f.ini"), before);
    }

    void saveAsLeavesLoadedFileAlone() {
        m_home->write("orig.ini", "[S]\nK=1\n");
        IniFile ini = loaded("orig.ini");
        ini.WriteKey("S", "K", 2);
        ini.SaveAs(path("copy.ini"));
        QCOMPARE(m_home->read("orig.ini"), QByteArray("[S]\nK=1\n"));
        QVERIFY(QFile::exists(path("copy.ini")));
    }

    void failuresRaise() {
        IniFile ini;
        ini.SetFileName(path("missing.ini"));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ini.Load());
        m_home->write("bad.ini", "[S]\nno equals sign here\n");
        ini.SetFileName(path("bad.ini"));
        try {
            ini.Load();
            QFAIL("malformed file loaded");
        } catch (const RuntimeError& e) {
            QVERIFY(e.description().contains("line 2"));
        }
        m_home->write("bad.ini", "[S]\nK=1\n[T\n");
        QCOMPARE(testsupport::ErrorOf([&] { ini.Load(); }), int(errInvalidFileFormat));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ini.SaveAs(path("no/such/folder/x.ini")));
    }

    // Anything but a regular file of a settings file's size is refused at once, never waited on
    // nor read to its end: Path/File access error, naming the file and what it is.
    void oddFilesAreRefusedAtOnce_data() { testsupport::AddOddFileRows(); }
    void oddFilesAreRefusedAtOnce() {
        QFETCH(testsupport::OddFile, kind);
        QFETCH(QString, words);
        QVERIFY(testsupport::PlantOddFile(kind, path("odd.ini")));
        IniFile ini;
        ini.SetFileName(path("odd.ini"));
        const testsupport::Deadline deadline(5000, "Loading the odd file");
        try {
            ini.Load();
            QFAIL("the odd file was read");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), int(errPathFileAccess));
            QVERIFY2(e.description().contains(path("odd.ini") + " " + words), qPrintable(e.description()));
        }
    }

    // A link to a regular file is read: an operator may link a file of the program folder.
    void linkToRegularFileIsRead() {
        m_home->write("real.ini", "[S]\nK=1\n");
        QVERIFY(QFile::link(path("real.ini"), path("link.ini")));
        QCOMPARE(loaded("link.ini").ReadKey("S", "K"), QVariant("1"));
    }
};

TARNEL_TEST_MAIN(TestIniFile)
#include "tst_IniFile.moc"
