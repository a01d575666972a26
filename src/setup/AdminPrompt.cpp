#include "setup/AdminPrompt.h"

#include "platform/forms/DialogLayout.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"
#include "util/modValue.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both prompts read their texts from this section.
const QString kSection = QStringLiteral("frmCheckPassword");
constexpr int kMaxIDLength = 12;
constexpr int kMaxPasswordLength = 8;
}  // namespace

AdminCheck CheckAdminInput(const QString& expectedID, const QString& expectedPassword, const QString& typedID,
                           const QString& typedPassword) {
    if (!expectedID.isEmpty() && !val::TextEquals(typedID, expectedID)) return AdminCheck::WrongID;
    if (!expectedPassword.isEmpty() && !val::TextEquals(typedPassword, expectedPassword))
        return AdminCheck::WrongPassword;
    return AdminCheck::Passed;
}

AdminPromptDialog::AdminPromptDialog(const QString& name, QWidget* parent) : CancelDialog(parent) {
    setObjectName(name);
    BuildControls();
    Cancel = false;
    Approbation = false;
    ApplyFormFonts();
    LoadTexts();
}

void AdminPromptDialog::BuildControls() {
    auto make = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    lblSysID = make(new QLabel(QStringLiteral("Administrator &ID:"), this), "lblSysID");
    txtSysID = make(new QLineEdit(this), "txtSysID");
    lblPassword = make(new QLabel(QStringLiteral("&Password:"), this), "lblPassword");
    txtPassword = make(new QLineEdit(this), "txtPassword");
    cmdOK = make(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = make(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    txtSysID->setMaxLength(kMaxIDLength);
    txtPassword->setMaxLength(kMaxPasswordLength);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    lblSysID->setBuddy(txtSysID);
    lblPassword->setBuddy(txtPassword);
    cmdOK->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(lblSysID, 0, 0);
    fields->addWidget(txtSysID, 0, 1);
    fields->addWidget(lblPassword, 1, 0);
    fields->addWidget(txtPassword, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(forms::ButtonRow({cmdOK, cmdCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtSysID, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtSysID->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void AdminPromptDialog::ApplyFormFonts() {
    for (QWidget* control : {static_cast<QWidget*>(lblSysID), static_cast<QWidget*>(txtSysID),
                             static_cast<QWidget*>(lblPassword), static_cast<QWidget*>(cmdOK),
                             static_cast<QWidget*>(cmdCancel)})
        SetFontSansSerif(CurrentLanguage, control, 9, 400, 8.25f);
    SetFontSansSerif(CurrentLanguage, txtPassword, 11.25f, 400, 8.25f);
}

void AdminPromptDialog::LoadTexts() {
    setWindowTitle(LangText(kSection, QStringLiteral("str_frmCheckIDPWD_Title")));
    lblPassword->setText(LangText(kSection, QStringLiteral("str_lblPassword")));
    lblSysID->setText(LangText(kSection, QStringLiteral("str_lblSYSID")));
    cmdOK->setText(LangText(QStringLiteral("General"), QStringLiteral("str_cmdOK")));
    cmdCancel->setText(LangText(QStringLiteral("General"), QStringLiteral("str_cmdCancel")));
}

void AdminPromptDialog::cmdCancel_Click() {
    Cancel = true;
    Approbation = false;
    hide();
}

void AdminPromptDialog::Approve() {
    Cancel = false;
    Approbation = true;
    hide();
}
