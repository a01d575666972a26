#include "property/pages/IPAssignmentPage.h"

#include <QButtonGroup>

using namespace pages;

IPAssignmentPage::IPAssignmentPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel12"));
    optManuallyAssign = Option(this, "optManuallyAssign", "Manually Assign");
    Frame1 = Frame(this, "Frame1");
    lblIPAddress = Caption(Frame1, "lblIPAddress", "IP Address:");
    txtSysIPAddress = Box(Frame1, "txtSysIPAddress", 32);
    lblSubnetMask = Caption(Frame1, "lblSubnetMask", "Subnet Mask:");
    txtSysSubnetMask = Box(Frame1, "txtSysSubnetMask");
    lblDefaultGateway = Caption(Frame1, "lblDefaultGateway", "Default Gateway:");
    txtSysDefaultGateway = Box(Frame1, "txtSysDefaultGateway");
    optAutomaticAssign = Option(this, "optAutomaticAssign", "Automatic Assign");
    Frame2 = Frame(this, "Frame2");
    Frame4 = Frame(Frame2, "Frame4");
    Frame4->setFlat(true);
    optRARP = Option(Frame4, "optRARP", "RARP");
    optBOOTP = Option(Frame4, "optBOOTP", "BOOTP");
    optDHCP = Option(Frame4, "optDHCP", "DHCP");
    optPPPoE = Option(Frame4, "optPPPoE", "PPPoE");
    lblServiceName = Caption(Frame2, "lblServiceName", "Service Name:");
    txtSysPPPoEServiceName = Box(Frame2, "txtSysPPPoEServiceName", 32);
    lblUserID = Caption(Frame2, "lblUserID", "User ID:");
    txtSysPPPoEUserID = Box(Frame2, "txtSysPPPoEUserID", 64);
    lblPassword = Caption(Frame2, "lblPassword", "Password:");
    txtSysPPPoEPassword = Box(Frame2, "txtSysPPPoEPassword", 32, true);

    auto* modes = new QButtonGroup(this);
    modes->addButton(optManuallyAssign);
    modes->addButton(optAutomaticAssign);

    auto* address = new QGridLayout(Frame1);
    AddRow(address, 0, lblIPAddress, {txtSysIPAddress});
    AddRow(address, 1, lblSubnetMask, {txtSysSubnetMask});
    AddRow(address, 2, lblDefaultGateway, {txtSysDefaultGateway});
    address->setColumnStretch(1, 1);

    auto* protocolRow = new QHBoxLayout(Frame4);
    protocolRow->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* o : protocols()) protocolRow->addWidget(o);
    protocolRow->addStretch();
    auto* automatic = new QGridLayout(Frame2);
    automatic->addWidget(Frame4, 0, 0, 1, 2);
    AddRow(automatic, 1, lblServiceName, {txtSysPPPoEServiceName});
    AddRow(automatic, 2, lblUserID, {txtSysPPPoEUserID});
    AddRow(automatic, 3, lblPassword, {txtSysPPPoEPassword});
    automatic->setColumnStretch(1, 1);

    QGridLayout* grid = PageGrid(this);
    grid->addWidget(optManuallyAssign, 0, 0);
    grid->addWidget(Frame1, 1, 0);
    grid->addWidget(optAutomaticAssign, 2, 0);
    grid->addWidget(Frame2, 3, 0);
    grid->setRowStretch(4, 1);
}

void IPAssignmentPage::ApplyTexts(const Texts& texts) {
    CaptionsByName({optManuallyAssign, lblIPAddress, lblSubnetMask, lblDefaultGateway, optAutomaticAssign, optRARP,
                    optBOOTP, optDHCP, optPPPoE, lblServiceName, lblUserID, lblPassword},
                   texts);
}

void IPAssignmentPage::HidePPPoE() {
    for (QWidget* w : std::initializer_list<QWidget*>{optPPPoE, lblServiceName, lblUserID, lblPassword,
                                                      txtSysPPPoEServiceName, txtSysPPPoEUserID, txtSysPPPoEPassword})
        w->hide();
}

void IPAssignmentPage::EnableAssignmentFields(bool manual) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtSysIPAddress, txtSysSubnetMask, txtSysDefaultGateway})
        w->setEnabled(manual);
    for (QWidget* w : std::initializer_list<QWidget*>{optRARP, optBOOTP, optDHCP, optPPPoE, txtSysPPPoEServiceName,
                                                      txtSysPPPoEUserID, txtSysPPPoEPassword})
        w->setEnabled(!manual);
}

void IPAssignmentPage::EnableAssignmentLabels(bool manual) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblIPAddress, lblSubnetMask, lblDefaultGateway})
        w->setEnabled(manual);
    for (QWidget* w : std::initializer_list<QWidget*>{lblServiceName, lblUserID, lblPassword}) w->setEnabled(!manual);
}

void IPAssignmentPage::Show(const sheet::IPAssignmentFields& f) {
    (f.manual ? optManuallyAssign : optAutomaticAssign)->setChecked(true);
    txtSysIPAddress->setText(f.ipAddress);
    txtSysSubnetMask->setText(f.subnetMask);
    txtSysDefaultGateway->setText(f.defaultGateway);
    if (f.protocol >= 0 && f.protocol < protocols().size()) protocols().at(f.protocol)->setChecked(true);
    txtSysPPPoEServiceName->setText(f.pppoeServiceName);
    txtSysPPPoEUserID->setText(f.pppoeUserId);
    txtSysPPPoEPassword->setText(f.pppoePassword);
}

sheet::IPAssignmentFields IPAssignmentPage::Fields() const {
    sheet::IPAssignmentFields f;
    f.manual = optManuallyAssign->isChecked();
    f.ipAddress = txtSysIPAddress->text();
    f.subnetMask = txtSysSubnetMask->text();
    f.defaultGateway = txtSysDefaultGateway->text();
    for (int i = 0; i < protocols().size(); ++i)
        if (protocols().at(i)->isChecked()) f.protocol = i;
    f.pppoeServiceName = txtSysPPPoEServiceName->text();
    f.pppoeUserId = txtSysPPPoEUserID->text();
    f.pppoePassword = txtSysPPPoEPassword->text();
    return f;
}
