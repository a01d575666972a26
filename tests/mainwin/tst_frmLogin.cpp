#include "DialogRun.h"
#include "mainwin/frmLogin.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

class TestFrmLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsRun> m_home;

private slots:
    void init() {
        m_home = std::make_unique<SettingsRun>();  // the program's language, user name and password
    }
    void cleanup() { m_home.reset(); }

    void textsFromTheLanguageFile() {
        frmLogin w;
        QCOMPARE(w.windowTitle(), LangText("frmLogin", "str_frmLogin_Title"));
        QCOMPARE(w.lblUserName->text(), LangText("frmLogin", "str_lblUserName"));
        QCOMPARE(w.cmdCancel->text(), LangText("frmLogin", "str_cmdCancel"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w.txtPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(w.txtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w.txtPassword), int('*'));
        QCOMPARE(w.txtUserName->maxLength(), 20);
    }

    void okFollowsTheUserBox() {
        frmLogin w;
        QVERIFY(!w.cmdOK->isEnabled());
        w.txtUserName->setText(" ");
        QVERIFY(w.cmdOK->isEnabled());
        w.txtUserName->clear();
        QVERIFY(!w.cmdOK->isEnabled());
    }

    void comparisons_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("capital") << "Admin" << "admin" << "str_frmLogin_Msg1";
        QTest::newRow("trailing blank") << "admin " << "admin" << "str_frmLogin_Msg1";
        QTest::newRow("both wrong") << "x" << "y" << "str_frmLogin_Msg1";
        QTest::newRow("password") << "admin" << "Admin" << "str_frmLogin_Msg2";
        QTest::newRow("match") << "admin" << "admin" << "";
    }
    void comparisons() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        frmLogin w;
        w.show();
        w.txtUserName->setText(user);
        w.txtPassword->setText(password);
        w.cmdOK_Click();
        if (message.isEmpty()) {
            QVERIFY(forms::MsgBoxLog().isEmpty());
            QVERIFY(w.LoginSucceeded);
            QVERIFY(!w.isVisible());
            return;
        }
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().text, LangText("frmLogin", message));
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbCritical));
        QVERIFY(!w.LoginSucceeded);
        QVERIFY(w.isVisible());
        QLineEdit* field = message.endsWith("1") ? w.txtUserName : w.txtPassword;
        QCOMPARE(field->selectedText(), field->text());
    }

    void wrongNameThenWrongPasswordThenIn() {
        frmLogin w;
        w.show();
        w.txtUserName->setText("root");
        w.txtPassword->setText("x");
        w.cmdOK_Click();
        w.txtUserName->setText("admin");
        w.cmdOK_Click();
        w.txtPassword->setText("admin");
        w.cmdOK_Click();
        QCOMPARE(forms::MsgBoxLog().size(), 2);
        QCOMPARE(forms::MsgBoxLog()[0].text, LangText("frmLogin", "str_frmLogin_Msg1"));
        QCOMPARE(forms::MsgBoxLog()[1].text, LangText("frmLogin", "str_frmLogin_Msg2"));
        QVERIFY(w.LoginSucceeded);
    }

    void cancelAndCloseBox() {
        frmLogin a;
        a.show();
        a.cmdCancel->click();
        QVERIFY(!a.LoginSucceeded);
        QVERIFY(a.Cancel);
        frmLogin b;
        b.show();
        b.close();
        QVERIFY(!b.LoginSucceeded);
        QVERIFY(b.Cancel);
        frmLogin c;  // Esc
        c.show();
        QTest::keyClick(&c, Qt::Key_Escape);
        QVERIFY(!c.isVisible());
        QVERIFY(!c.LoginSucceeded);
        QVERIFY(c.Cancel);
    }
};

TARNEL_TEST_MAIN(TestFrmLogin)
#include "tst_frmLogin.moc"
