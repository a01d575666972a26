// Every box whose text the program stores takes no more than the stored value may hold, so what
// the operator pastes is always read back: the profile (or main.ini) holding the box's whole
// text passes the reader's length check. Boxes with a shorter length of their own keep it.
#include "capture/WindowHooks.h"
#include "mainwin/frmOptions.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/MsgBox.h"
#include "platform/ini/IniFile.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "recording/frmFilePath.h"
#include "recording/frmMotionSetting.h"
#include "settings/StoredLimits.h"
#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"
#include "setup/frmAddCam.h"
#include "setup/frmLoginCam.h"
#include "support/FreshRun.h"
#include "util/modValue.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {
std::unique_ptr<QWidget> makeWindow(const QString& kind) {
    if (kind == "frmMotionSetting") return std::make_unique<frmMotionSetting>();
    if (kind == "frmFilePath") return std::make_unique<frmFilePath>();
    if (kind == "frmAddCam") return std::make_unique<frmAddCam>();
    if (kind == "frmLoginCam") return std::make_unique<frmLoginCam>();
    if (kind == "frmOptions") return std::make_unique<frmOptions>();
    if (kind == "GeneralPage") return std::make_unique<GeneralPage>();
    if (kind == "IPAssignmentPage") return std::make_unique<IPAssignmentPage>();
    return nullptr;
}

// A text of n characters that is not one character repeated, so a cut shows where it fell.
QString textOf(qsizetype n) {
    QString t;
    while (t.size() < n) t += QStringLiteral("mail.%1;").arg(t.size());
    return t.left(n);
}
// What a box takes: a number box (whose change rule replaces anything else) gets zeros, which
// pass its rule at any length.
QString fillFor(bool number, qsizetype n) { return number ? QString(n, '0') : textOf(n); }
}  // namespace

class TestStoredBoxes : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>();
        m_home->UseLanguage();
    }
    void cleanup() {
        frmMotionSettingForm().unload();
        CaptureHooks() = WindowHooks{};
        m_home.reset();
    }

    // Each row: the window, its box, the file section and key the text is stored under ("main"
    // for main.ini's [General], "0" for a camera's section) and the most the box takes.
    void boxTakesNoMoreThanIsReadBack_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("most");
        QTest::addColumn<bool>("number");
        const auto row = [](const char* window, const char* box, const char* section, const char* key, int most,
                            bool number = false) {
            QTest::addRow("%s %s", window, box) << window << box << section << key << most << number;
        };
        row("frmMotionSetting", "txtMailServer", "0", "MailServer", 255);
        row("frmMotionSetting", "txtAccNo", "0", "MailAccNo", 255);
        row("frmMotionSetting", "txtPWD", "0", "MailPWD", 255);
        row("frmMotionSetting", "txtFrom", "0", "MailFrom", 255);
        row("frmMotionSetting", "txtTo", "0", "MailTo", 4096);
        row("frmMotionSetting", "txtSubject", "0", "MailSubject", 4096);
        row("frmMotionSetting", "txtNextTime", "0", "SendNextTime", 255, true);  // stored as typed
        row("frmFilePath", "txtWorkingPath", "0", "AVIFilePath", 4096);
        row("frmAddCam", "txtIPAddress", "0", "SysIPAddress", 255);
        row("frmOptions", "txtProxyHost", "main", "ProxyHost", 4096);
        // Shorter lengths of their own.
        row("frmOptions", "txtUserName", "main", "UserName", 20);
        row("frmLoginCam", "txtUserName", "0", "LoginUser", 12);
        row("frmLoginCam", "txtPassword", "0", "LoginPassword", 8);
        row("GeneralPage", "txtSysName", "0", "SysName", 32);
        row("GeneralPage", "txtSysLocation", "0", "SysLocation", 64);
        row("IPAssignmentPage", "txtSysIPAddress", "0", "SysIPAddress", 32);
    }
    void boxTakesNoMoreThanIsReadBack() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, most);
        QFETCH(bool, number);
        const std::unique_ptr<QWidget> w = makeWindow(window);
        QVERIFY(w);
        auto* edit = w->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        // Pasted and set: both stop at the box's length.
        edit->clear();
        edit->insert(fillFor(number, most + 500));
        QCOMPARE(edit->text(), fillFor(number, most));
        edit->setText(fillFor(number, most + 1));
        QCOMPARE(edit->text(), fillFor(number, most));

        IniFile file;
        const bool main = section == "main";
        const QString stored = main ? QStringLiteral("General") : section;
        file.WriteKey(stored, key, val::Str(edit->text()));
        const auto tooLong =
            FindTooLongValue(file, stored, main ? stored::MainIniTextLimits() : stored::ProfileTextLimits(stored));
        QVERIFY2(!tooLong, qPrintable(key));
    }

    // A 300-character sender given in the motion dialog: OK keeps what the box took, the profile
    // is saved, and it loads again with its camera and the sender.
    void longSenderSurvivesASaveAndALoad() {
        InitCameraRecords();
        m_home->write("p.tnl",
                      "[Column]\nNumOfColumn=1\n0=SysName\n[Column_SysName]\nCaption=Name\nWidth=80\n"
                      "Hide=b 0\n[General]\nToolbar=b -1\nStatusbar=b -1\n[Camera]\nNumOfCamera=1\n"
                      "[0]\nSysName=cam0\nSysMACAddress=1.0.0.0.0.1\n");
        m_home->write("main.ini", "[General]\nLanguageConfig=english\nLoadLastConfiguration=1\nPrivateConfig=" +
                                      m_home->file("p.tnl").toUtf8() + "\n");
        int16_t failed = -1;
        LoadConfig(failed, 0);
        QCOMPARE(NumOfCamera, int16_t(1));

        camera::CameraControl control;
        CaptureHooks().control = [&control](int) -> camera::CameraControl& { return control; };
        frmMotionSetting& d = frmMotionSettingForm().get();
        d.m_iActiveCamera = "0";
        d.LoadMotionSettings();
        d.txtFrom->selectAll();
        d.txtFrom->insert(textOf(300));
        d.cmdOK_Click();
        QCOMPARE(CameraRecord[0].MailFrom(), val::Str(textOf(255)));
        QVERIFY(SaveConfig(QString()));

        ResetAllGlobals();
        InitCameraRecords();
        forms::MsgBoxLog().clear();
        LoadConfig(failed, 0);
        QVERIFY2(forms::MsgBoxLog().isEmpty(), qPrintable(forms::MsgBoxLog().value(0).text.left(300)));
        QCOMPARE(ProfilePath, m_home->file("p.tnl"));
        QCOMPARE(NumOfCamera, int16_t(1));
        QCOMPARE(CameraRecord[0].MailFrom(), val::Str(textOf(255)));
    }
};

TARNEL_TEST_MAIN(TestStoredBoxes)
#include "tst_StoredBoxes.moc"
