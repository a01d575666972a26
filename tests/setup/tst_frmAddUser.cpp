#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "setup/frmAddUser.h"
#include "support/FreshRun.h"
#include "support/ModalScript.h"
#include "util/ModFont.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
QString Text(const char* key) { return LangText("frmAddUser", key); }
QString NameText() {
    return Text("str_frmAddUser_Msg1") + "\r\n1. " + Text("str_frmAddUser_Msg2") + "\r\n2. " + Text("str_frmAddUser_Msg3");
}
QString PasswordText() { return Text("str_frmAddUser_Msg4") + "\r\n" + Text("str_frmAddUser_Msg2"); }
}  // namespace

Q_DECLARE_METATYPE(NewUserFault)

// The add-user dialog: its rules without a window, then the dialog's refusals, its results and its
// ways out.
class TestFrmAddUser : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_run;

    frmAddUser& Open(int listed = 0) {
        frmAddUser& d = frmAddUserForm().get();
        d.ListedUsers = listed;
        d.show();
        return d;
    }
    static void Type(frmAddUser& d, const QString& name, const QString& password, bool output = false) {
        d.txtUserName->setText(name);
        d.txtPassword->setText(password);
        d.chkOutputControl->setChecked(output);
        d.cmdOK->click();
    }

private slots:
    void init() {
        m_run = std::make_unique<testsupport::FreshRun>();
        m_run->UseLanguage();
    }
    void cleanup() {
        frmAddUserForm().unload();
        m_run.reset();
    }

    void rules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("listed");
        QTest::addColumn<NewUserFault>("fault");
        QTest::newRow("letters, digits, underscore") << "Op_7" << "pw_1" << 0 << NewUserFault::None;
        QTest::newRow("empty password") << "guest2" << "" << 63 << NewUserFault::None;
        QTest::newRow("12 characters") << "abcdefghijkl" << "12345678" << 0 << NewUserFault::None;
        QTest::newRow("13 characters") << "abcdefghijklm" << "" << 0 << NewUserFault::Name;
        QTest::newRow("empty name") << "" << "" << 0 << NewUserFault::Name;
        QTest::newRow("blank in the name") << "op 1" << "" << 0 << NewUserFault::Name;
        QTest::newRow("hyphen in the name") << "op-1" << "" << 0 << NewUserFault::Name;
        QTest::newRow("letter outside A to Z") << QString::fromUtf8("J\u00f6rg") << "" << 0 << NewUserFault::Name;
        QTest::newRow("# in the password") << "op" << "pa#s" << 0 << NewUserFault::Password;
        QTest::newRow("9-character password") << "op" << "123456789" << 0 << NewUserFault::Password;
        QTest::newRow("64 listed") << "op" << "" << 64 << NewUserFault::ListFull;
        QTest::newRow("bad name before a full list") << "o p" << "#" << 64 << NewUserFault::Name;
        QTest::newRow("bad password before a full list") << "op" << "#" << 64 << NewUserFault::Password;
    }
    void rules() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, listed);
        QFETCH(NewUserFault, fault);
        QCOMPARE(CheckNewUser(name, password, listed), fault);
    }

    void loadsTextsFontsAndLimits() {
        frmAddUser& d = Open();
        QCOMPARE(d.windowTitle(), Text("str_frmAddUser_Title"));
        QCOMPARE(d.lblUserName->text(), Text("str_lblUserName"));
        QCOMPARE(d.lblPassword->text(), Text("str_lblPassword"));
        QCOMPARE(d.chkOutputControl->text(), Text("str_chkOutputControl"));
        QCOMPARE(d.cmdOK->text(), Text("str_cmdOK"));
        QCOMPARE(d.cmdCancel->text(), Text("str_cmdCancel"));
        for (const char* key : {"str_frmAddUser_Title", "str_chkOutputControl", "str_frmAddUser_Msg5"})
            QVERIFY2(!Text(key).isEmpty(), key);
        QCOMPARE(d.txtUserName->maxLength(), 12);
        QCOMPARE(d.txtPassword->maxLength(), 8);
        QCOMPARE(d.txtPassword->echoMode(), QLineEdit::Password);
        QVERIFY(!d.chkOutputControl->isChecked());
        QVERIFY(d.cmdOK->isDefault());
        for (QWidget* w : {static_cast<QWidget*>(d.txtUserName), static_cast<QWidget*>(d.chkOutputControl),
                           static_cast<QWidget*>(d.cmdCancel)})
            QCOMPARE(w->font().pointSizeF(), 8.25);
        // Tab goes name, password, check box, OK, Cancel.
        QList<QWidget*> order;
        for (QWidget* w = d.txtUserName; order.size() < 5; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus) order << w;
        QCOMPARE(order, QList<QWidget*>({d.txtUserName, d.txtPassword, d.chkOutputControl, d.cmdOK, d.cmdCancel}));
    }

    void okFollowsTheNameBox() {
        frmAddUser& d = Open();
        QVERIFY(!d.cmdOK->isEnabled());
        QTest::keyClick(d.txtUserName, Qt::Key_A);
        QVERIFY(d.cmdOK->isEnabled());
        QTest::keyClick(d.txtUserName, Qt::Key_Backspace);
        QVERIFY(!d.cmdOK->isEnabled());
    }

    // Each refusal keeps the dialog open with what was typed and changes no result; the name and
    // password refusals select the box at fault.
    void refusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("box");  // "" : the focus does not move
        QTest::newRow("blank in the name") << "op 1" << "" << 0 << NameText() << int(forms::vbExclamation)
                                           << "txtUserName";
        QTest::newRow("hyphen in the name") << "op-1" << "pw" << 0 << NameText() << int(forms::vbExclamation)
                                            << "txtUserName";
        QTest::newRow("# in the password") << "op1" << "a#b" << 0 << PasswordText() << int(forms::vbExclamation)
                                           << "txtPassword";
        QTest::newRow("64 listed users") << "op1" << "pw" << 64 << Text("str_frmAddUser_Msg5")
                                         << int(forms::vbCritical) << "";
    }
    void refusals() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, listed);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, box);
        frmAddUser& d = Open(listed);
        QWidget* focusBefore = d.focusWidget();
        Type(d, name, password, true);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord shown = forms::MsgBoxLog().first();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.style, icon | forms::vbOKOnly);
        QCOMPARE(shown.title, QString("Tarnel"));
        QVERIFY(d.isVisible());
        QVERIFY(d.UserName.isEmpty() && d.Password.isEmpty() && !d.IsEnableOutputControl);
        QCOMPARE(d.txtUserName->text(), name);
        if (box.isEmpty()) {
            QCOMPARE(d.focusWidget(), focusBefore);
        } else {
            auto* field = d.findChild<QLineEdit*>(box);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(field));
            QCOMPARE(field->selectedText(), field->text());
        }
    }

    void acceptedOkHandsTheUserBack_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("output");
        QTest::newRow("empty password") << "" << false;
        QTest::newRow("password and output control") << "Sw_2" << true;
    }
    void acceptedOkHandsTheUserBack() {
        QFETCH(QString, password);
        QFETCH(bool, output);
        frmAddUser& d = Open(63);
        d.Cancel = true;
        Type(d, "Night_Shift", password, output);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(!d.isVisible());
        QVERIFY(!d.Cancel);
        QCOMPARE(d.UserName, QString("Night_Shift"));
        QCOMPARE(d.Password, password);
        QCOMPARE(d.IsEnableOutputControl, output);
    }

    // The close box, Esc and Cancel leave the same state: Cancel True, nothing taken.
    void waysOutAreCancel_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Esc") << 2;
    }
    void waysOutAreCancel() {
        QFETCH(int, way);
        frmAddUser& d = frmAddUserForm().get();
        d.txtUserName->setText("op1");
        testsupport::ModalScript script;
        script.When("frmAddUser", [way](QWidget* w) {
            auto* dlg = static_cast<frmAddUser*>(w);
            if (way == 0) dlg->cmdCancel->click();
            else if (way == 1) dlg->close();
            else QTest::keyClick(dlg, Qt::Key_Escape);
        });
        d.exec();
        QVERIFY(script.Pending().isEmpty());
        QVERIFY(d.Cancel);
        QVERIFY(d.UserName.isEmpty());
        QVERIFY(!d.isVisible());
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }
};

TARNEL_TEST_MAIN(TestFrmAddUser)
#include "tst_frmAddUser.moc"
