#include "setup/frmLoginCam.h"

#include "settings/modGlobal.h"
#include "platform/forms/DialogLayout.h"
#include "setup/SetupCamera.h"
#include "util/ModFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kSection = QStringLiteral("frmLoginCam");
constexpr int kMaxUserNameLength = 12;
constexpr int kMaxPasswordLength = 8;
}  // namespace

frmLoginCam::frmLoginCam(QWidget* parent) : CancelDialog(parent) {
    setObjectName(kSection);
    BuildControls();
    ApplyFormFonts();
    LoadTexts();
    forms::EvenButtonWidths({cmdOK, cmdCancel});
}

void frmLoginCam::BuildControls() {
    lblUserName = forms::Label(this, "lblUserName", "&User Name:");
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(kMaxUserNameLength);
    lblPassword = forms::Label(this, "lblPassword", "&Password:");
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(kMaxPasswordLength);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    cmdOK = forms::Button(this, "cmdOK", "&OK");
    cmdCancel = forms::Button(this, "cmdCancel", "&Cancel");
    cmdOK->setDefault(true);
    forms::FieldsLayout(this, {{lblUserName, txtUserName}, {lblPassword, txtPassword}}, 160, {cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmLoginCam::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLoginCam::cmdCancel_Click);
}

void frmLoginCam::ApplyFormFonts() {
    for (QWidget* control : {static_cast<QWidget*>(lblUserName), static_cast<QWidget*>(lblPassword),
                             static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdCancel)})
        SetFontSansSerif(CurrentLanguage, control, 9, 400, 8.25f);
    for (QWidget* box : {txtUserName, txtPassword}) SetFontSansSerif(CurrentLanguage, box, 11.25f, 400, 8.25f);
}

void frmLoginCam::LoadTexts() {
    setWindowTitle(LangText(kSection, QStringLiteral("str_frmLoginCam_Title")));
    lblUserName->setText(LangText(kSection, QStringLiteral("str_lblUserName")));
    lblPassword->setText(LangText(kSection, QStringLiteral("str_lblPassword")));
    cmdOK->setText(LangText(kSection, QStringLiteral("str_cmdOK")));
    cmdCancel->setText(LangText(kSection, QStringLiteral("str_cmdCancel")));
}

std::optional<CameraAccount> frmLoginCam::Ask(QWidget* owner, bool administrator) {
    frmLoginCam& login = frmLoginCamForm().get();
    login.txtUserName->clear();
    login.txtPassword->clear();
    if (administrator) {
        login.lblUserName->setText(QStringLiteral("Administrator &ID:"));
        login.lblPassword->setText(QStringLiteral("Administrator &Password:"));
    }
    std::optional<CameraAccount> account;
    if (ShowModalAccepted(login, owner)) account = CameraAccount{login.UserName, login.Password};
    frmLoginCamForm().unload();
    return account;
}

void frmLoginCam::cmdOK_Click() {
    UserName = txtUserName->text();
    Password = txtPassword->text();
    Cancel = false;
    BusyFlag = false;
    hide();
}

void frmLoginCam::cmdCancel_Click() {
    BusyFlag = false;
    Cancel = true;
    hide();
}
