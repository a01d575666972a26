#include "platform/forms/FormInstance.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "setup/frmCheckIDPwd.h"
#include "setup/frmCheckPassword.h"
#include "support/FreshRun.h"
#include "util/ModFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <functional>

namespace {

enum Outcome { Passed, WrongID, WrongPassword };
enum Prompt { CheckPassword, CheckIDPwd };
enum Way { CancelButton, CloseBox, EscKey };

AdminPromptDialog& LoadPrompt(int prompt) {
    if (prompt == CheckPassword) return frmCheckPasswordForm().get();
    return frmCheckIDPwdForm().get();
}

// What a step saw while the dialog was still open after it.
struct OpenState {
    bool visible = false;
    bool cancel = true;
    bool approbation = true;
    QWidget* focus = nullptr;
    QString selected;
    QString text;
};

OpenState Observe(AdminPromptDialog& dlg, QLineEdit* field) {
    return {dlg.isVisible(), dlg.Cancel, dlg.Approbation, dlg.focusWidget(), field->selectedText(), field->text()};
}

// Shows the dialog modally, as its callers do, and runs act on it once it is up. When act leaves
// the dialog open, Cancel ends the show so the test goes on.
bool ShowAndAct(AdminPromptDialog& dlg, const std::function<void()>& act) {
    bool acted = false;
    testsupport::OnModal([&](QWidget* w) {
        if (w == &dlg) {
            acted = true;
            act();
        }
        if (dlg.isVisible()) dlg.cmdCancel->click();
    });
    forms::ShowModal(dlg, nullptr);
    return acted;
}

// The caller's preparation: both boxes emptied, then the operator types.
void Type(AdminPromptDialog& dlg, const QString& id, const QString& password) {
    dlg.txtSysID->setText(QString());
    dlg.txtPassword->setText(QString());
    QTest::keyClicks(dlg.txtSysID, id);
    QTest::keyClicks(dlg.txtPassword, password);
}

}  // namespace

