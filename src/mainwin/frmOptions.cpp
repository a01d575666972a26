#include "mainwin/frmOptions.h"

#include "mainwin/DialogParts.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/TabControl.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"
#include "util/modValue.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char* const kSection = "frmOptions";

QLineEdit* newEdit(QWidget* parent, const char* name, int maxLength = 32767) {
    auto* e = forms::Named(new QLineEdit(parent), name);
    e->setMaxLength(maxLength);
    return e;
}

QLineEdit* newPasswordEdit(QWidget* parent, const char* name) {
    QLineEdit* e = newEdit(parent, name, options::kMaxLoginLength);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet("lineedit-password-character: 42;");  // "*" for every character
    return e;
}

// A box of n characters' width for a short number.
void fitChars(QLineEdit* e, int n) {
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(n + 2, QChar('0'))) + 12);
}
}  // namespace

frmOptions::frmOptions(QWidget* parent) : CancelDialog(parent) {
    setObjectName("frmOptions");
    setWindowTitle("Options");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    tab = forms::Named(new widgets::TabControl(this), "tab");
    tab->AddTab("Account", "Account", BuildAccountTab());
    tab->AddTab("SystemConfiguration", "System Configuration", BuildSystemTab());
    tab->AddTab("Networking", "Networking", BuildNetworkingTab());

    cmdOK = forms::Named(new QPushButton("&OK", this), "cmdOK");
    cmdCancel = forms::Named(new QPushButton("&Cancel", this), "cmdCancel");
    // Enter presses no button; Esc is Cancel.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto* root = new QVBoxLayout(this);
    root->addWidget(tab);
    root->addLayout(forms::ButtonRow({cmdOK, cmdCancel}));

    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(chkProxyflag, &QCheckBox::toggled, this, &frmOptions::SetProxyFieldsEnabled);
    connect(chkUseRecycle, &QCheckBox::toggled, this, &frmOptions::SetRecycleFieldsEnabled);

    ApplyFormFonts();
    ApplyTexts();
    fitChars(txtAVIDiskReservedSpace, 4);
    fitChars(txtRecycleTime, 3);
    fitChars(txtProxyPort, 5);
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));
}

