#include "setup/frmChangeIPAddress.h"

#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "platform/forms/DialogLayout.h"
#include "setup/NetworkFields.h"
#include "setup/SetupCamera.h"
#include "util/ModFont.h"
#include "util/RuntimeError.h"
#include "util/modHelpFunc.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {
const QString kSection = QStringLiteral("frmChangeIPAddress");
const QString kTitle = QStringLiteral("Tarnel");
constexpr int kMaxFieldLength = 16;
constexpr int kSettleMs = 5000;  // the camera restarts its network with the new values
}  // namespace

frmChangeIPAddress::frmChangeIPAddress(QWidget* parent) : CancelDialog(parent) {
    setObjectName(kSection);
    BuildControls();
    ApplyFormFonts();
    LoadTexts();
    forms::EvenButtonWidths({cmdOK, cmdCancel});
}

void frmChangeIPAddress::BuildControls() {
    auto box = [this](const char* name, const char* text) {
        auto* b = new QLineEdit(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(kMaxFieldLength);
        return b;
    };
    lblIPAddress = forms::Label(this, "lblIPAddress", "&IP Address:");
    lblSubnetMask = forms::Label(this, "lblSubnetMask", "&Subnet Mask:");
    lblDefaultGateway = forms::Label(this, "lblDefaultGateway", "&Default Gateway:");
    txtIPAddress = box("txtIPAddress", "");
    txtSubnetMask = box("txtSubnetMask", "255.255.255.0");
    txtDefaultGateway = box("txtDefaultGateway", "192.168.0.1");
    cmdOK = forms::Button(this, "cmdOK", "&OK");
    cmdCancel = forms::Button(this, "cmdCancel", "&Cancel");
    cmdOK->setDefault(true);
    camProbe = new camera::CameraControl(this);
    camProbe->setObjectName(QStringLiteral("camProbe"));
    camProbe->hide();
    camTemp = new camera::CameraControl(this);
    camTemp->setObjectName(QStringLiteral("camTemp"));
    camTemp->hide();
    forms::FieldsLayout(
        this, {{lblIPAddress, txtIPAddress}, {lblSubnetMask, txtSubnetMask}, {lblDefaultGateway, txtDefaultGateway}},
        150, {cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmChangeIPAddress::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangeIPAddress::cmdCancel_Click);
}

void frmChangeIPAddress::ApplyFormFonts() {
    for (QWidget* control : {static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(cmdOK),
                             static_cast<QWidget*>(lblIPAddress), static_cast<QWidget*>(lblDefaultGateway),
                             static_cast<QWidget*>(lblSubnetMask), static_cast<QWidget*>(txtDefaultGateway),
                             static_cast<QWidget*>(txtIPAddress), static_cast<QWidget*>(txtSubnetMask)})
        SetFontSansSerif(CurrentLanguage, control, 9, 400, 8.25f);
}

void frmChangeIPAddress::LoadTexts() {
    setWindowTitle(LangText(kSection, QStringLiteral("str_frmChangeIPAddress_Title")));
    lblIPAddress->setText(LangText(kSection, QStringLiteral("str_lblIPAddress")));
    lblSubnetMask->setText(LangText(kSection, QStringLiteral("str_lblSubnetMask")));
    lblDefaultGateway->setText(LangText(kSection, QStringLiteral("str_lblDefaultGateway")));
    cmdOK->setText(LangText(kSection, QStringLiteral("str_cmdOK")));
    cmdCancel->setText(LangText(kSection, QStringLiteral("str_cmdCancel")));
}

void frmChangeIPAddress::showEvent(QShowEvent* event) {
    CancelDialog::showEvent(event);
    if (!event->spontaneous()) Form_Activate();
}

void frmChangeIPAddress::Form_Activate() {
    txtIPAddress->setText(IPAddress);
    txtSubnetMask->setText(SubnetMask);
    txtDefaultGateway->setText(DefaultGateway);
    Success = false;
    forms::SetHourglass(false);
}

QLineEdit* frmChangeIPAddress::Box(NetworkField field) const {
    switch (field) {
    case NetworkField::Mask: return txtSubnetMask;
    case NetworkField::Gateway: return txtDefaultGateway;
    default: return txtIPAddress;
    }
}

void frmChangeIPAddress::Refuse(QLineEdit* box, const QString& text, int icon) {
    forms::MsgBox(text, icon | forms::vbOKOnly, kTitle, this);
    box->setFocus();
    box->selectAll();
}

// True when a device already answers at the new address. The camera's own present address is
// free for it: a new mask or gateway alone keeps the address. A probe that fails counts as taken,
// so nothing is sent to the camera then.
bool frmChangeIPAddress::NewAddressTaken(const QString& address) {
    if (SameAddress(address, IPAddress)) return false;
    TryStep([&] { GiveProxySettings(*camProbe); });
    TryStep([&] { camProbe->SetRemoteHost(address); });
    TryStep([&] { TakeProxyFlag(*camProbe); });
    bool taken = true;
    TryStep([&] { taken = camProbe->ProbeHost() == -1; });
    return taken;
}

// Every step after the checks goes on when one fails, so the dialog always closes in order.
void frmChangeIPAddress::cmdOK_Click() {
    const NetworkFieldFault fault =
        CheckNetworkFields(txtIPAddress->text(), txtSubnetMask->text(), txtDefaultGateway->text());
    if (fault.field != NetworkField::None) {
        QStringList lines;
        for (const QString& key : fault.messageKeys) lines << LangText(kSection, key);
        Refuse(Box(fault.field), lines.join(QStringLiteral("\r\n")), forms::vbExclamation);
        return;
    }

    forms::SetHourglass(true);
    const QString newAddress = txtIPAddress->text();
    if (NewAddressTaken(newAddress)) {
        forms::SetHourglass(false);
        Refuse(txtIPAddress, newAddress + QStringLiteral("\r\n") + LangText(QStringLiteral("General"), "str_Msg3"),
               forms::vbCritical);
        return;
    }

    // A MAC address that cannot be read names no camera, rather than the one of an earlier use.
    QString mac;
    TryStep([&] { mac = HexToMac(MACAddress); });
    TryStep([&] { camTemp->SetTargetMAC(mac); });
    IPAddress = newAddress;
    SubnetMask = txtSubnetMask->text();
    DefaultGateway = txtDefaultGateway->text();
    int result = 0;
    TryStep([&] { result = camTemp->SetNetworkAddress(IPAddress, SubnetMask, DefaultGateway); });
    Success = result != 0;
    if (!Success) {
        forms::SetHourglass(false);
        forms::MsgBox(LangText(kSection, QStringLiteral("str_frmChangeIPAddress_Msg6")),
                      forms::vbExclamation | forms::vbOKOnly, kTitle, this);
    }

    forms::SetHourglass(true);
    Cancel = false;
    hide();
    QCoreApplication::processEvents();
    forms::Sleep(kSettleMs);
    forms::SetHourglass(false);
}

void frmChangeIPAddress::cmdCancel_Click() {
    Cancel = true;
    hide();
}
