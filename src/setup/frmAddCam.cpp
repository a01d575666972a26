#include "setup/frmAddCam.h"

#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "settings/CameraRecord.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "platform/forms/DialogLayout.h"
#include "setup/SetupCamera.h"
#include "setup/frmBrowseCam.h"
#include "setup/frmLoginCam.h"
#include "util/ModFont.h"
#include "util/modBitOps.h"
#include "util/modValue.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("frmAddCam");
const QString kTitle = QStringLiteral("Tarnel");
constexpr int kLoginPauseMs = 1000;  // the camera answers the log-in before it is asked more
constexpr int kProbeLoginMode = 99;
constexpr int kAuthFull = 3;      // full access without asking
constexpr int kAuthRequired = 2;  // a log-in is required
constexpr int kLoginAccepted = 3;
constexpr int kLoginRefused = 2;
}  // namespace

QString AddressWithPort(const QString& address, const QString& port) {
    const qsizetype colon = address.indexOf(u':');
    return colon >= 0 ? address.left(colon + 1) + port : address + u':' + port;
}

frmAddCam::frmAddCam(QWidget* parent) : CancelDialog(parent) {
    setObjectName(kSection);
    BuildControls();
    ApplyFormFonts();
    LoadTexts();
    forms::EvenButtonWidths({cmdAdd, cmdBrowse, cmdCancel});
    cmdAdd->setEnabled(false);
}