QWidget* frmOptions::BuildAccountTab() {
    auto* page = new QWidget;
    lblUserName = forms::Named(new QLabel("&User Name:", page), "lblUserName");
    txtUserName = newEdit(page, "txtUserName", options::kMaxLoginLength);
    lblPassword = forms::Named(new QLabel("&Password:", page), "lblPassword");
    txtPassword = newPasswordEdit(page, "txtPassword");
    lblConfirm = forms::Named(new QLabel("C&onfirm:", page), "lblConfirm");
    txtConfirm = newPasswordEdit(page, "txtConfirm");
    lblUserName->setBuddy(txtUserName);
    lblPassword->setBuddy(txtPassword);
    lblConfirm->setBuddy(txtConfirm);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(10);
    grid->addWidget(lblUserName, 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(lblConfirm, 2, 0);
    grid->addWidget(txtConfirm, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* frmOptions::BuildSystemTab() {
    auto* page = new QWidget;
    auto* startFrame = new QGroupBox(page);
    chkLoadConfiguration =
        forms::Named(new QCheckBox(" Load Last Configuration When Program Start", startFrame), "chkLoadConfiguration");
    (new QVBoxLayout(startFrame))->addWidget(chkLoadConfiguration);

    auto* spaceFrame = new QGroupBox(page);
    Label3 = forms::Named(new QLabel("Single HDD Reserved Space", spaceFrame), "Label3");
    txtAVIDiskReservedSpace = newEdit(spaceFrame, "txtAVIDiskReservedSpace", 4);
    Label2 = forms::Named(new QLabel("MB ", spaceFrame), "Label2");
    Label3->setBuddy(txtAVIDiskReservedSpace);
    auto* space = new QHBoxLayout(spaceFrame);
    space->addWidget(Label3);
    space->addStretch();
    space->addWidget(txtAVIDiskReservedSpace);
    space->addWidget(Label2);

    chkUseRecycle = forms::Named(new QCheckBox("Recycle", page), "chkUseRecycle");
    auto* recycleFrame = new QGroupBox(page);
    chkAlwaysKeep = forms::Named(new QCheckBox("Always Keep Motion-Recording Files", recycleFrame), "chkAlwaysKeep");
    optRecycleBySpace = forms::Named(new QRadioButton("By HDD Resvered Space", recycleFrame), "optRecycleBySpace");
    optRecycleByTime = forms::Named(new QRadioButton("By Time (Time : 1 - 240 Hours )", recycleFrame), "optRecycleByTime");
    txtRecycleTime = newEdit(recycleFrame, "txtRecycleTime", 3);
    Label1 = forms::Named(new QLabel("hr", recycleFrame), "Label1");
    auto* recycle = new QGridLayout(recycleFrame);
    recycle->addWidget(chkAlwaysKeep, 0, 0, 1, 4);
    recycle->addWidget(optRecycleBySpace, 1, 0, 1, 4);
    recycle->addWidget(optRecycleByTime, 2, 0);
    recycle->addWidget(txtRecycleTime, 2, 1);
    recycle->addWidget(Label1, 2, 2);
    recycle->setColumnStretch(3, 1);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(startFrame);
    column->addWidget(spaceFrame);
    column->addWidget(chkUseRecycle);
    column->addWidget(recycleFrame);
    column->addStretch();
    return page;
}

QWidget* frmOptions::BuildNetworkingTab() {
    auto* page = new QWidget;
    fraProxy = forms::Named(new QGroupBox("Proxy server", page), "fraProxy");
    chkProxyflag = forms::Named(new QCheckBox("Use a proxy for HTTP Poctocol", fraProxy), "chkProxyflag");
    labProxyHost = forms::Named(new QLabel("Address :", fraProxy), "labProxyHost");
    txtProxyHost = newEdit(fraProxy, "txtProxyHost", stored::MainIniBoxLength("ProxyHost"));
    labProxyPort = forms::Named(new QLabel("Port :", fraProxy), "labProxyPort");
    txtProxyPort = newEdit(fraProxy, "txtProxyPort");
    txtProxyPort->setText("80");
    labProxyHost->setBuddy(txtProxyHost);
    labProxyPort->setBuddy(txtProxyPort);
    auto* grid = new QGridLayout(fraProxy);
    grid->addWidget(chkProxyflag, 0, 0, 1, 4);
    grid->addWidget(labProxyHost, 1, 0);
    grid->addWidget(txtProxyHost, 1, 1);
    grid->addWidget(labProxyPort, 1, 2);
    grid->addWidget(txtProxyPort, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(fraProxy);
    column->addStretch();
    return page;
}

void frmOptions::ApplyFormFonts() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblUserName, lblPassword, lblConfirm, chkLoadConfiguration, Label3, Label2, chkUseRecycle, chkAlwaysKeep,
             optRecycleBySpace, Label1, optRecycleByTime, fraProxy, chkProxyflag, labProxyHost, labProxyPort, cmdOK,
             cmdCancel, tab, txtAVIDiskReservedSpace, txtProxyHost, txtProxyPort, txtRecycleTime})
        SetFontSansSerif(CurrentLanguage, w, 9, 400, 8.25f);
    for (QWidget* w : {txtUserName, txtPassword, txtConfirm}) SetFontSansSerif(CurrentLanguage, w, 11.25f, 400, 8.25f);
    FontObject tabFont{tab->TabFont(), kCharsetDefault};
    SetFontObjectTahoma(CurrentLanguage, tabFont, 9, 400, 8.25f);
    tab->SetTabFont(tabFont.font);
}

QString frmOptions::Text(const QString& key) const { return LangText(kSection, key); }

void frmOptions::ApplyTexts() {
    setWindowTitle(Text("str_frmOptions_Title"));
    tab->SetTabCaption(1, Text("str_tab_Account"));
    lblUserName->setText(Text("str_lblUserName"));
    lblPassword->setText(Text("str_lblPassword"));
    lblConfirm->setText(Text("str_lblConfirm"));
    tab->SetTabCaption(2, Text("str_tab_System"));
    chkLoadConfiguration->setText(Text("str_chkLoadConfig"));
    Label3->setText(Text("str_Label3"));
    Label2->setText(Text("str_Label2"));
    chkUseRecycle->setText(Text("str_chkUseRecycle"));
    optRecycleBySpace->setText(Text("str_optRecycleBySpace"));
    optRecycleByTime->setText(Text("str_optRecycleByTime"));
    Label1->setText(Text("str_Label1"));
    chkAlwaysKeep->setText(Text("str_chkAlwaysKeep"));
    cmdOK->setText(Text("str_cmdOK"));
    cmdCancel->setText(Text("str_cmdCancel"));
    tab->SetTabCaption(3, Text("str_tab_Networking"));
    fraProxy->setTitle(Text("str_fraProxy"));
    chkProxyflag->setText(Text("str_chkProxyFlag"));
    labProxyHost->setText(Text("str_labProxyHost"));
    labProxyPort->setText(Text("str_labProxyPort"));
}

void frmOptions::showEvent(QShowEvent* e) {
    CancelDialog::showEvent(e);
    Form_Activate();
}

// Every opening shows the settings in force; edits of an earlier opening that were not kept go.
void frmOptions::Form_Activate() {
    UnloadRequested = false;
    PauseMainToolStates();
    ShowFields(options::FieldsFor(CurrentProgramSettings()));
}

void frmOptions::ShowFields(const options::OptionFields& f) {
    txtUserName->setText(f.userName);
    txtPassword->setText(f.password);
    txtConfirm->setText(f.confirm);
    chkProxyflag->setChecked(f.proxyFlag);
    SetProxyFieldsEnabled(f.proxyFlag);
    txtProxyHost->setText(f.proxyHost);
    txtProxyPort->setText(f.proxyPort);
    chkLoadConfiguration->setChecked(f.loadLastConfiguration);
    txtRecycleTime->setText(f.recycleTime);
    txtAVIDiskReservedSpace->setText(f.reservedSpace);
    chkAlwaysKeep->setChecked(f.keepMotionFile);
    (f.recycleByTime ? optRecycleByTime : optRecycleBySpace)->setChecked(true);
    chkUseRecycle->setChecked(f.useRecycle);
    SetRecycleFieldsEnabled(f.useRecycle);
}

options::OptionFields frmOptions::Fields() const {
    options::OptionFields f;
    f.userName = txtUserName->text();
    f.password = txtPassword->text();
    f.confirm = txtConfirm->text();
    f.loadLastConfiguration = chkLoadConfiguration->isChecked();
    f.useRecycle = chkUseRecycle->isChecked();
    f.recycleByTime = optRecycleByTime->isChecked();
    f.recycleTime = txtRecycleTime->text();
    f.reservedSpace = txtAVIDiskReservedSpace->text();
    f.keepMotionFile = chkAlwaysKeep->isChecked();
    f.proxyFlag = chkProxyflag->isChecked();
    f.proxyHost = txtProxyHost->text();
    f.proxyPort = txtProxyPort->text();
    return f;
}

void frmOptions::SetProxyFieldsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtProxyHost, txtProxyPort, labProxyHost, labProxyPort})
        w->setEnabled(on);
}

