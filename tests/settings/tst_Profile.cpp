#include "SettingsFixture.h"
#include "platform/ini/IniFile.h"
#include "support/OddFiles.h"
#include "settings/modProfile.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QLocale>

// Loading a profile: which file, the columns, the cameras and what each control is given.
class TestProfile : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;
    QList<QPair<int, ControlSetup>> m_controls;
    int m_toolbar = -1, m_statusbar = -1;

    static QByteArray header(int cameras, int columns = 1) {
        QByteArray t = "[Column]\nNumOfColumn=" + QByteArray::number(columns) + "\n";
        for (int i = 0; i < columns; ++i) t += QByteArray::number(i) + "=SysName\n";
        t += "[Column_SysName]\nCaption=Name\nWidth=80\nHide=b 0\n"
             "[General]\nToolbar=b 0\nStatusbar=b -1\n[Camera]\nNumOfCamera=" + QByteArray::number(cameras) + "\n";
        return t;
    }
    static QByteArray camera(int section, const QByteArray& mac, const QByteArray& extra = {}) {
        QByteArray t = "[" + QByteArray::number(section) + "]\nSysName=cam" + QByteArray::number(section) + "\n";
        if (!mac.isEmpty()) t += "SysMACAddress=" + mac + "\n";
        return t + extra;
    }
    int16_t loadWith(const QByteArray& profile, const QByteArray& mainExtra = {}) {
        m_home->write("p.tnl", profile);
        m_home->write("main.ini", "[General]\nLanguageConfig=english\nLoadLastConfiguration=1\nPrivateConfig=" +
                                      m_home->file("p.tnl").toUtf8() + "\n" + mainExtra);
        return RunLoadConfig();
    }

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>();
        InitCameraRecords();
        m_controls.clear();
        m_toolbar = m_statusbar = -1;
        ProfileHooks().setupControl = [this](int slot, const ControlSetup& c) { m_controls.append({slot, c}); };
        ProfileHooks().setToolbarVisible = [this](bool v) { m_toolbar = v; };
        ProfileHooks().setStatusBarVisible = [this](bool v) { m_statusbar = v; };
        ProfileHooks().notifyWindow = this;
    }
    void cleanup() { m_home.reset(); }

    void untitledProfileAtFreshStart() {
        RunLoadConfig();
        QCOMPARE(ProfilePath, m_home->path() + "/template/new.ini");
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(NumOfCamera, int16_t(0));
        QCOMPARE(NumOfColumn, int16_t(6));
        QCOMPARE(ColumnTable[2].Key, QString("SysMACAddress"));
        QCOMPARE(ColumnTable[2].Caption, QString("MAC Address"));
        QCOMPARE(m_toolbar, 1);
        QCOMPARE(m_statusbar, 1);
        QVERIFY(m_controls.isEmpty());  // no camera: no control touched
    }

    // Which profile is loaded: at start-up the last one only when asked for, in the profile
    // commands always; a last profile that is gone gives the untitled one.
    void profileChoice_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("loadLast");
        QTest::addColumn<QString>("privateConfig");
        QTest::addColumn<bool>("untitled");
        QTest::newRow("start, last wanted") << 0 << 1 << "p.tnl" << false;
        QTest::newRow("start, last deleted") << 0 << 1 << "gone.tnl" << true;
        QTest::newRow("start, last not wanted") << 0 << 0 << "p.tnl" << true;
        QTest::newRow("start, none named") << 0 << 1 << "" << true;
        QTest::newRow("command, last") << 1 << 0 << "p.tnl" << false;
        QTest::newRow("command, last deleted") << 1 << 0 << "gone.tnl" << true;
    }
    void profileChoice() {
        QFETCH(int, mode);
        QFETCH(int, loadLast);
        QFETCH(QString, privateConfig);
        QFETCH(bool, untitled);
        m_home->write("p.tnl", header(1) + camera(0, "0.1.2.3.4.5"));
        const QString named = privateConfig.isEmpty() ? QString() : m_home->file(privateConfig);
        m_home->write("main.ini", "[General]\nLanguageConfig=english\nLoadLastConfiguration=" +
                                      QByteArray::number(loadLast) + "\nPrivateConfig=" + named.toUtf8() + "\n");
        RunLoadConfig(mode);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(ProfilePath, untitled ? UntitledProfilePath() : named);
        QCOMPARE(NumOfCamera, int16_t(untitled ? 0 : 1));
    }

    void overwriteStartsEveryCameraOnItsFirstPath() {
        loadWith(header(1) + camera(0, "0.1.2.3.4.5", "DriverIndex=l 3\n"), "UseOverWrite=1\n");
        QCOMPARE(CameraRecord[0][cs::DriverIndex], val::Int(1));
        loadWith(header(1) + camera(0, "0.1.2.3.4.5", "DriverIndex=l 3\n"), "UseOverWrite=0\n");
        QCOMPARE(CameraRecord[0][cs::DriverIndex], val::Lng(3));
    }

    void duplicateMacSectionsSkipped() {
        QCOMPARE(loadWith(header(3) + camera(0, "0.1.2.3.4.5") + camera(1, "0.1.2.3.4.6") + camera(2, "0.1.2.3.4.5")),
                 int16_t(0));
        QCOMPARE(NumOfCamera, int16_t(2));
        QCOMPARE(CameraRecord[0][cs::SysName].toString(), QString("cam0"));
        QCOMPARE(CameraRecord[1][cs::SysName].toString(), QString("cam1"));
        QCOMPARE(CameraRecord[0][cs::CtrlIndex], val::Int(0));
        QCOMPARE(CameraRecord[1][cs::CtrlIndex], val::Int(1));
        QCOMPARE(m_toolbar, 0);
        QCOMPARE(m_statusbar, 1);
    }

    void missingMacsBothLoad() {
        loadWith(header(2) + camera(0, {}) + camera(1, {}));
        QCOMPARE(NumOfCamera, int16_t(2));
        QCOMPARE(CameraRecord[0][cs::SysMACAddress].toString(), QString("0.0.0.0.0.0"));
        QCOMPARE(CameraRecord[1][cs::SysGetImagePort], val::Int(8481));  // missing settings default
    }

    void controlsGetTheirValuesInOrder() {
        loadWith(header(2) + camera(0, "1.1.1.1.1.1", "RecordingActionMode=l 2\nUseMotionDetect=l 0\nMotionDetectMode=l 9\n"
                                                        "RotateAngle=l 180\nAVIRecordingKBytes=l 50\nDisplayDateMode=l 2\n"
                                                        "MotionSensitivity=l 20\n") +
                 camera(1, "2.2.2.2.2.2", "RecordingActionMode=l 0\nUseMotionDetect=l 1\nMotionDetectMode=l 11\n"));
        QCOMPARE(m_controls.size(), 2);
        QCOMPARE(m_controls[0].first, 0);
        const ControlSetup& c = m_controls[0].second;
        QCOMPARE(CameraRecord[0][cs::MotionDetectMode].toInt(), 11);
        QCOMPARE(c.MotionMode, 0);
        QCOMPARE(c.NotifyOption, 200);
        QCOMPARE(c.NotifyWindow, static_cast<QObject*>(this));
        QCOMPARE(c.NotifyId, 0);
        QCOMPARE(c.SnapshotFile, m_home->path() + "/Email 0.jpg");
        QCOMPARE(c.RotateAngle, 180);
        QCOMPARE(c.RecordKBytes, 50);
        QCOMPARE(c.DisplayDateMode, 2);
        QCOMPARE(c.MotionSensitivity, 20);
        // Motion detection on, not recording on motion: bit 2 cleared, the rest handed over.
        QCOMPARE(CameraRecord[1][cs::MotionDetectMode].toInt(), 9);
        QCOMPARE(m_controls[1].second.MotionMode, 9);
        QCOMPARE(m_controls[1].second.SnapshotFile, m_home->path() + "/Email 1.jpg");
    }

    void movedColumnLoadsFirst() {
        QByteArray p = "[Column]\nNumOfColumn=2\n0=SysIPAddress\n1=SysName\n"
                       "[Column_SysIPAddress]\nCaption=Address\nWidth=l 140\nHide=b -1\n"
                       "[Column_SysName]\nCaption=Name\nWidth=l 90\nHide=b 0\n"
                       "[General]\nToolbar=b -1\nStatusbar=b -1\n[Camera]\nNumOfCamera=0\n";
        loadWith(p);
        QCOMPARE(NumOfColumn, int16_t(2));
        QCOMPARE(ColumnTable[0].Key, QString("SysIPAddress"));
        QCOMPARE(ColumnTable[0].Caption, QString("Address"));
        QCOMPARE(ColumnTable[0].Width, 140);
        QCOMPARE(ColumnTable[0].Hide, int16_t(-1));
    }

    // A profile that cannot be read as a whole (a bad line, a file that is no profile, a value
    // that does not convert): the box tells the fault and that the file was left as it is, and
    // the program goes on with the untitled profile, so that no save writes over the file.
    void unreadableProfileLeavesItAndGoesUntitled_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("named");
        const QByteArray full = header(2) + camera(0, "9.9.9.9.9.0") + camera(1, "9.9.9.9.9.1");
        QTest::newRow("stray line at the end") << full + "oops\n" << "Error 321. Bad line 19 in ";
        QTest::newRow("not a profile")
            << QByteArray("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n")
            << "Error 321. Bad line 1 in ";
        QTest::newRow("66 columns") << header(0, 66) << "Error 9. ";
        QTest::newRow("no Toolbar") << QByteArray("[Column]\nNumOfColumn=0\n[Camera]\nNumOfCamera=0\n") << "Error 13. ";
        QByteArray wide = full;
        wide.replace("Width=80", "Width=99999999999");
        QTest::newRow("column width out of range") << wide << "Error 6. Overflow: the value \"99999999999\" of Width";
    }
    void unreadableProfileLeavesItAndGoesUntitled() {
        QFETCH(QByteArray, profile);
        QFETCH(QString, named);
        m_home->write("good.tnl", header(1) + camera(0, "1.0.0.0.0.1"));
        m_home->write("p.tnl", profile);
        m_home->write("main.ini", "[General]\nLanguageConfig=english\nLoadLastConfiguration=1\nPrivateConfig=" +
                                      m_home->file("p.tnl").toUtf8() + "\n");
        const QString leftText = "\r\n\r\nThe profile " + m_home->file("p.tnl") +
                                 " was not loaded and is left as it is. The program goes on with a new, untitled "
                                 "profile: saving it asks for a file name.";
        // The start (0) and the profile commands (1), each coming from a profile with a camera.
        for (int mode : {0, 1}) {
            LoadProfile(m_home->file("good.tnl"));
            QCOMPARE(NumOfCamera, int16_t(1));
            QCOMPARE(m_toolbar, 0);
            forms::MsgBoxLog().clear();
            QCOMPARE(RunLoadConfig(mode), int16_t(0));
            QCOMPARE(forms::MsgBoxLog().size(), 1);
            const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
            QCOMPARE(box.title, QString("LoadConfig"));
            QVERIFY2(box.text.startsWith(named), qPrintable(box.text));
            QVERIFY2(box.text.endsWith(leftText), qPrintable(box.text));
            QCOMPARE(ProfilePath, UntitledProfilePath());
            QCOMPARE(ProfileIni().FileName(), UntitledProfilePath());
            QCOMPARE(NumOfCamera, int16_t(0));
            QCOMPARE(NumOfColumn, int16_t(6));
            QCOMPARE(m_toolbar, 1);  // the untitled profile's bars
            QVERIFY(!ProfileCorrected);
            QCOMPARE(m_home->read("p.tnl"), profile);
        }
        // Opening it when main.ini could not record it loads it on its own: the same.
        LoadProfile(m_home->file("good.tnl"));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, LoadProfile(m_home->file("p.tnl")));
        QCOMPARE(ProfilePath, UntitledProfilePath());
        QCOMPARE(NumOfCamera, int16_t(0));
        QCOMPARE(m_home->read("p.tnl"), profile);
    }

    // A damaged untitled template (File > New, or the start without a last profile): the untitled
    // profile is current with no camera and nothing of the profile before it, and the template
    // is left as it is.
    void damagedTemplateGivesAnEmptyUntitledProfile() {
        loadWith(header(1) + camera(0, "1.0.0.0.0.1"));
        QCOMPARE(NumOfCamera, int16_t(1));
        const QByteArray damaged = m_home->read("template/new.ini") + "oops\n";
        m_home->write("template/new.ini", damaged);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, LoadProfile(UntitledProfilePath()));
        QCOMPARE(ProfilePath, UntitledProfilePath());
        QCOMPARE(NumOfCamera, int16_t(0));
        QVERIFY(ProfileIni().Sections().filter("Camera", Qt::CaseInsensitive).isEmpty());
        QCOMPARE(m_home->read("template/new.ini"), damaged);
    }

    // A camera count above 16: the box names the profile, the key, the value and the limit, and
    // the start goes on with the cameras of the sections the file holds below the limit.
    void tooManyCamerasNamedAndTheRestLoaded_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("cameras");
        QByteArray seventeen = header(17);
        for (int i = 0; i < 17; ++i) seventeen += camera(i, "9.9.9.9.9." + QByteArray::number(i));
        QTest::newRow("17 sections") << seventeen << "17" << 16;
        QByteArray three = header(0) + camera(0, "9.9.9.9.9.0") + camera(1, "9.9.9.9.9.1") + camera(2, "9.9.9.9.9.2");
        three.replace("NumOfCamera=0", "NumOfCamera = i 99");
        QTest::newRow("99 with three sections") << three << "99" << 3;
    }
    void tooManyCamerasNamedAndTheRestLoaded() {
        QFETCH(QByteArray, profile);
        QFETCH(QString, count);
        QFETCH(int, cameras);
        QCOMPARE(loadWith(profile), int16_t(0));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("Tarnel"));
        QCOMPARE(box.icon(), int(forms::vbExclamation));
        QVERIFY2(box.text.contains("The profile " + m_home->file("p.tnl") + " "), qPrintable(box.text));
        QVERIFY2(box.text.contains("\"" + count + "\" of NumOfCamera in section [Camera] is above the limit of 16"),
                 qPrintable(box.text));
        QCOMPARE(int(NumOfCamera), cameras);
        QCOMPARE(CameraRecord[cameras - 1][cs::SysName].toString(), "cam" + QString::number(cameras - 1));
        QCOMPARE(m_controls.size(), cameras);  // the start went on to the controls
        QVERIFY(ProfileCorrected);
        QCOMPARE(m_home->read("p.tnl"), profile);
    }

    // A camera count the file's sections do not bear out (below 0, or naming a section the file
    // lacks): the box names the profile, the key and the value or the missing sections; every
    // camera section the file holds is loaded and none is made up. The profile is marked
    // corrected and the file left as it is; a save writes the cameras as loaded, which then load
    // without a word.
    void countTheSectionsDoNotBearOut_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QStringList>("loaded");
        QByteArray below = header(0) + camera(0, "9.9.9.9.9.0") + camera(1, "9.9.9.9.9.1") + camera(2, "9.9.9.9.9.2");
        below.replace("NumOfCamera=0", "NumOfCamera = i -1");
        QTest::newRow("-1 with three sections")
            << below << "the value \"-1\" of NumOfCamera in section [Camera] is below 0"
            << QStringList{"cam0", "cam1", "cam2"};
        QByteArray gap = header(4) + camera(0, "9.9.9.9.9.0") + camera(1, "9.9.9.9.9.1") + camera(2, "9.9.9.9.9.2") +
                         camera(7, "9.9.9.9.9.7");
        QTest::newRow("4 with [3] missing")
            << gap << "names 4 cameras (NumOfCamera in section [Camera]) but has no section [3]."
            << QStringList{"cam0", "cam1", "cam2", "cam7"};
        const QByteArray two = header(3) + camera(1, "9.9.9.9.9.1");
        QTest::newRow("3 with [0] and [2] missing")
            << two << "names 3 cameras (NumOfCamera in section [Camera]) but has no section [0], [2]."
            << QStringList{"cam1"};
        // No count at all: no number, one out of range, none written.
        const QByteArray sections = camera(0, "9.9.9.9.9.0") + camera(1, "9.9.9.9.9.1");
        const struct {
            const char* row;
            QByteArray stored;
            QString shown;
        } noCount[] = {{"a text", "s\"four\"", "\"four\""},
                       {"beyond 32 bits", "l 2147483647", "\"2147483647\""},
                       {"beyond 16 bits", "99999", "\"99999\""}};
        for (const auto& c : noCount) {
            QByteArray text = header(0) + sections;
            text.replace("NumOfCamera=0", "NumOfCamera = " + c.stored);
            QTest::newRow(c.row) << text << "the value " + c.shown + " of NumOfCamera in section [Camera] is not a number of cameras."
                                 << QStringList{"cam0", "cam1"};
        }
        QByteArray unwritten = header(0) + sections;
        unwritten.replace("NumOfCamera=0\n", "");
        QTest::newRow("no count") << unwritten << "the value \"\" of NumOfCamera in section [Camera] is not a number of cameras."
                                  << QStringList{"cam0", "cam1"};
    }
    void countTheSectionsDoNotBearOut() {
        QFETCH(QByteArray, profile);
        QFETCH(QString, named);
        QFETCH(QStringList, loaded);
        QCOMPARE(loadWith(profile), int16_t(0));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("Tarnel"));
        QCOMPARE(box.icon(), int(forms::vbExclamation));
        QVERIFY2(box.text.startsWith("The profile " + m_home->file("p.tnl") + " "), qPrintable(box.text));
        QVERIFY2(box.text.contains(named), qPrintable(box.text));
        const auto names = [] {
            QStringList out;
            for (int i = 0; i < NumOfCamera; ++i) out << CameraRecord[i][cs::SysName].toString();
            return out;
        };
        QCOMPARE(names(), loaded);
        QCOMPARE(m_controls.size(), loaded.size());
        QVERIFY(ProfileCorrected);
        QCOMPARE(m_home->read("p.tnl"), profile);

        QVERIFY(SaveConfig(QString()));
        ResetAllGlobals();
        InitCameraRecords();
        forms::MsgBoxLog().clear();
        RunLoadConfig();
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(!ProfileCorrected);
        QCOMPARE(names(), loaded);
    }

    // A number out of range or no number at all: the box names the profile, the section, the
    // key and the value, and the profile is left as it was.
    void badNumberNamesTheProfileAndKey_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("named");
        QByteArray wide = header(0);
        wide.replace("Width=80", "Width=99999999999");
        QTest::newRow("column width") << wide
                                      << "Overflow: the value \"99999999999\" of Width in section [Column_SysName]";
        QByteArray columns = header(0);
        columns.replace("NumOfColumn=1", "NumOfColumn=many");
        QTest::newRow("column count") << columns
                                      << "Type mismatch: the value \"many\" of NumOfColumn in section [Column]";
    }
    void badNumberNamesTheProfileAndKey() {
        QFETCH(QByteArray, profile);
        QFETCH(QString, named);
        loadWith(profile);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("LoadConfig"));
        QVERIFY2(box.text.contains(named + " of " + m_home->file("p.tnl") + " cannot be used."), qPrintable(box.text));
        QVERIFY(box.text.startsWith("Error 6. ") || box.text.startsWith("Error 13. "));
        QCOMPARE(m_home->read("p.tnl"), profile);
    }

    // A value longer than any a camera or the program gives (a 10 MB camera name would hold the
    // main window for many seconds) refuses the profile as a bad line does: the file, the section,
    // the key and the length are named, the value cut, the file left as it is.
    void tooLongValueRefusesTheProfile_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("length");
        const auto withValue = [](const QByteArray& from, const QByteArray& to) {
            QByteArray p = header(1) + camera(0, "1.0.0.0.0.1", "LoginPassword=secret\n");
            p.replace(from, to);
            return p;
        };
        const int tenMB = 10 * 1024 * 1024;
        QTest::newRow("10 MB camera name") << withValue("SysName=cam0", "SysName=" + QByteArray(tenMB, 'n'))
                                          << "0" << "SysName" << 255 << tenMB;
        QTest::newRow("password") << withValue("LoginPassword=secret", "LoginPassword=s\"" + QByteArray(256, 'p') + "\"")
                                  << "0" << "LoginPassword" << 255 << 256;
        QTest::newRow("recording path") << withValue("SysName=cam0", "SysName=cam0\nAVIFilePath=/" + QByteArray(4096, 'd'))
                                        << "0" << "AVIFilePath" << 4096 << 4097;
        QTest::newRow("mail addresses") << withValue("SysName=cam0", "SysName=cam0\nMailTo=" + QByteArray(5000, 'm'))
                                        << "0" << "MailTo" << 4096 << 5000;
        QTest::newRow("column caption") << withValue("Caption=Name", "Caption=" + QByteArray(256, 'c'))
                                        << "Column_SysName" << "Caption" << 255 << 256;
        QTest::newRow("column width") << withValue("Width=80", "Width=" + QByteArray(100000, '9'))
                                      << "Column_SysName" << "Width" << 255 << 100000;
        QTest::newRow("camera count") << withValue("NumOfCamera=1", "NumOfCamera=" + QByteArray(100000, '7'))
                                      << "Camera" << "NumOfCamera" << 255 << 100000;
    }
    void tooLongValueRefusesTheProfile() {
        QFETCH(QByteArray, profile);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, most);
        QFETCH(int, length);
        QCOMPARE(loadWith(profile), int16_t(0));
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("LoadConfig"));
        const QString file = m_home->file("p.tnl");
        QVERIFY2(box.text.startsWith(QStringLiteral("Error 321. The profile %1 holds a value of %2 in section [%3] that is "
                                                    "longer than any value a camera or the program can use (at most %4 characters): \"")
                                         .arg(file, key, section, QLocale().toString(most))),
                 qPrintable(box.text.left(400)));
        QVERIFY2(box.text.contains("...\" (" + QLocale().toString(length) + " characters).\r\n\r\nThe profile " + file +
                                   " was not loaded and is left as it is."),
                 qPrintable(box.text.left(400)));
        QVERIFY(box.text.size() < 1000);
        QCOMPARE(ProfilePath, UntitledProfilePath());
        QCOMPARE(NumOfCamera, int16_t(0));
        QCOMPARE(m_home->read("p.tnl"), profile);
    }

    // The longest values of each kind load as they are.
    void longestSaneValuesLoad() {
        const QByteArray name(255, 'n');
        const QByteArray path = "/" + QByteArray(4095, 'd');
        const QByteArray mail(4096, 'm');
        QByteArray p = header(1) + camera(0, "1.0.0.0.0.1", "AVIFilePath=" + path + "\nMailTo=" + mail + "\n");
        p.replace("SysName=cam0", "SysName=" + name);
        p.replace("Caption=Name", "Caption=" + name);
        loadWith(p);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(ProfilePath, m_home->file("p.tnl"));
        QCOMPARE(NumOfCamera, int16_t(1));
        QCOMPARE(CameraRecord[0][cs::SysName].toString(), QString(name));
        QCOMPARE(CameraRecord[0][cs::AVIFilePath].toString(), QString(path));
        QCOMPARE(CameraRecord[0][cs::MailTo].toString(), QString(mail));
        QCOMPARE(ColumnTable[0].Caption, QString(name));
    }

    void saveAsWritesAReloadableProfile() {
        loadWith(header(5) + camera(0, "1.0.0.0.0.1") + camera(1, "1.0.0.0.0.2") + camera(2, "1.0.0.0.0.3") +
                 camera(3, "1.0.0.0.0.4") + camera(4, "1.0.0.0.0.5", "LoginPassword=secret4\n"));
        QCOMPARE(NumOfCamera, int16_t(5));
        const QByteArray templateBefore = m_home->read("template/new.ini");
        NumOfCamera = 4;  // the last camera was deleted
        CameraRecord[0][cs::AVIOpenFileDate] = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9));
        ProfileHooks().toolbarVisible = [] { return false; };
        ProfileHooks().statusBarVisible = [] { return true; };
        const QString target = m_home->file("saved.tnl");
        QVERIFY(SaveConfig(target));
        QCOMPARE(ProfilePath, target);
        QCOMPARE(CameraRecord[0][cs::AVIOpenFileDate].toString(), QString("2026-05-06 07:08:09"));
        const QByteArray text = m_home->read("saved.tnl");
        QVERIFY(!text.contains("secret4"));  // the deleted camera's section is gone
        QVERIFY(!text.contains("[4]"));
        QCOMPARE(m_home->read("template/new.ini"), templateBefore);

        // main.ini names the saved file; loading it gives the same cameras and columns.
        ResetAllGlobals();
        InitCameraRecords();
        m_controls.clear();
        RunLoadConfig();
        QCOMPARE(ProfilePath, target);
        QCOMPARE(NumOfCamera, int16_t(4));
        QCOMPARE(CameraRecord[3][cs::SysMACAddress].toString(), QString("1.0.0.0.0.4"));
        QCOMPARE(CameraRecord[0][cs::AVIOpenFileDate].toString(), QString("2026-05-06 07:08:09"));
        QCOMPARE(m_toolbar, 0);
        QCOMPARE(m_statusbar, 1);
        QCOMPARE(NumOfColumn, int16_t(6));
    }

    // A 0 the operator chose survives a save and a reload; a missing value still takes the default.
    void savedZeroIsKept() {
        loadWith(header(2) + camera(0, "1.0.0.0.0.1") + camera(1, "1.0.0.0.0.2"));
        QCOMPARE(val::CInt(CameraRecord[1][cs::CtrlEnable]), int16_t(1));  // missing: enabled
        QCOMPARE(val::CInt(CameraRecord[1][cs::AVIRecordingWeek]), int16_t(127));
        CameraRecord[0][cs::CtrlEnable] = val::Int(0);
        CameraRecord[0][cs::AVIRecordingWeek] = val::Int(0);
        QVERIFY(SaveConfig(m_home->file("saved.tnl")));
        ResetAllGlobals();
        InitCameraRecords();
        RunLoadConfig();
        QCOMPARE(CameraRecord[0][cs::CtrlEnable], val::Int(0));
        QCOMPARE(CameraRecord[0][cs::AVIRecordingWeek], val::Int(0));
        QCOMPARE(val::CInt(CameraRecord[1][cs::CtrlEnable]), int16_t(1));
        QCOMPARE(val::CInt(CameraRecord[1][cs::AVIRecordingWeek]), int16_t(127));
    }

    void saveWritesSixColumns() {
        loadWith(header(0, 8));
        QCOMPARE(NumOfColumn, int16_t(8));
        QVERIFY(SaveConfig(QString()));
        IniFile back;
        back.SetFileName(m_home->file("p.tnl"));
        back.Load();
        QCOMPARE(back.ReadKey("Column", "NumOfColumn"), val::Int(6));
        QCOMPARE(back.ReadKey("General", "Version").toString(), QString("3.82"));
    }

    // Profiles hold the cameras' log-ins and the mail password, main.ini the program's: both are
    // written owner-only by Save and Save As, also over a file that was readable by all.
    void savedProfileAndMainIniAreOwnerOnly() {
        const auto modeOf = [this](const QString& name) { return testsupport::PermissionsOf(m_home->file(name)); };
        const auto openToAll = [this](const QString& name) { return testsupport::OpenToAll(m_home->file(name)); };
        loadWith(header(1) + camera(0, "1.0.0.0.0.1", "LoginPassword=secret\n"));
        QVERIFY(openToAll("p.tnl"));
        QVERIFY(openToAll("main.ini"));
        QCOMPARE(modeOf("p.tnl"), 0644);
        QVERIFY(SaveConfig(QString()));  // Save
        QCOMPARE(modeOf("p.tnl"), 0600);
        QCOMPARE(modeOf("main.ini"), 0600);

        QVERIFY(SaveConfig(m_home->file("other.tnl")));  // Save As, a new file
        QCOMPARE(modeOf("other.tnl"), 0600);
        QCOMPARE(modeOf("main.ini"), 0600);
        QCOMPARE(modeOf("p.tnl"), 0600);

        m_home->write("old.tnl", "[General]\n");  // Save As over a file readable by all
        QVERIFY(openToAll("old.tnl"));
        QVERIFY(openToAll("main.ini"));
        QVERIFY(SaveConfig(m_home->file("old.tnl")));
        QCOMPARE(modeOf("old.tnl"), 0600);
        QCOMPARE(modeOf("main.ini"), 0600);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    void failedSaveIsReported() {
        loadWith(header(0));
        const QString before = ProfilePath;
        QVERIFY(!SaveConfig(m_home->file("no/such/folder/x.tnl")));
        QCOMPARE(ProfilePath, before);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("SaveConfig"));
        QVERIFY(!m_home->read("main.ini").contains("no/such/folder"));
    }
    // The check a command runs before it leaves the profile in use refuses what the load refuses,
    // under the same error, and takes nothing on: no record, column, bar or control changes and
    // no box shows (a camera count the load would correct and tell passes in silence).
    void checkRefusesWhatTheLoadRefuses_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<int>("error");  // 0: passes
        const QByteArray full = header(2) + camera(0, "9.9.9.9.9.0") + camera(1, "9.9.9.9.9.1");
        const auto with = [&full](const QByteArray& from, const QByteArray& to) {
            QByteArray p = full;
            p.replace(from, to);
            return p;
        };
        QTest::newRow("camera name too long") << with("SysName=cam1", "SysName=" + QByteArray(300, 'n')) << 321;
        QTest::newRow("column width no number") << with("Width=80", "Width=wide") << 13;
        QTest::newRow("66 columns") << header(0, 66) << 9;
        QTest::newRow("bars no Boolean") << with("Statusbar=b -1", "Statusbar=maybe") << 13;
        QTest::newRow("rotation no number") << with("SysName=cam1", "SysName=cam1\nRotateAngle=upside") << 13;
        QTest::newRow("count corrected") << with("NumOfCamera=2", "NumOfCamera=5") << 0;
    }
    void checkRefusesWhatTheLoadRefuses() {
        QFETCH(QByteArray, profile);
        QFETCH(int, error);
        loadWith(header(1) + camera(0, "1.0.0.0.0.1"));
        const QString loaded = ProfilePath;
        m_controls.clear();
        m_toolbar = m_statusbar = -1;
        m_home->write("x.tnl", profile);
        IniFile ini;
        ini.SetFileName(m_home->file("x.tnl"));
        ini.Load();
        int raised = 0;
        try {
            CheckProfileContents(ini);
        } catch (const RuntimeError& e) {
            raised = e.number();
        }
        QCOMPARE(raised, error);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(ProfilePath, loaded);
        QCOMPARE(ProfileIni().FileName(), loaded);
        QCOMPARE(NumOfCamera, int16_t(1));
        QCOMPARE(val::CStr(CameraRecord[0][cs::SysName]), QString("cam0"));
        QCOMPARE(val::CStr(CameraRecord[1][cs::SysName]), QString());
        QCOMPARE(NumOfColumn, int16_t(1));
        QCOMPARE(ColumnTable[0].Width, 80);
        QVERIFY(!ProfileCorrected);
        QVERIFY(m_controls.isEmpty());
        QCOMPARE(m_toolbar, -1);
        QCOMPARE(m_statusbar, -1);
        // The load refuses the same file under the same error.
        if (!error) return;
        try {
            LoadProfile(m_home->file("x.tnl"));
            QFAIL("the load took the file");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), error);
        }
    }

    // The last profile is a named pipe, a folder, a device, a socket or a link to one: the start
    // says which file was not loaded and why, goes on with the untitled profile and leaves
    // main.ini naming the file, so that the start after it is mended loads it again.
    void oddLastProfileIsTold_data() {
        testsupport::AddOddFileRows();
        QTest::newRow("socket") << testsupport::OddFile::Socket << "is a socket";
    }
    void oddLastProfileIsTold() {
        QFETCH(testsupport::OddFile, kind);
        QFETCH(QString, words);
        const QString path = m_home->file("p.tnl");
        QVERIFY(testsupport::PlantOddFile(kind, path));
        const QByteArray mainIni = "[General]\nLanguageConfig=english\nLoadLastConfiguration=1\nPrivateConfig=" +
                                   path.toUtf8() + "\n";
        m_home->write("main.ini", mainIni);
        {
            const testsupport::Deadline deadline(5000, "Reading the last profile");
            QCOMPARE(RunLoadConfig(), int16_t(0));
        }
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QCOMPARE(box.title, QString("LoadConfig"));
        QVERIFY2(box.text.contains(path + " " + words), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(LangText("frmMain", "str_Profile_LeftAsItIs").arg(path)), qPrintable(box.text));
        QCOMPARE(ProfilePath, UntitledProfilePath());
        QCOMPARE(NumOfCamera, int16_t(0));
        QVERIFY(!ProfileCorrected);
        QCOMPARE(m_home->read("main.ini"), mainIni);
    }
};

TARNEL_TEST_MAIN(TestProfile)
#include "tst_Profile.moc"