class TestAdminPrompts : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>();
        m_home->UseLanguage();
    }
    void cleanup() {
        frmCheckPasswordForm().unload();
        frmCheckIDPwdForm().unload();
        m_home.reset();
    }

    void checkPasswordComparesExactly_data() {
        QTest::addColumn<QString>("expectedID");
        QTest::addColumn<QString>("expectedPassword");
        QTest::addColumn<QString>("typedID");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<int>("outcome");
        QTest::newRow("nothing expected") << "" << "" << "anyone" << "anything" << int(Passed);
        QTest::newRow("nothing expected, empty boxes") << "" << "" << "" << "" << int(Passed);
        QTest::newRow("both match") << "Admin" << "Pw12" << "Admin" << "Pw12" << int(Passed);
        QTest::newRow("ID in lower case") << "Admin" << "Pw12" << "admin" << "Pw12" << int(WrongID);
        QTest::newRow("both wrong: ID first") << "Admin" << "Pw12" << "root" << "x" << int(WrongID);
        QTest::newRow("ID with a blank") << "Admin" << "" << "Admin " << "" << int(WrongID);
        QTest::newRow("ID box empty") << "Admin" << "" << "" << "" << int(WrongID);
        QTest::newRow("password case") << "Admin" << "Pw12" << "Admin" << "pw12" << int(WrongPassword);
        QTest::newRow("password box empty") << "Admin" << "Pw12" << "Admin" << "" << int(WrongPassword);
        QTest::newRow("no ID expected") << "" << "Pw12" << "whoever" << "Pw13" << int(WrongPassword);
        QTest::newRow("no password expected") << "Admin" << "" << "Admin" << "typed" << int(Passed);
    }
    void checkPasswordComparesExactly() {
        QFETCH(QString, expectedID);
        QFETCH(QString, expectedPassword);
        QFETCH(QString, typedID);
        QFETCH(QString, typedPassword);
        QFETCH(int, outcome);

        frmCheckPassword& dlg = frmCheckPasswordForm().get();
        dlg.ID = expectedID;
        dlg.Password = expectedPassword;
        QLineEdit* field = outcome == WrongPassword ? dlg.txtPassword : dlg.txtSysID;
        OpenState open;
        QVERIFY(ShowAndAct(dlg, [&] {
            Type(dlg, typedID, typedPassword);
            dlg.cmdOK->click();
            open = Observe(dlg, field);
        }));

        if (outcome == Passed) {
            QVERIFY(!open.visible);
            QVERIFY(forms::MsgBoxLog().isEmpty());
            QCOMPARE(dlg.Cancel, false);
            QCOMPARE(dlg.Approbation, true);
            QVERIFY(frmCheckPasswordForm().loaded());  // hidden, for the caller to read and unload
            return;
        }
        QVERIFY(open.visible);
        QCOMPARE(open.cancel, false);
        QCOMPARE(open.approbation, false);
        QCOMPARE(open.focus, field);
        QCOMPARE(open.selected, open.text);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        const QString key = outcome == WrongID ? "str_frmCheckPassword_Msg2" : "str_frmCheckPassword_Msg1";
        QCOMPARE(box.text, LangText("frmCheckPassword", key));
        QVERIFY(!box.text.isEmpty());
        QCOMPARE(box.style, forms::vbCritical | forms::vbOKOnly);
        QCOMPARE(box.title, QString("Tarnel"));
    }

    // Refusals are not counted: the operator may try again until right, or cancel.
    void checkPasswordAfterRefusals_data() {
        QTest::addColumn<bool>("thenRight");
        QTest::newRow("then right") << true;
        QTest::newRow("then Cancel") << false;
    }
    void checkPasswordAfterRefusals() {
        QFETCH(bool, thenRight);
        frmCheckPassword& dlg = frmCheckPasswordForm().get();
        dlg.ID = "Admin";
        dlg.Password = "secret";
        OpenState afterSecond;
        QVERIFY(ShowAndAct(dlg, [&] {
            Type(dlg, "admin", "secret");
            dlg.cmdOK->click();
            Type(dlg, "Admin", "Secret");
            dlg.cmdOK->click();
            afterSecond = Observe(dlg, dlg.txtPassword);
            if (thenRight) {
                Type(dlg, "Admin", "secret");
                QTest::keyClick(dlg.txtPassword, Qt::Key_Return);  // Enter is OK
            } else {
                dlg.cmdCancel->click();
            }
        }));
        QVERIFY(afterSecond.visible);
        QCOMPARE(afterSecond.focus, dlg.txtPassword);
        QCOMPARE(afterSecond.selected, QString("Secret"));
        QCOMPARE(forms::MsgBoxLog().size(), 2);
        QCOMPARE(forms::MsgBoxLog()[0].text, LangText("frmCheckPassword", "str_frmCheckPassword_Msg2"));
        QCOMPARE(forms::MsgBoxLog()[1].text, LangText("frmCheckPassword", "str_frmCheckPassword_Msg1"));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.Cancel, !thenRight);
        QCOMPARE(dlg.Approbation, thenRight);
    }

    void checkIDPwdReturnsWhatWasTyped_data() {
        QTest::addColumn<QString>("typedID");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<QString>("sysID");
        QTest::addColumn<QString>("password");
        QTest::newRow("empty boxes") << "" << "" << "" << "";
        QTest::newRow("exactly as typed") << " Admin " << "Pw 1" << " Admin " << "Pw 1";
        QTest::newRow("longest") << "abcdefghijkl" << "12345678" << "abcdefghijkl" << "12345678";
        QTest::newRow("too long") << "abcdefghijklm" << "123456789" << "abcdefghijkl" << "12345678";
    }
    void checkIDPwdReturnsWhatWasTyped() {
        QFETCH(QString, typedID);
        QFETCH(QString, typedPassword);
        QFETCH(QString, sysID);
        QFETCH(QString, password);
        frmCheckIDPwd& dlg = frmCheckIDPwdForm().get();
        dlg.SysID = "old";
        dlg.Password = "old";
        QVERIFY(ShowAndAct(dlg, [&] {
            Type(dlg, typedID, typedPassword);
            QTest::keyClick(dlg.txtSysID, Qt::Key_Return);
        }));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.SysID, sysID);
        QCOMPARE(dlg.Password, password);
        QCOMPARE(dlg.Cancel, false);
        QCOMPARE(dlg.Approbation, true);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    void cancelAndCloseBox_data() {
        QTest::addColumn<int>("prompt");
        QTest::addColumn<int>("way");
        for (int prompt : {CheckPassword, CheckIDPwd}) {
            const QByteArray p = prompt == CheckPassword ? "frmCheckPassword " : "frmCheckIDPwd ";
            QTest::newRow(p + "Cancel button") << prompt << int(CancelButton);
            QTest::newRow(p + "close box") << prompt << int(CloseBox);
            QTest::newRow(p + "Esc") << prompt << int(EscKey);
        }
    }
    void cancelAndCloseBox() {
        QFETCH(int, prompt);
        QFETCH(int, way);
        AdminPromptDialog& dlg = LoadPrompt(prompt);
        if (prompt == CheckPassword) {
            frmCheckPasswordForm().get().ID = "Admin";  // what is typed would pass
            frmCheckPasswordForm().get().Password = "pw";
        } else {
            frmCheckIDPwdForm().get().SysID = "earlier";
        }
        dlg.Approbation = true;
        QVERIFY(ShowAndAct(dlg, [&] {
            Type(dlg, "Admin", "pw");
            if (way == CancelButton) dlg.cmdCancel->click();
            if (way == CloseBox) dlg.close();
            if (way == EscKey) QTest::keyClick(dlg.txtSysID, Qt::Key_Escape);
        }));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.Cancel, true);
        QCOMPARE(dlg.Approbation, false);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        // Still loaded: the caller reads the result, then unloads.
        QVERIFY(prompt == CheckPassword ? frmCheckPasswordForm().loaded() : frmCheckIDPwdForm().loaded());
        if (prompt == CheckIDPwd) QCOMPARE(frmCheckIDPwdForm().get().SysID, QString("earlier"));
    }

    // Both prompts show the same texts, from section frmCheckPassword and General, in the
    // program font of the language.
    void textsAndFontsAtLoad_data() {
        QTest::addColumn<int>("prompt");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("boxSize");
        QTest::addColumn<double>("passwordSize");
        for (int prompt : {CheckPassword, CheckIDPwd}) {
            const QByteArray p = prompt == CheckPassword ? "frmCheckPassword " : "frmCheckIDPwd ";
            QTest::newRow(p + "english") << prompt << "english" << kFaceSansSerif << 8.25 << 8.25;
            QTest::newRow(p + "japanese") << prompt << "japanese" << kFaceJapanese << 9.0 << 11.25;
        }
    }
    void textsAndFontsAtLoad() {
        QFETCH(int, prompt);
        QFETCH(QString, language);
        QFETCH(QString, face);
        QFETCH(double, boxSize);
        QFETCH(double, passwordSize);
        m_home->write("lang/test.ini", "[General]\nstr_cmdOK = T-OK\nstr_cmdCancel = T-Cancel\n"
                                      "[frmCheckPassword]\nstr_frmCheckIDPWD_Title = T-Title\n"
                                      "str_lblPassword = T-Password\nstr_lblSYSID = T-ID\n"
                                      "[frmCheckIDPwd]\nstr_frmCheckIDPWD_Title = not this one\n");
        m_home->UseLanguage(language, "lang/test.ini");
        AdminPromptDialog& dlg = LoadPrompt(prompt);

        QCOMPARE(dlg.windowTitle(), QString("T-Title"));
        QCOMPARE(dlg.lblSysID->text(), QString("T-ID"));
        QCOMPARE(dlg.lblPassword->text(), QString("T-Password"));
        QCOMPARE(dlg.cmdOK->text(), QString("T-OK"));
        QCOMPARE(dlg.cmdCancel->text(), QString("T-Cancel"));
        QCOMPARE(dlg.Cancel, false);
        QCOMPARE(dlg.Approbation, false);

        for (QWidget* w : {static_cast<QWidget*>(dlg.lblSysID), static_cast<QWidget*>(dlg.txtSysID),
                           static_cast<QWidget*>(dlg.lblPassword), static_cast<QWidget*>(dlg.cmdOK),
                           static_cast<QWidget*>(dlg.cmdCancel), static_cast<QWidget*>(dlg.txtPassword)}) {
            const double size = w == dlg.txtPassword ? passwordSize : boxSize;
            QVERIFY2(w->font().family() == face, qPrintable(w->objectName()));
            QVERIFY2(w->font().pointSizeF() == size, qPrintable(w->objectName()));
            QCOMPARE(int(w->font().weight()), 400);
        }

        QCOMPARE(dlg.txtSysID->maxLength(), 12);
        QCOMPARE(dlg.txtPassword->maxLength(), 8);
        QCOMPARE(dlg.txtPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(dlg.txtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dlg.txtPassword),
                 int('*'));
        QVERIFY(dlg.cmdOK->isDefault());
    }

    // The shipped English file has every text the prompts read.
    void englishTexts() {
        frmCheckIDPwd& dlg = frmCheckIDPwdForm().get();
        QCOMPARE(dlg.windowTitle(), QString("Administrator Check"));
        QCOMPARE(dlg.lblSysID->text(), QString("Administrator &ID:"));
        QCOMPARE(dlg.lblPassword->text(), QString("&Password:"));
        QCOMPARE(dlg.cmdOK->text(), QString("OK"));
        QCOMPARE(dlg.cmdCancel->text(), QString("Cancel"));
        for (const char* key : {"str_frmCheckPassword_Msg1", "str_frmCheckPassword_Msg2"})
            QVERIFY2(LangText("frmCheckPassword", key).contains("\r\n"), key);  // what is wrong, then the rule
    }

    // The caller's cycle: load, use, unload; the next load starts afresh.
    void loadedForOneUse() {
        QVERIFY(!frmCheckIDPwdForm().loaded());
        frmCheckIDPwd& first = frmCheckIDPwdForm().get();
        QVERIFY(ShowAndAct(first, [&] {
            Type(first, "Admin", "pw");
            first.cmdOK->click();
        }));
        QCOMPARE(first.Approbation, true);
        frmCheckIDPwdForm().unload();
        QVERIFY(!frmCheckIDPwdForm().loaded());
        frmCheckIDPwd& second = frmCheckIDPwdForm().get();
        QCOMPARE(second.SysID, QString());
        QCOMPARE(second.Approbation, false);
        QCOMPARE(second.Cancel, false);
    }
};

TARNEL_TEST_MAIN(TestAdminPrompts)
#include "tst_AdminPrompts.moc"