// The reserved space is kept free whether recycling is on or not, so its box stays enabled.
void frmOptions::SetRecycleFieldsEnabled(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{optRecycleByTime, optRecycleBySpace, txtRecycleTime, chkAlwaysKeep, Label1})
        w->setEnabled(on);
}

QLineEdit* frmOptions::FieldEdit(options::Field field) const {
    switch (field) {
    case options::Field::ProxyHost: return txtProxyHost;
    case options::Field::ProxyPort: return txtProxyPort;
    case options::Field::UserName: return txtUserName;
    case options::Field::Password: return txtPassword;
    case options::Field::ReservedSpace: return txtAVIDiskReservedSpace;
    case options::Field::RecycleTime: break;
    }
    return txtRecycleTime;
}

void frmOptions::Refuse(const options::Refusal& refusal) {
    QStringList texts;
    for (const QString& key : refusal.messageKeys) texts << Text(key);
    QPointer<frmOptions> self(this);
    forms::MsgBox(texts.join("\r\n"), forms::vbCritical | forms::vbOKOnly, "Tarnel", this);
    if (!self) return;
    tab->SelectTab(options::TabOf(refusal.field));
    if (refusal.field == options::Field::Password) txtConfirm->clear();
    // The hours can only be typed with recycling on.
    if (refusal.field == options::Field::RecycleTime) chkUseRecycle->setChecked(true);
    QLineEdit* edit = FieldEdit(refusal.field);
    edit->setFocus();
    edit->selectAll();
}

void frmOptions::cmdOK_Click() {
    if (const auto refusal = options::CheckFields(Fields())) return Refuse(*refusal);
    if (chkUseRecycle->isChecked()) {
        QPointer<frmOptions> self(this);
        const int answer =
            forms::MsgBox(Text("str_frmOptions_Msg8"), forms::vbOKCancel | forms::vbExclamation, "Tarnel", this);
        if (!self) return;
        if (answer != forms::vbOK) chkUseRecycle->setChecked(false);
    }
    try {
        SaveProgramSettings(options::SettingsFrom(Fields()));
    } catch (const std::exception& e) {
        // Nothing was put in force: the operator may try again or cancel.
        ShowStdErrorBox(e, "cmdOK_Click");
        return;
    }
    // Recycling works on the first recording path only.
    if (UseOverWrite == 1)
        for (int slot = 0; slot < NumOfCamera; ++slot) CameraRecord[slot].DriverIndex() = val::Int(1);
    Cancel = false;
    done(QDialog::Accepted);
}

void frmOptions::cmdCancel_Click() {
    Cancel = true;
    done(QDialog::Rejected);
}

void frmOptions::closeEvent(QCloseEvent* e) {
    CancelDialog::closeEvent(e);
    UnloadRequested = true;
}
