#include "setup/frmAddUser.h"

#include "platform/forms/DialogLayout.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"
#include "util/modHelpFunc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("frmAddUser");
const QString kTitle = QStringLiteral("Tarnel");
const QString kNamePattern = QStringLiteral("[A-Za-z0-9_]{0,12}");
const QString kPasswordPattern = QStringLiteral("[A-Za-z0-9_]{0,8}");
constexpr int kMaxNameLength = 12;
constexpr int kMaxPasswordLength = 8;
constexpr int kBoxWidth = 160;

QString Text(const char* key) { return LangText(kSection, QString::fromLatin1(key)); }
}  // namespace

NewUserFault CheckNewUser(const QString& name, const QString& password, int listedUsers) {
    if (name.isEmpty() || !IsFullMatch(name, kNamePattern)) return NewUserFault::Name;
    if (!IsFullMatch(password, kPasswordPattern)) return NewUserFault::Password;
    if (listedUsers >= kMaxListedUsers) return NewUserFault::ListFull;
    return NewUserFault::None;
}

frmAddUser::frmAddUser(QWidget* parent) : CancelDialog(parent) {
    setObjectName(kSection);
    BuildControls();
}

void frmAddUser::BuildControls() {
    lblUserName = forms::Label(this, "lblUserName", "&User Name:");
    txtUserName = forms::Named(new QLineEdit(this), "txtUserName");
    txtUserName->setMaxLength(kMaxNameLength);
    lblPassword = forms::Label(this, "lblPassword", "&Password:");
    txtPassword = forms::Named(new QLineEdit(this), "txtPassword");
    txtPassword->setMaxLength(kMaxPasswordLength);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    chkOutputControl = forms::Named(new QCheckBox(QStringLiteral("May switch the &output"), this), "chkOutputControl");
    cmdOK = forms::Button(this, "cmdOK", "&OK");
    cmdCancel = forms::Button(this, "cmdCancel", "&Cancel");
    cmdOK->setDefault(true);

    lblUserName->setBuddy(txtUserName);
    lblPassword->setBuddy(txtPassword);
    auto* grid = new QGridLayout;
    grid->addWidget(lblUserName, 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(chkOutputControl, 2, 1);
    grid->setColumnMinimumWidth(1, kBoxWidth);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(forms::SeparatorLine(this));
    layout->addLayout(forms::ButtonRow({cmdOK, cmdCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, chkOutputControl);
    setTabOrder(chkOutputControl, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtUserName->setFocus();

    connect(txtUserName, &QLineEdit::textChanged, this, [this](const QString& text) { cmdOK->setEnabled(!text.isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddUser::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddUser::cmdCancel_Click);
}

void frmAddUser::Form_Load() {
    ApplyFormFonts();
    LoadTexts();
    forms::EvenButtonWidths({cmdOK, cmdCancel});
    cmdOK->setEnabled(false);
}

void frmAddUser::ApplyFormFonts() {
    for (QWidget* control : {static_cast<QWidget*>(lblUserName), static_cast<QWidget*>(txtUserName),
                             static_cast<QWidget*>(lblPassword), static_cast<QWidget*>(txtPassword),
                             static_cast<QWidget*>(chkOutputControl), static_cast<QWidget*>(cmdOK),
                             static_cast<QWidget*>(cmdCancel)})
        SetFontSansSerif(CurrentLanguage, control, 9, 400, 8.25f);
}

void frmAddUser::LoadTexts() {
    setWindowTitle(Text("str_frmAddUser_Title"));
    lblUserName->setText(Text("str_lblUserName"));
    lblPassword->setText(Text("str_lblPassword"));
    chkOutputControl->setText(Text("str_chkOutputControl"));
    cmdOK->setText(Text("str_cmdOK"));
    cmdCancel->setText(Text("str_cmdCancel"));
}

void frmAddUser::Refuse(QLineEdit* box, const QString& text) {
    forms::MsgBox(text, forms::vbExclamation | forms::vbOKOnly, kTitle, this);
    box->setFocus();
    box->selectAll();
}

void frmAddUser::cmdOK_Click() {
    const QString crlf = QStringLiteral("\r\n");
    switch (CheckNewUser(txtUserName->text(), txtPassword->text(), ListedUsers)) {
    case NewUserFault::Name:
        Refuse(txtUserName, Text("str_frmAddUser_Msg1") + crlf + "1. " + Text("str_frmAddUser_Msg2") + crlf + "2. " +
                                Text("str_frmAddUser_Msg3"));
        return;
    case NewUserFault::Password:
        Refuse(txtPassword, Text("str_frmAddUser_Msg4") + crlf + Text("str_frmAddUser_Msg2"));
        return;
    case NewUserFault::ListFull:
        forms::MsgBox(Text("str_frmAddUser_Msg5"), forms::vbCritical | forms::vbOKOnly, kTitle, this);
        return;
    case NewUserFault::None:
        break;
    }
    UserName = txtUserName->text();
    Password = txtPassword->text();
    IsEnableOutputControl = chkOutputControl->isChecked();
    Cancel = false;
    hide();
}

void frmAddUser::cmdCancel_Click() {
    Cancel = true;
    hide();
}
