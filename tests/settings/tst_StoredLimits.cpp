#include "SettingsFixture.h"
#include "platform/ini/IniFile.h"
#include "settings/StoredLimits.h"
#include "settings/modProfile.h"
#include "util/modValue.h"

// What the program stores it reads back: values at the longest the program takes survive a save
// and a load unchanged, and a longer value in a record (as a camera may report it) is cut to what
// the profile holds instead of making the profile one the reader refuses.
class TestStoredLimits : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

    // A text of exactly n units that holds what the file format must escape or keep: blanks at
    // both ends, quotes, a backslash, "=", ";", "#", a tab, letters beyond ASCII and a character
    // outside the basic plane (two units). tag makes each setting's text its own.
    static QString awkwardText(const QString& tag, qsizetype n) {
        const QString piece = QStringLiteral(" \"q\" b\\s =;# \t\u00e9\u20ac") + QString::fromUcs4(U"\U0001F600") + ' ';
        QString t = tag;
        while (t.size() < n) t += piece;
        t.truncate(n);
        if (t.back().isHighSurrogate()) t.back() = 'x';
        return t;
    }

    void useProfile(const QByteArray& cameras) {
        m_home->write("p.tnl",
                      "[Column]\nNumOfColumn=1\n0=SysName\n[Column_SysName]\nCaption=Name\nWidth=80\n"
                      "Hide=b 0\n[General]\nToolbar=b -1\nStatusbar=b -1\n[Camera]\n" +
                          cameras);
        m_home->write("main.ini", "[General]\nLanguageConfig=english\nLoadLastConfiguration=1\nPrivateConfig=" +
                                      m_home->file("p.tnl").toUtf8() + "\n");
        RunLoadConfig();
    }
    void saveAndLoadAgain() {
        QVERIFY(SaveConfig(m_home->file("saved.tnl")));
        ResetAllGlobals();
        InitCameraRecords();
        forms::MsgBoxLog().clear();
        RunLoadConfig();
        QVERIFY2(forms::MsgBoxLog().isEmpty(), qPrintable(forms::MsgBoxLog().value(0).text.left(400)));
        QCOMPARE(ProfilePath, m_home->file("saved.tnl"));
    }

    // The settings that hold text: those whose default is text, and the status, which the
    // add-camera step stores as the camera reports it. A snapshot's file name belongs to the run
    // that made it and is not loaded again.
    static QList<int> textSettings() {
        QList<int> settings;
        for (int s = 0; s < kNumSettings; ++s) {
            const bool text = CameraSettingDefault(s, QDateTime()).typeId() == QMetaType::QString;
            if ((text || s == cs::SysStatus) && s != cs::TempFileName) settings.append(s);
        }
        return settings;
    }

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>();
        InitCameraRecords();
        ProfileHooks().notifyWindow = this;
    }
    void cleanup() { m_home.reset(); }

    void everyValueAtItsLongestComesBack() {
        useProfile("NumOfCamera=2\n[0]\nSysMACAddress=1.0.0.0.0.1\n[1]\nSysMACAddress=1.0.0.0.0.2\n");
        QCOMPARE(NumOfCamera, int16_t(2));
        const QList<int> settings = textSettings();
        QVERIFY(settings.size() > 30);
        for (int slot = 0; slot < 2; ++slot)
            for (int s : settings)
                CameraRecord[slot][s] =
                    val::Str(awkwardText(QStringLiteral("%1.%2:").arg(slot).arg(s), stored::MostCameraValue(s)));
        const qsizetype mostHost = stored::MainIniBoxLength("ProxyHost");
        ProxyHost = awkwardText("proxy:", mostHost);

        saveAndLoadAgain();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(NumOfCamera, int16_t(2));
        for (int slot = 0; slot < 2; ++slot) {
            for (int s : settings) {
                const QString expected =
                    awkwardText(QStringLiteral("%1.%2:").arg(slot).arg(s), stored::MostCameraValue(s));
                QVERIFY2(val::CStr(CameraRecord[slot][s]) == expected, qPrintable(CameraRecord[slot].Name(s)));
            }
        }
        QCOMPARE(ProxyHost, awkwardText("proxy:", mostHost));
    }

    // A longer value in the record is saved cut to the most the profile holds; a character of two
    // units is not split.
    void longerValueIsSavedCut_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("kept");
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("name") << int(cs::SysName) << QString(300, 'n') << 255;
        QTest::newRow("firmware") << int(cs::DevFWVersion) << QString(100000, 'f') << 255;
        QTest::newRow("status") << int(cs::SysStatus) << QString(256, 's') << 255;
        QTest::newRow("recipients") << int(cs::MailTo) << QString(5000, 'm') << 4096;
        QTest::newRow("path") << int(cs::AVIFilePath3) << "/" + QString(4096, 'd') << 4096;
        QTest::newRow("pair across the limit") << int(cs::SysLocation) << QString(254, 'l') + emoji + "tail" << 254;
    }
    void longerValueIsSavedCut() {
        QFETCH(int, setting);
        QFETCH(QString, value);
        QFETCH(int, kept);
        useProfile("NumOfCamera=1\n[0]\nSysMACAddress=1.0.0.0.0.1\n");
        CameraRecord[0][setting] = val::Str(value);
        saveAndLoadAgain();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(NumOfCamera, int16_t(1));
        QCOMPARE(val::CStr(CameraRecord[0][setting]), value.left(kept));
    }

    // A column caption longer than the reader takes (one an edited language file gives) is saved
    // cut, so the profile still loads.
    void longCaptionIsSavedCut() {
        useProfile("NumOfCamera=1\n[0]\nSysMACAddress=1.0.0.0.0.1\n");
        ColumnTable[0].Caption = QString(300, 'c');
        saveAndLoadAgain();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(NumOfCamera, int16_t(1));
        QCOMPARE(ColumnTable[0].Caption, QString(255, 'c'));
    }
};

TARNEL_TEST_MAIN(TestStoredLimits)
#include "tst_StoredLimits.moc"
