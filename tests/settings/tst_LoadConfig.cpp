#include "SettingsFixture.h"
#include "platform/forms/WholeFile.h"
#include "platform/ini/IniFile.h"
#include "support/OddFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

class TestLoadConfig : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

    void writeMain(const QByteArray& extra) {
        m_home->write("main.ini", "[General]\r\n\tLanguageConfig = s\"english\"\r\n\tUserName = s\"op\"\r\n" + extra);
    }

private slots:
    void init() { m_home = std::make_unique<testsupport::FreshRun>(); }
    void cleanup() { m_home.reset(); }

    void missingMainIniIsWrittenAndRead() {
        QCOMPARE(RunLoadConfig(), int16_t(0));
        const QByteArray expected = "[General]\r\n"
                                    "\tPrivateConfig = s\"\"\r\n"
                                    "\tLanguageConfig = s\"english\"\r\n"
                                    "\tUserName = s\"admin\"\r\n"
                                    "\tPassword = a 12 8 7C 85 6F 47 C8 2E D2 40 5F C9 62 C8 22 3F A7 4E 28 C7 2C 7C\r\n";
        QCOMPARE(m_home->read("main.ini"), expected);
        QCOMPARE(CurrentLanguage, QString("english"));
        QCOMPARE(UserName, QString("admin"));
        QCOMPARE(Password, QString("admin"));
        QCOMPARE(DiskReservedSpace, 500);
        QCOMPARE(OverWriteTime, 1440);
        QCOMPARE(KeepMotionFile, 1);
        QCOMPARE(LoadLastConfiguration, 0);
        QCOMPARE(UseOverWrite, 0);
        QCOMPARE(OverWriteMode, 0);
        QCOMPARE(ProxyFlag, int16_t(0));
        QCOMPARE(ProxyHost, QString());
        QCOMPARE(ProxyPort, 0);
        QCOMPARE(ProfilePath, m_home->path() + "/template/new.ini");
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    // The default main.ini holds the scrambled password: only its owner may read it.
    void defaultMainIniIsOwnerOnly() {
        QCOMPARE(RunLoadConfig(), int16_t(0));
        QCOMPARE(testsupport::PermissionsOf(m_home->file("main.ini")), 0600);
    }

    // A default main.ini whose write fails leaves no file behind (the next start writes it
    // afresh) rather than a short one that every later start refuses.
    void failedDefaultWriteLeavesNoMainIni() {
        forms::FailNextWriteAfter(40);
        RunLoadConfig();
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("LoadConfig"));
        QVERIFY(!QFile::exists(m_home->file("main.ini")));
        // The run goes on with the default settings, as it would have after writing them.
        QCOMPARE(CurrentLanguage, QString("english"));
        QCOMPARE(Password, QString("admin"));

        forms::MsgBoxLog().clear();
        QCOMPARE(RunLoadConfig(), int16_t(0));
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(Password, QString("admin"));
    }

    // A stored password that cannot be unscrambled (cut short, bytes that are no hex, a seed the
    // program never writes) never becomes the empty password: one box names the file and the key
    // and says how to get the default log-in back, the log-in is barred, and the keys after the
    // bad line are still read (the last profile loads).
    void damagedPasswordBarsTheLogIn_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("cut short") << QByteArray("a 12 8 7C 85");
        QTest::newRow("not hex") << QByteArray("a 12 8 7C 85 6F 47 C8 2E D2 40 5F C9 62 C8 22 3F A7 4E 28 ZZ 2C 7C");
        QTest::newRow("seed overflows") << QByteArray("a 7FFFFFFF 1 00");
        QTest::newRow("negative seed") << QByteArray("a -7 1 41 42");
    }
    void damagedPasswordBarsTheLogIn() {
        QFETCH(QByteArray, stored);
        m_home->write("last.tnl", m_home->read("template/new.ini"));
        writeMain("Password = " + stored + "\r\nDiskReservedSpace=800\r\nLoadLastConfiguration=l 1\r\n"
                  "PrivateConfig=" + m_home->file("last.tnl").toUtf8() + "\r\n");
        QCOMPARE(RunLoadConfig(), int16_t(0));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const auto box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("Tarnel"));
        QCOMPARE(box.icon(), int(forms::vbCritical));
        QVERIFY2(box.text.contains("the key Password in section [General] of " + m_home->file("main.ini")),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains("delete main.ini"), qPrintable(box.text));
        QVERIFY(PasswordDamaged);
        QCOMPARE(UserName, QString("op"));
        QCOMPARE(DiskReservedSpace, 800);  // the keys after the damaged one are read
        QCOMPARE(ProfilePath, m_home->file("last.tnl"));
        QCOMPARE(m_home->read("main.ini").count(stored), 1);  // the file is left as it is

        // A sound password read later (main.ini mended) lifts the bar.
        writeMain("Password = " + IniFile::Scramble("admin", "7c3e").toUtf8() + "\r\n");
        QCOMPARE(RunLoadConfig(), int16_t(0));
        QVERIFY(!PasswordDamaged);
        QCOMPARE(Password, QString("admin"));
    }

    void readRules_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<int>("expected");
        QTest::newRow("reserved 499") << QByteArray("DiskReservedSpace=499") << "reserved" << 500;
        QTest::newRow("reserved 0") << QByteArray("DiskReservedSpace = l 0") << "reserved" << 500;
        QTest::newRow("reserved -5") << QByteArray("DiskReservedSpace=-5") << "reserved" << 500;
        QTest::newRow("reserved 5000") << QByteArray("DiskReservedSpace=5000") << "reserved" << 5000;
        QTest::newRow("overwrite 0") << QByteArray("OverWriteTime = l 0") << "overwrite" << 1440;
        QTest::newRow("overwrite 60") << QByteArray("OverWriteTime=60") << "overwrite" << 60;
        QTest::newRow("keep missing") << QByteArray() << "keep" << 1;
        QTest::newRow("keep ENABLE") << QByteArray("KeepMotionFile = s\"ENABLE\"") << "keep" << 1;
        QTest::newRow("keep DISABLE") << QByteArray("KeepMotionFile=DISABLE") << "keep" << 0;
        QTest::newRow("keep enable") << QByteArray("KeepMotionFile=enable") << "keep" << 0;
        QTest::newRow("proxy port 40000") << QByteArray("ProxyPort = l 40000") << "port" << 40000;
        QTest::newRow("proxy port 65535") << QByteArray("ProxyPort=65535") << "port" << 65535;
        QTest::newRow("proxy flag") << QByteArray("ProxyFlag = i 1") << "flag" << 1;
        QTest::newRow("last config") << QByteArray("LoadLastConfiguration = l 1") << "last" << 1;
    }
    void readRules() {
        QFETCH(QByteArray, line);
        QFETCH(QString, variable);
        QFETCH(int, expected);
        writeMain(line + "\r\n");
        QCOMPARE(RunLoadConfig(), int16_t(0));
        QVERIFY2(forms::MsgBoxLog().isEmpty(), qPrintable(forms::MsgBoxLog().value(0).text));
        const QMap<QString, int> got{{"reserved", DiskReservedSpace}, {"overwrite", OverWriteTime},
                                     {"keep", KeepMotionFile},        {"port", ProxyPort},
                                     {"flag", ProxyFlag},             {"last", LoadLastConfiguration}};
        QCOMPARE(got.value(variable), expected);
        QCOMPARE(ProfilePath, m_home->path() + "/template/new.ini");  // went on to the profile
        QCOMPARE(NumOfColumn, int16_t(6));
    }

    void badNumberShowsLoadConfigBox() {
        writeMain("DiskReservedSpace=800\r\nProxyHost=proxy.local\r\nProxyPort=abc\r\n");
        QCOMPARE(RunLoadConfig(), int16_t(0));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const auto box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("LoadConfig"));
        QCOMPARE(box.text, "Error 13. Type mismatch: the value \"abc\" of ProxyPort in section [General] of " +
                               m_home->file("main.ini") +
                               " cannot be used. Correct the value or remove its line in that file.");
        QCOMPARE(box.buttons(), int(forms::vbOKOnly));
        QCOMPARE(UserName, QString("op"));           // read before the failure
        QCOMPARE(DiskReservedSpace, 800);
        QCOMPARE(ProxyHost, QString("proxy.local"));
        QCOMPARE(ProxyPort, 0);
        QVERIFY(ProfilePath.isEmpty());  // no profile was loaded
    }

    // Numbers out of range name main.ini, the key and the value; main.ini is left as it was.
    void numberOutOfRangeNamesTheKey_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("port above 65535") << QByteArray("ProxyPort=70000") << "ProxyPort"
                                          << "70000";
        QTest::newRow("huge port") << QByteArray("ProxyPort=99999999999") << "ProxyPort"
                                   << "99999999999";
        QTest::newRow("huge reserved space") << QByteArray("DiskReservedSpace=99999999999") << "DiskReservedSpace"
                                             << "99999999999";
    }
    void numberOutOfRangeNamesTheKey() {
        QFETCH(QByteArray, line);
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeMain(line + "\r\n");
        const QByteArray before = m_home->read("main.ini");
        RunLoadConfig();
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().text,
                 "Error 6. Overflow: the value \"" + value + "\" of " + key + " in section [General] of " +
                     m_home->file("main.ini") + " cannot be used. Correct the value or remove its line in that file.");
        QCOMPARE(m_home->read("main.ini"), before);
    }

    // A space to keep free that the options box (four digits) cannot show is reported with the
    // file, the key and what to do; the start goes on with the default in its place, so the box
    // shows what is in effect. main.ini is left as it was.
    void reservedSpaceTheOptionsCannotShow_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<int>("inEffect");
        QTest::newRow("61000") << QByteArray("61000") << true << 500;
        QTest::newRow("10000") << QByteArray("l 10000") << true << 500;
        QTest::newRow("9999") << QByteArray("9999") << false << 9999;
    }
    void reservedSpaceTheOptionsCannotShow() {
        QFETCH(QByteArray, value);
        QFETCH(bool, reported);
        QFETCH(int, inEffect);
        writeMain("DiskReservedSpace = " + value + "\r\nProxyPort=8080\r\n");
        const QByteArray before = m_home->read("main.ini");
        QCOMPARE(RunLoadConfig(), int16_t(0));
        QCOMPARE(DiskReservedSpace, inEffect);
        QCOMPARE(ProxyPort, 8080);  // read after it: the start went on
        QCOMPARE(ProfilePath, m_home->path() + "/template/new.ini");
        QCOMPARE(m_home->read("main.ini"), before);
        if (!reported) {
            QVERIFY(forms::MsgBoxLog().isEmpty());
            return;
        }
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const auto box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("LoadConfig"));
        QCOMPARE(box.text, "Error 6. Overflow: the value \"" + QString(value).remove("l ") +
                               "\" of DiskReservedSpace in section [General] of " + m_home->file("main.ini") +
                               " cannot be used. Correct the value or remove its line in that file. Until then "
                               "the program keeps the default of 500 MB free.");
    }

    // A main.ini that is empty, garbage or names no language: one box says so and offers the
    // default settings. Yes writes a fresh main.ini and starts on it; No ends the start with the
    // file untouched.
    void damagedMainIni_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("yes");
        const QByteArray garbage = "[General]\r\nUserName=op\r\n\x01\x02 garbage \xff\r\n";
        const QByteArray noLanguage = "[General]\r\nUserName=op\r\n";
        for (const bool yes : {false, true}) {
            const char* answer = yes ? " yes" : " no";
            QTest::addRow("empty%s", answer) << QByteArray() << "is empty" << yes;
            QTest::addRow("comments only%s", answer) << QByteArray("; settings\r\n") << "holds no settings" << yes;
            QTest::addRow("garbage%s", answer) << garbage << "cannot be read (Bad line 3 in " << yes;
            QTest::addRow("no language%s", answer) << noLanguage << "names no language" << yes;
            QTest::addRow("language name too long%s", answer)
                << "[General]\r\nLanguageConfig=" + QByteArray(256, 'e') + "\r\n"
                << "holds a value of LanguageConfig that is longer than any it can use: \"eee" << yes;
            QTest::addRow("profile path too long%s", answer)
                << "[General]\r\nLanguageConfig=english\r\nPrivateConfig=/" + QByteArray(4096, 'p') + "\r\n"
                << "holds a value of PrivateConfig that is longer than any it can use: \"/ppp" << yes;
        }
    }
    void damagedMainIni() {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        QFETCH(bool, yes);
        m_home->write("main.ini", content);
        forms::ScriptMsgBoxAnswers({yes ? forms::vbYes : forms::vbNo});
        QCOMPARE(RunLoadConfig(), int16_t(yes ? 0 : 1));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const auto box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("Tarnel"));
        QCOMPARE(box.buttons(), int(forms::vbYesNo));
        QVERIFY2(box.text.startsWith("The program settings file " + m_home->file("main.ini") + " " + problem),
                 qPrintable(box.text));
        QVERIFY(box.text.contains("default settings"));
        if (!yes) {
            QCOMPARE(m_home->read("main.ini"), content);
            QVERIFY(UserName.isEmpty());
            return;
        }
        QCOMPARE(CurrentLanguage, QString("english"));
        QCOMPARE(UserName, QString("admin"));
        QCOMPARE(Password, QString("admin"));
        QCOMPARE(NumOfColumn, int16_t(6));
        QVERIFY(m_home->read("main.ini").startsWith("[General]\r\n\tPrivateConfig = s\"\"\r\n"));
    }

    // A value of megabytes is refused as soon as main.ini is read, in a box of a few lines: the
    // value cut, its length said.
    void hugeValueIsRefusedAtOnce() {
        const qsizetype size = 10 * 1024 * 1024;
        m_home->write("main.ini", "[General]\r\nUserName=op\r\nLanguageConfig=" + QByteArray(size, 'e') + "\r\n");
        forms::ScriptMsgBoxAnswers({forms::vbNo});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(RunLoadConfig(), int16_t(1));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const QString text = forms::MsgBoxLog().first().text;
        QVERIFY2(text.size() < 600, qPrintable(text.left(600)));
        QVERIFY2(text.contains("LanguageConfig"), qPrintable(text));
        QVERIFY2(text.contains(QLocale().toString(size) + " characters"), qPrintable(text));
    }

    // A damaged language file cannot tell of itself: one box in English names it and what is
    // wrong, the start ends, and the file stays as it was.
    void damagedLanguageFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << QByteArray() << "has no section [General]";
        QTest::newRow("garbage") << QByteArray("[General]\nstr_Msg13=x\n\x7f\x45\x4c\x46 binary\n")
                                 << "cannot be read (Bad line 3 in ";
        QTest::newRow("cut short") << QByteArray("[General]\nstr_Msg13=Error\n") << "has no section [frmLogin]";
    }
    void damagedLanguageFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        writeMain({});
        m_home->write("lang/english.ini", content);
        QCOMPARE(RunLoadConfig(), int16_t(1));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const auto box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("Tarnel"));
        QCOMPARE(box.icon(), int(forms::vbCritical));
        QVERIFY2(box.text.startsWith("The language file " + m_home->file("lang/english.ini") + " " + problem),
                 qPrintable(box.text));
        QVERIFY(box.text.contains("LanguageConfig"));
        QCOMPARE(m_home->read("lang/english.ini"), content);
        QVERIFY(UserName.isEmpty());
    }

    // main.ini a named pipe, a device, a folder or of megabytes: said at once with what it is, as
    // a damaged main.ini is. Yes starts on the default settings even where the name cannot be
    // replaced (a folder): the write's failure is told and the defaults run in memory.
    void oddMainIni_data() { testsupport::AddOddFileRows(); }
    void oddMainIni() {
        QFETCH(testsupport::OddFile, kind);
        QFETCH(QString, words);
        QVERIFY(testsupport::PlantOddFile(kind, m_home->file("main.ini")));
        forms::ScriptMsgBoxAnswers({forms::vbYes});
        {
            const testsupport::Deadline deadline(5000, "Reading main.ini");
            QCOMPARE(RunLoadConfig(), int16_t(0));
        }
        const auto box = forms::MsgBoxLog().first();
        QVERIFY2(box.text.contains("The program settings file " + m_home->file("main.ini") + " " + words),
                 qPrintable(box.text));
        QCOMPARE(box.buttons(), int(forms::vbYesNo));
        QCOMPARE(CurrentLanguage, QString("english"));
        QCOMPARE(UserName, QString("admin"));
        QCOMPARE(Password, QString("admin"));
        if (kind == testsupport::OddFile::Folder) {
            QCOMPARE(forms::MsgBoxLog().size(), 2);
            QVERIFY2(forms::MsgBoxLog()[1].text.contains(m_home->file("main.ini")), qPrintable(forms::MsgBoxLog()[1].text));
            QVERIFY(QFileInfo(m_home->file("main.ini")).isDir());
        } else {
            QCOMPARE(forms::MsgBoxLog().size(), 1);
            QVERIFY(m_home->read("main.ini").startsWith("[General]\r\n\tPrivateConfig = s\"\"\r\n"));
        }
    }

    // The language file a named pipe, a device, a folder or of megabytes: one box at once names
    // it and says what it is, and the start ends as for a damaged one.
    void oddLanguageFile_data() { testsupport::AddOddFileRows(); }
    void oddLanguageFile() {
        QFETCH(testsupport::OddFile, kind);
        QFETCH(QString, words);
        writeMain({});
        const QString path = m_home->file("lang/english.ini");
        QVERIFY(QFile::remove(path));
        QVERIFY(testsupport::PlantOddFile(kind, path));
        {
            const testsupport::Deadline deadline(5000, "Reading the language file");
            QCOMPARE(RunLoadConfig(), int16_t(1));
        }
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const auto box = forms::MsgBoxLog().first();
        QVERIFY2(box.text.startsWith("The language file " + path + " "), qPrintable(box.text));
        QVERIFY2(box.text.contains(path + " " + words), qPrintable(box.text));
    }

    // The template of the untitled profile a named pipe, a device, a folder or of megabytes: the
    // start goes on (the error box names it), as for a template that is missing.
    void oddTemplateProfile_data() { testsupport::AddOddFileRows(); }
    void oddTemplateProfile() {
        QFETCH(testsupport::OddFile, kind);
        QFETCH(QString, words);
        writeMain({});
        const QString path = m_home->file("template/new.ini");
        QVERIFY(QFile::remove(path));
        QVERIFY(testsupport::PlantOddFile(kind, path));
        {
            const testsupport::Deadline deadline(5000, "Reading the template profile");
            QCOMPARE(RunLoadConfig(), int16_t(0));
        }
        QCOMPARE(UserName, QString("op"));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QVERIFY2(forms::MsgBoxLog().first().text.contains(path + " " + words), qPrintable(forms::MsgBoxLog().first().text));
    }

    void missingLanguageFile_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("pathFirst");
        QTest::newRow("other") << "klingon" << false;
        QTest::newRow("japanese") << "japanese" << true;
    }
    void missingLanguageFile() {
        QFETCH(QString, language);
        QFETCH(bool, pathFirst);
        m_home->write("main.ini", "[General]\r\nLanguageConfig=" + language.toUtf8() + "\r\nUserName=x\r\n");
        QCOMPARE(RunLoadConfig(), int16_t(1));
        QCOMPARE(UserName, QString());  // nothing else was read
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const auto box = forms::MsgBoxLog().first();
        const QString path = m_home->path() + "/lang/" + language + ".ini";
        QCOMPARE(box.title, QString("Tarnel"));
        QCOMPARE(box.icon(), int(forms::vbCritical));
        QVERIFY(box.text.contains("language file"));
        QCOMPARE(box.text.startsWith(path), pathFirst);
        QCOMPARE(box.text.endsWith(path), !pathFirst);
    }
};

TARNEL_TEST_MAIN(TestLoadConfig)
#include "tst_LoadConfig.moc"