void frmAddCam::BuildControls() {
    lblIPAddress = forms::Label(this, "lblIPAddress", "&IP Address:");
    txtIPAddress = new QLineEdit(this);
    txtIPAddress->setObjectName(QStringLiteral("txtIPAddress"));
    txtIPAddress->setMaxLength(stored::BoxLength(cs::SysIPAddress));
    lblIPAddress->setBuddy(txtIPAddress);
    cmdAdd = forms::Button(this, "cmdAdd", "&Add");
    cmdBrowse = forms::Button(this, "cmdBrowse", "&Browse...");
    cmdCancel = forms::Button(this, "cmdCancel", "&Cancel");
    cmdAdd->setDefault(true);
    camTemp = new camera::CameraControl(this);
    camTemp->setObjectName(QStringLiteral("camTemp"));
    camTemp->hide();

    auto* address = new QHBoxLayout;
    address->addWidget(lblIPAddress);
    address->addWidget(txtIPAddress, 1);
    address->addWidget(cmdBrowse);
    txtIPAddress->setMinimumWidth(200);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(address);
    layout->addWidget(forms::SeparatorLine(this));
    layout->addLayout(forms::ButtonRow({cmdAdd, cmdCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtIPAddress, cmdBrowse);
    setTabOrder(cmdBrowse, cmdAdd);
    setTabOrder(cmdAdd, cmdCancel);
    txtIPAddress->setFocus();

    connect(txtIPAddress, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdAdd->setEnabled(!text.isEmpty()); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddCam::cmdAdd_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmAddCam::cmdBrowse_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddCam::cmdCancel_Click);
}

void frmAddCam::ApplyFormFonts() {
    for (QWidget* control :
         {static_cast<QWidget*>(lblIPAddress), static_cast<QWidget*>(txtIPAddress), static_cast<QWidget*>(cmdAdd),
          static_cast<QWidget*>(cmdBrowse), static_cast<QWidget*>(cmdCancel)})
        SetFontSansSerif(CurrentLanguage, control, 9, 400, 8.25f);
}

void frmAddCam::LoadTexts() {
    setWindowTitle(LangText(kSection, QStringLiteral("str_frmAddCam_Title")));
    lblIPAddress->setText(LangText(kSection, QStringLiteral("str_lblIPAddress")));
    cmdAdd->setText(LangText(kSection, QStringLiteral("str_cmdAdd")));
    cmdCancel->setText(LangText(kSection, QStringLiteral("str_cmdCancel")));
    cmdBrowse->setText(LangText(kSection, QStringLiteral("str_cmdBrowse")));
}

void frmAddCam::showEvent(QShowEvent* event) {
    CancelDialog::showEvent(event);
    if (m_closed && !event->spontaneous()) {
        // A window closed with its close box comes back as newly loaded; its variables stay.
        m_closed = false;
        txtIPAddress->clear();
        cmdAdd->setEnabled(false);
    }
    // Each opening starts in the address box, whichever button was pressed last: the address of
    // the last use is selected, so typing replaces it and Return adds it.
    if (!event->spontaneous()) {
        txtIPAddress->setFocus(Qt::OtherFocusReason);
        txtIPAddress->selectAll();
    }
}

void frmAddCam::closeEvent(QCloseEvent* event) {
    CancelDialog::closeEvent(event);
    m_closed = true;
}

void frmAddCam::cmdAdd_Click() {
    RunSetupCommand(QStringLiteral("cmdAdd_Click"), [this] { Add(); });
}

void frmAddCam::Add() {
    IsAdmin = false;
    // A camera that grants full access asks for no log-in: no log-in of an earlier use goes with it.
    m_sUserName.clear();
    m_sPassword.clear();
    if (!ControlUsable()) return;

    const QString address = txtIPAddress->text();
    GiveProxySettings(*camTemp);
    camTemp->SetLoginMode(kProbeLoginMode);
    camTemp->SetRemoteHost(address);
    TakeProxyFlag(*camTemp);
    forms::SetHourglass(true);
    const bool answers = camTemp->ProbeHost() == -1;
    const int auth = answers ? ReadIdentityAndLogIn(address) : 0;
    forms::SetHourglass(false);
    if (auth == kAuthRequired) {
        // Asked until the camera takes the log-in or the operator cancels.
        while (true) {
            const LoginAnswer answer = TypedLogin();
            if (answer == LoginAnswer::Cancelled) return;
            if (answer == LoginAnswer::Accepted) break;
            forms::SetHourglass(false);
            ShowWarning(QStringLiteral("str_frmAddCam_Msg3"));
        }
    }

    forms::SetHourglass(false);
    // The address answered and the identity was read.
    const bool found = auth == kAuthFull || auth == kAuthRequired;
    if (!found) {
        ShowWarning(QStringLiteral("str_frmAddCam_Msg1"));
        SelectAddress();
        return;
    }
    Cancel = false;
    BusyFlag = false;
    hide();
}

// Only a control of version 4 can add cameras. An older one refuses the add; the program goes on.
bool frmAddCam::ControlUsable() {
    if (camTemp->ControlVersion().startsWith(u'4')) return true;
    forms::MsgBox(LangText(QStringLiteral("frmMain"), QStringLiteral("str_frmMain_Msg15")),
                  forms::vbQuestion | forms::vbOKOnly, kTitle, this);
    SelectAddress();
    return false;
}

int frmAddCam::ReadIdentityAndLogIn(const QString& address) {
    camTemp->SetFoundIndex(-1);
    ReadCameraIdentity(*camTemp, *this, address);
    camTemp->SetTargetMAC(MACAddress);
    camTemp->Login();
    forms::Sleep(kLoginPauseMs);
    if (camTemp->LoginMode() == 0) WebPortFallback();
    if (camTemp->LoginMode() == 0 || camTemp->LoginAccepted() == -1) {
        // From here on the control works with the camera's administrator account.
        camTemp->SetAccessOption(0);
        camTemp->SetAccessUser(camTemp->GetParameter(QStringLiteral("SysAdminID")));
        camTemp->SetAccessPassword(camTemp->GetParameter(QStringLiteral("SysAdminPassword")));
    }
    camTemp->SetConnectMode(3);
    const int auth = camTemp->AuthState();
    IsAdmin = auth == kAuthFull;
    return auth;
}

// A camera that serves its pictures on its web-server port is reached there from now on.
void frmAddCam::WebPortFallback() {
    if (Protocol.mid(4, 1) != u'1') return;
    const int16_t portFlags = val::CInt(QVariant(camTemp->GetNumericParameter(QStringLiteral("SysPortFlag"))));
    if (!BitTestInteger(portFlags, 0)) return;
    const qint32 webPort = camTemp->GetNumericParameter(QStringLiteral("SysWebServerPort"));
    if (webPort == 0) return;
    camTemp->SetLoginMode(kProbeLoginMode);
    const QString address = AddressWithPort(txtIPAddress->text(), QString::number(webPort));
    txtIPAddress->setText(address);
    camTemp->SetRemoteHost(address);
    IPAddress = address;
}

frmAddCam::LoginAnswer frmAddCam::TypedLogin() {
    forms::SetHourglass(false);
    const QPointer<frmAddCam> alive(this);
    const std::optional<CameraAccount> account = frmLoginCam::Ask(this, false);
    if (!account) {
        if (alive) SelectAddress();
        return LoginAnswer::Cancelled;
    }
    camTemp->SetAccessCredential(QString());
    m_sUserName = account->user;
    m_sPassword = account->password;

    switch (camTemp->CameraLogin(m_sUserName, m_sPassword)) {
    case kLoginAccepted:
        camTemp->SetAccessUser(m_sUserName);
        camTemp->SetAccessPassword(m_sPassword);
        camTemp->Login();
        m_sPassword = camTemp->AccessCredential();
        IsAdmin = val::TextEquals(m_sUserName, camTemp->GetParameter(QStringLiteral("SysAdminID")));
        return LoginAnswer::Accepted;
    case kLoginRefused:
        // A camera without an administrator account lets anyone in as its administrator.
        if (camTemp->GetParameter(QStringLiteral("SysAdminID")).isEmpty() &&
            camTemp->GetParameter(QStringLiteral("SysAdminPassword")).isEmpty() && camTemp->LoginMode() == 0) {
            IsAdmin = true;
            return LoginAnswer::Accepted;
        }
        return LoginAnswer::Refused;
    default: return LoginAnswer::Refused;
    }
}

void frmAddCam::SelectAddress() {
    forms::SetHourglass(false);
    txtIPAddress->setFocus();
    txtIPAddress->selectAll();
}

void frmAddCam::ShowWarning(const QString& key) {
    forms::MsgBox(LangText(kSection, key), forms::vbExclamation | forms::vbOKOnly, kTitle, this);
}

void frmAddCam::cmdBrowse_Click() {
    frmBrowseCam& browse = frmBrowseCamForm().get();
    if (!ShowModalAccepted(browse, this)) return;
    txtIPAddress->setText(browse.IPAddress);
    SelectAddress();
}

void frmAddCam::cmdCancel_Click() {
    Cancel = true;
    BusyFlag = false;
    hide();
}
