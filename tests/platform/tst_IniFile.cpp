#include "platform/ini/IniFile.h"
#include "support/TestSupport.h"
#include "util/RuntimeError.h"

#include <QFile>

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
    std::unique_ptr<testsupport::TestHome> m_home;

private slots:
    void init() { m_home = std::make_unique<testsupport::TestHome>(false); }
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

    void failedWriteLeavesOldFile() {
        IniFile ini;
        ini.WriteKey("S", "K", QString("old"));
        ini.SaveAs(path("f.ini"));
        const QByteArray before = m_home->read("f.ini");
        ini.WriteKey("S", "K", QString("new value that is longer"));
        IniFile::FailNextWriteAfter(5);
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
};

TARNEL_TEST_MAIN(TestIniFile)
#include "tst_IniFile.moc"
