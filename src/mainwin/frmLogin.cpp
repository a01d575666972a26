#include "mainwin/frmLogin.h"

#include "platform/forms/DialogLayout.h"
#include "platform/forms/MsgBox.h"
#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "util/modValue.h"
#include "util/ModFont.h"
#include "util/modHelpFunc.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The banner across the top of the box: the product name on a dark band.
QLabel* makeBanner(QWidget* parent) {
    QPixmap pix(360, 80);
    pix.fill(QColor(0x1f, 0x3a, 0x5f));
    QPainter p(&pix);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pix.rect(), Qt::AlignCenter, "Tarnel");
    auto* l = new QLabel(parent);
    l->setObjectName("Image1");
    l->setPixmap(pix);
    l->setFixedSize(360, 80);
    return l;
}

QFrame* line(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}
}  // namespace

frmLogin::frmLogin(QWidget* owner) : CancelDialog(owner) {
    setObjectName("frmLogin");
    setWindowTitle("Login");
    SetTopMost(this, true);
    lblUserName = new QLabel("&User Name:", this);
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName("txtUserName");
    txtUserName->setMaxLength(20);
    lblPassword = new QLabel("&Password:", this);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setMaxLength(20);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet("lineedit-password-character: 42;");  // "*" for every character
    lblUserName->setBuddy(txtUserName);
    lblPassword->setBuddy(txtPassword);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdOK->setDefault(true);

    auto* fields = new QGridLayout;
    fields->setContentsMargins(16, 8, 16, 8);
    fields->addWidget(lblUserName, 0, 0);
    fields->addWidget(txtUserName, 0, 1);
    fields->addWidget(lblPassword, 1, 0);
    fields->addWidget(txtPassword, 1, 1);
    auto* buttons = forms::ButtonRow({cmdOK, cmdCancel});
    buttons->setContentsMargins(16, 4, 16, 12);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(4);
    root->addWidget(makeBanner(this));
    root->addWidget(line(this));
    root->addLayout(fields);
    root->addWidget(line(this));
    root->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
    if (QScreen* sc = QGuiApplication::primaryScreen()) move(sc->availableGeometry().center() - rect().center());

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(txtUserName, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdOK->setEnabled(!t.isEmpty()); });

    ApplyFormFonts();
    ApplyTexts();
    cmdOK->setEnabled(false);
}

void frmLogin::ApplyFormFonts() {
    for (QWidget* w : {static_cast<QWidget*>(lblUserName), static_cast<QWidget*>(lblPassword),
                       static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(cmdOK)})
        SetFontSansSerif(CurrentLanguage, w, 9, 400, 8.25f);
    for (QWidget* w : {txtUserName, txtPassword}) SetFontSansSerif(CurrentLanguage, w, 11.25f, 400, 8.25f);
}

void frmLogin::ApplyTexts() {
    setWindowTitle(LangText("frmLogin", "str_frmLogin_Title"));
    lblUserName->setText(LangText("frmLogin", "str_lblUserName"));
    lblPassword->setText(LangText("frmLogin", "str_lblPassword"));
    cmdOK->setText(LangText("frmLogin", "str_cmdOK"));
    cmdCancel->setText(LangText("frmLogin", "str_cmdCancel"));
}

void frmLogin::refuse(const QString& key, QLineEdit* field) {
    forms::MsgBox(LangText("frmLogin", key), forms::vbCritical, "Tarnel", this);
    field->setFocus();
    field->selectAll();
}

void frmLogin::cmdOK_Click() {
    if (PasswordDamaged) {
        forms::MsgBox(DamagedPasswordText(), forms::vbCritical, "Tarnel", this);
        return;
    }
    if (!val::TextEquals(txtUserName->text(), UserName)) return refuse("str_frmLogin_Msg1", txtUserName);
    if (!val::TextEquals(txtPassword->text(), Password)) return refuse("str_frmLogin_Msg2", txtPassword);
    LoginSucceeded = true;
    Cancel = false;
    hide();
    done(QDialog::Accepted);
}

void frmLogin::cmdCancel_Click() {
    LoginSucceeded = false;
    Cancel = true;
    hide();
    done(QDialog::Rejected);
    QApplication::processEvents();
}

void frmLogin::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Topmost from its creation on (changing the flags of a shown modal dialog would hide it);
    // every activation keeps it on top.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) raise();
}
