#include "setup/frmLoginCam.h"

#include "settings/modGlobal.h"
#include "setup/DialogLayout.h"
#include "util/ModFont.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    setuplayout::EvenButtonWidths({cmdOK, cmdCancel});
}

void frmLoginCam::BuildControls() {
    lblUserName = new QLabel(QStringLiteral("&User Name:"), this);
    lblUserName->setObjectName(QStringLiteral("lblUserName"));
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(kMaxUserNameLength);
    lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(kMaxPasswordLength);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    lblUserName->setBuddy(txtUserName);
    lblPassword->setBuddy(txtPassword);
    cmdOK = setuplayout::Button(this, "cmdOK", "&OK");
    cmdCancel = setuplayout::Button(this, "cmdCancel", "&Cancel");
    cmdOK->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(lblUserName, 0, 0);
    fields->addWidget(txtUserName, 0, 1);
    fields->addWidget(lblPassword, 1, 0);
    fields->addWidget(txtPassword, 1, 1);
    fields->setColumnMinimumWidth(1, 160);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(setuplayout::SeparatorLine(this));
    layout->addLayout(setuplayout::ButtonRow({cmdOK, cmdCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtUserName->setFocus();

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
