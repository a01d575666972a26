#include "DialogRun.h"
#include "mainwin/frmLogin.h"
#include "mainwin/frmOptions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WholeFile.h"
#include "platform/ini/IniFile.h"
#include "platform/widgets/TabControl.h"
#include "settings/modGlobal.h"
#include "util/modValue.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

Q_DECLARE_METATYPE(std::function<void(frmOptions&)>)
using Edit = std::function<void(frmOptions&)>;

// The program options dialog on its own: what it shows, its checks and what OK stores.
class TestFrmOptions : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsRun> m_home;
    std::unique_ptr<frmOptions> w;

    QString text(const char* key) { return LangText("frmOptions", key); }
    // A fresh run of the program reading main.ini again.
    static ProgramSettings settingsOfTheNextStart() {
        ResetAllGlobals();
        LoadProgramSettings();
        return CurrentProgramSettings();
    }
    // Fills the fields with input that passes every check.
    static void fillValid(frmOptions& d) {
        d.txtUserName->setText("operator");
        d.txtPassword->setText("pw");
        d.txtConfirm->setText("pw");
        d.txtAVIDiskReservedSpace->setText("800");
        d.txtRecycleTime->setText("12");
        d.chkProxyflag->setChecked(false);
        d.chkUseRecycle->setChecked(false);
    }

private slots:
    void init() {
        m_home = std::make_unique<SettingsRun>();
        w = std::make_unique<frmOptions>();
    }
    void cleanup() {
        w.reset();
        m_home.reset();
    }

    // A hand-edited space longer than the box is not shown cut: the box shows the value the
    // program went on with.
    void reservedSpaceLongerThanTheBox() {
        m_home->write("main.ini", "[General]\r\nLanguageConfig=english\r\nUserName=admin\r\nPassword=admin\r\n"
                                  "DiskReservedSpace = 61000\r\n");
        const ProgramSettings s = settingsOfTheNextStart();
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QVERIFY(forms::MsgBoxLog().first().text.contains("DiskReservedSpace"));
        w->Form_Activate();
        QCOMPARE(w->txtAVIDiskReservedSpace->text(), QString::number(s.DiskReservedSpace));
        QCOMPARE(w->txtAVIDiskReservedSpace->text(), QString("500"));
    }

    void textsFromTheLanguageFile() {
        QCOMPARE(w->windowTitle(), text("str_frmOptions_Title"));
        QCOMPARE(w->tab->TabCount(), 3);
        QCOMPARE(w->tab->TabCaption(1), text("str_tab_Account"));
        QCOMPARE(w->tab->TabCaption(2), text("str_tab_System"));
        QCOMPARE(w->tab->TabCaption(3), text("str_tab_Networking"));
        QCOMPARE(w->tab->TabKey(2), QString("SystemConfiguration"));
        QCOMPARE(w->lblConfirm->text(), text("str_lblConfirm"));
        QCOMPARE(w->chkLoadConfiguration->text(), text("str_chkLoadConfig"));
        QCOMPARE(w->optRecycleByTime->text(), text("str_optRecycleByTime"));
        QCOMPARE(w->fraProxy->title(), text("str_fraProxy"));
        QCOMPARE(w->labProxyPort->text(), text("str_labProxyPort"));
        QCOMPARE(w->cmdCancel->text(), text("str_cmdCancel"));
        for (const char* key : {"str_frmOptions_Title", "str_tab_Account", "str_lblUserName", "str_chkUseRecycle",
                                "str_Label1", "str_Label2", "str_Label3", "str_chkAlwaysKeep", "str_chkProxyFlag",
                                "str_labProxyHost", "str_cmdOK", "str_frmOptions_Msg1", "str_frmOptions_Msg8"})
            QVERIFY2(!text(key).isEmpty(), key);
        for (QLineEdit* e : {w->txtPassword, w->txtConfirm}) {
            QCOMPARE(e->echoMode(), QLineEdit::Password);
            QCOMPARE(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e), int('*'));
        }
        QCOMPARE(w->txtAVIDiskReservedSpace->maxLength(), 4);
        QCOMPARE(w->txtRecycleTime->maxLength(), 3);
        QCOMPARE(w->txtUserName->font().pointSizeF(), 8.25);
    }

    // Each opening shows the settings in force and drops what an earlier opening left unsaved.
    void everyOpeningShowsTheSettingsInForce() {
        UserName = "op";
        Password = "pw";
        OverWriteTime = 90;
        DiskReservedSpace = 700;
        OverWriteMode = 1;
        UseOverWrite = 0;
        ProxyFlag = 0;
        ProxyHost = "proxy";
        ProxyPort = 40000;
        w->show();
        QCOMPARE(w->txtUserName->text(), QString("op"));
        QCOMPARE(w->txtConfirm->text(), QString("pw"));
        QCOMPARE(w->txtRecycleTime->text(), QString("1"));
        QCOMPARE(w->txtAVIDiskReservedSpace->text(), QString("700"));
        QCOMPARE(w->txtProxyPort->text(), QString("40000"));
        QVERIFY(w->optRecycleBySpace->isChecked());
        // Recycling and the proxy are off: their fields are greyed, the reserved space is not.
        for (QWidget* f : std::initializer_list<QWidget*>{w->optRecycleByTime, w->optRecycleBySpace, w->txtRecycleTime,
                                                          w->chkAlwaysKeep, w->Label1, w->txtProxyHost, w->txtProxyPort,
                                                          w->labProxyHost, w->labProxyPort})
            QVERIFY2(!f->isEnabled(), qPrintable(f->objectName()));
        QVERIFY(w->txtAVIDiskReservedSpace->isEnabled());
        w->chkProxyflag->click();
        w->chkUseRecycle->click();
        QVERIFY(w->txtProxyPort->isEnabled() && w->labProxyHost->isEnabled());
        QVERIFY(w->txtRecycleTime->isEnabled() && w->Label1->isEnabled());
        w->txtUserName->setText("changed");
        w->cmdCancel->click();
        QVERIFY(w->Cancel);
        QVERIFY(!w->isVisible());
        QCOMPARE(UserName, QString("op"));
        w->show();
        QCOMPARE(w->txtUserName->text(), QString("op"));
        QVERIFY(!w->chkProxyflag->isChecked());
        QVERIFY(!w->txtRecycleTime->isEnabled());
    }

    void refusals_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("field");
        auto proxy = [](const QString& host, const QString& port) {
            return Edit([=](frmOptions& d) {
                d.chkProxyflag->setChecked(true);
                d.txtProxyHost->setText(host);
                d.txtProxyPort->setText(port);
            });
        };
        QTest::newRow("proxy without host") << proxy(" ", "80") << QStringList{"str_frmOptions_Msg3"} << "Networking"
                                            << "txtProxyHost";
        QTest::newRow("proxy port of letters") << proxy("h", "x") << QStringList{"str_frmOptions_Msg3"} << "Networking"
                                               << "txtProxyHost";
        QTest::newRow("proxy port 0") << proxy("h", "0") << QStringList{"str_frmOptions_Msg4"} << "Networking"
                                      << "txtProxyPort";
        QTest::newRow("negative proxy port")
            << proxy("h", "-8080") << QStringList{"str_frmOptions_Msg4"} << "Networking"
            << "txtProxyPort";
        QTest::newRow("proxy port 65536") << proxy("h", "65536") << QStringList{"str_frmOptions_Msg4"} << "Networking"
                                          << "txtProxyPort";
        QTest::newRow("no user name") << Edit([](frmOptions& d) { d.txtUserName->clear(); })
                                      << QStringList{"str_frmOptions_Msg1"} << "Account"
                                      << "txtUserName";
        QTest::newRow("confirmation differs") << Edit([](frmOptions& d) { d.txtConfirm->setText("PW"); })
                                              << QStringList{"str_frmOptions_Msg2"} << "Account"
                                              << "txtPassword";
        QTest::newRow("space 499") << Edit([](frmOptions& d) { d.txtAVIDiskReservedSpace->setText("499"); })
                                   << QStringList{"str_frmOptions_Msg7", "str_frmOptions_Msg5"} << "SystemConfiguration"
                                   << "txtAVIDiskReservedSpace";
        QTest::newRow("no hours, recycling off")
            << Edit([](frmOptions& d) { d.txtRecycleTime->clear(); })
            << QStringList{"str_frmOptions_Msg7", "str_frmOptions_Msg6"} << "SystemConfiguration"
            << "txtRecycleTime";
    }
    // A refused OK: the message, the field's tab in front, the field selected; nothing stored.
    void refusals() {
        QFETCH(Edit, edit);
        QFETCH(QStringList, keys);
        QFETCH(QString, tab);
        QFETCH(QString, field);
        const QByteArray mainIni = m_home->read("main.ini");
        const ProgramSettings before = CurrentProgramSettings();
        w->show();
        fillValid(*w);
        edit(*w);
        w->tab->SelectTab(tab == "Account" ? "Networking" : "Account");  // another tab in front
        w->cmdOK_Click();
        QStringList texts;
        for (const QString& k : keys) texts << text(qPrintable(k));
        QCOMPARE(MsgBoxTexts(), QStringList{texts.join("\r\n")});
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbCritical));
        QCOMPARE(forms::MsgBoxLog().first().buttons(), int(forms::vbOKOnly));
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Tarnel"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->tab->SelectedKey(), tab);
        auto* e = w->findChild<QLineEdit*>(field);
        QVERIFY(e);
        QCOMPARE(e->selectedText(), e->text());
        QCOMPARE(CurrentProgramSettings(), before);
        QCOMPARE(m_home->read("main.ini"), mainIni);
        if (field == "txtPassword") QVERIFY(w->txtConfirm->text().isEmpty());
        if (field == "txtRecycleTime") {
            // Recycling is switched on so the hours can be typed.
            QVERIFY(w->chkUseRecycle->isChecked());
            QVERIFY(w->txtRecycleTime->isEnabled());
        }
    }

    void okWritesMainIniAtOnce_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("stored");
        QTest::newRow("keep motion files") << true << "ENABLE";
        QTest::newRow("do not keep them") << false << "DISABLE";
    }
    void okWritesMainIniAtOnce() {
        QFETCH(bool, keep);
        QFETCH(QString, stored);
        w->show();
        fillValid(*w);
        w->txtPassword->setText("Secret 1");
        w->txtConfirm->setText("Secret 1");
        w->chkLoadConfiguration->setChecked(true);
        w->chkAlwaysKeep->setChecked(keep);
        w->optRecycleBySpace->setChecked(true);
        w->txtAVIDiskReservedSpace->setText("5e3");
        w->txtRecycleTime->setText("0.6");
        w->chkProxyflag->setChecked(true);
        w->txtProxyHost->setText("127.0.0.1");
        w->txtProxyPort->setText("40000");
        w->cmdOK_Click();
        QVERIFY(MsgBoxTexts().isEmpty());
        QVERIFY(!w->isVisible());
        QVERIFY(!w->Cancel);

        ProgramSettings expected;
        expected.UserName = "operator";
        expected.Password = "Secret 1";
        expected.LoadLastConfiguration = 1;
        expected.UseOverWrite = 0;
        expected.OverWriteMode = 1;
        expected.DiskReservedSpace = 5000;
        expected.OverWriteTime = 60;
        expected.KeepMotionFile = keep ? 1 : 0;
        expected.ProxyFlag = 1;
        expected.ProxyHost = "127.0.0.1";
        expected.ProxyPort = 40000;
        QCOMPARE(CurrentProgramSettings(), expected);

        // On disk at once: the password scrambled, the motion-file choice as a word.
        const QByteArray file = m_home->read("main.ini");
        QVERIFY(!file.contains("Secret 1"));
        IniFile ini;
        ini.SetFileName(m_home->file("main.ini"));
        ini.Load();
        QCOMPARE(val::CStr(ini.ReadKey("General", "Password", "7c3e")), QString("Secret 1"));
        QCOMPARE(val::CStr(ini.ReadKey("General", "KeepMotionFile")), stored);
        QCOMPARE(val::CLng(ini.ReadKey("General", "ProxyPort")), 40000);
        QCOMPARE(settingsOfTheNextStart(), expected);
    }

    // The user name and password are those of the program log-in, whose boxes take 20 characters.
    void logInTextsFitTheLogInBoxes() {
        w->show();
        fillValid(*w);
        const QString typed(25, QChar('a'));
        for (QLineEdit* e : {w->txtUserName, w->txtPassword, w->txtConfirm}) {
            e->clear();
            QTest::keyClicks(e, typed);
            QCOMPARE(e->text().size(), 20);
        }
        w->cmdOK_Click();
        QCOMPARE(UserName, typed.left(20));
        QCOMPARE(Password, typed.left(20));
        // What the operator types into the log-in at the next start is what was stored.
        frmLogin login;
        QTest::keyClicks(login.txtUserName, typed);
        QTest::keyClicks(login.txtPassword, typed);
        login.cmdOK_Click();
        QVERIFY(login.LoginSucceeded);
    }

    void recyclingAsksAndPointsEveryCameraToItsFirstPath_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(forms::vbOK);
        QTest::newRow("Cancel") << int(forms::vbCancel);
    }
    void recyclingAsksAndPointsEveryCameraToItsFirstPath() {
        QFETCH(int, answer);
        NumOfCamera = 3;
        for (int i = 0; i < 4; ++i) CameraRecord[i][cs::DriverIndex] = val::Int(3);
        w->show();
        fillValid(*w);
        w->chkUseRecycle->setChecked(true);
        forms::ScriptMsgBoxAnswers({answer});
        w->cmdOK_Click();
        QCOMPARE(MsgBoxTexts(), QStringList{text("str_frmOptions_Msg8")});
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
        QCOMPARE(forms::MsgBoxLog().first().buttons(), int(forms::vbOKCancel));
        QVERIFY(!w->isVisible());  // Cancel turns recycling off, and OK goes on
        const bool on = answer == forms::vbOK;
        QCOMPARE(UseOverWrite, on ? 1 : 0);
        for (int i = 0; i < 3; ++i) QCOMPARE(val::CInt(CameraRecord[i][cs::DriverIndex]), on ? 1 : 3);
        QCOMPARE(val::CInt(CameraRecord[3][cs::DriverIndex]), 3);
        if (!on) QVERIFY(!w->chkUseRecycle->isChecked() && !w->txtRecycleTime->isEnabled());
        QCOMPARE(settingsOfTheNextStart().UseOverWrite, on ? 1 : 0);
    }

    // main.ini that cannot be written: the box says so, the dialog stays open and the settings in
    // force stay those the next start reads.
    void failedWriteKeepsThePreviousSettings() {
        const QByteArray mainIni = m_home->read("main.ini");
        const ProgramSettings before = CurrentProgramSettings();
        w->show();
        fillValid(*w);
        NumOfCamera = 1;
        CameraRecord[0][cs::DriverIndex] = val::Int(2);
        w->chkUseRecycle->setChecked(true);
        forms::ScriptMsgBoxAnswers({forms::vbOK, forms::vbOK});
        forms::FailNextWriteAfter(0);
        w->cmdOK_Click();
        QCOMPARE(forms::MsgBoxLog().size(), 2);
        QCOMPARE(forms::MsgBoxLog().last().title, QString("cmdOK_Click"));
        QVERIFY(forms::MsgBoxLog().last().text.startsWith(LangText("General", "str_Msg13")));
        QVERIFY(w->isVisible());
        QCOMPARE(CurrentProgramSettings(), before);
        QCOMPARE(val::CInt(CameraRecord[0][cs::DriverIndex]), 2);
        QCOMPARE(m_home->read("main.ini"), mainIni);
        // Nor does main.ini in memory hold the settings that were not written: a later save of
        // the profile must not put them in the file.
        QCOMPARE(val::CStr(MainIni().ReadKey("General", "UserName")), before.UserName);
        QCOMPARE(settingsOfTheNextStart(), before);
    }

    void enterPressesNoButtonEscapeCancels() {
        w->show();
        fillValid(*w);
        QTest::keyClick(w->txtUserName, Qt::Key_Return);
        QVERIFY(w->isVisible());
        QVERIFY(MsgBoxTexts().isEmpty());
        QTest::keyClick(w->txtUserName, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(w->Cancel);
        QVERIFY(!w->UnloadRequested);
        QCOMPARE(UserName, QString("admin"));
    }

    void closeBoxCancelsAndAsksForTheUnload() {
        w->show();
        fillValid(*w);
        w->close();
        QVERIFY(w->Cancel);
        QVERIFY(w->UnloadRequested);
        QCOMPARE(UserName, QString("admin"));
    }
};

TARNEL_TEST_MAIN(TestFrmOptions)
#include "tst_frmOptions.moc"
