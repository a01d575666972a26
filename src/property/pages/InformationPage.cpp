#include "property/pages/InformationPage.h"

#include "platform/widgets/ElidedLabel.h"

using namespace pages;

namespace {
// A value the camera reports: any length, cut to the page's width with the whole in a tooltip.
QLabel* Value(QWidget* parent, const char* name) {
    auto* label = new widgets::ElidedLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
}  // namespace

InformationPage::InformationPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel6"));
    lblModal = Caption(this, "lblModal", "Model:");
    lblDevServerModel = Value(this, "lblDevServerModel");
    lblFirmwareVersion = Caption(this, "lblFirmwareVersion", "Firmware Version:");
    lblDevFWVersion = Value(this, "lblDevFWVersion");
    lblMACAddress = Caption(this, "lblMACAddress", "MAC Address:");
    lblDevMACAddress = Value(this, "lblDevMACAddress");
    lblInfoIPAddress = Caption(this, "lblInfoIPAddress", "IP Address:");
    lblDevIPAddress = Value(this, "lblDevIPAddress");
    lblInfoROMVersion = Caption(this, "lblInfoROMVersion", "ROM Version:");
    lblDevROMVersion = Value(this, "lblDevROMVersion");
    lblInfoHWVersion = Caption(this, "lblInfoHWVersion", "Hardware Version:");
    lblDevHWVersion = Value(this, "lblDevHWVersion");
    QGridLayout* grid = PageGrid(this);
    const std::pair<QLabel*, QLabel*> rows[] = {
        {lblModal, lblDevServerModel},         {lblFirmwareVersion, lblDevFWVersion},
        {lblMACAddress, lblDevMACAddress},     {lblInfoIPAddress, lblDevIPAddress},
        {lblInfoROMVersion, lblDevROMVersion}, {lblInfoHWVersion, lblDevHWVersion}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
}

void InformationPage::ApplyTexts(const Texts& texts) {
    CaptionsByName({lblModal, lblFirmwareVersion, lblMACAddress, lblInfoIPAddress, lblInfoROMVersion, lblInfoHWVersion},
                   texts);
}

void InformationPage::Show(const sheet::InformationFields& f) {
    lblDevServerModel->setText(f.serverModel);
    lblDevFWVersion->setText(f.fwVersion);
    lblDevMACAddress->setText(f.macAddress);
    lblDevIPAddress->setText(f.ipAddress);
    lblDevROMVersion->setText(f.romVersion);
    lblDevHWVersion->setText(f.hwVersion);
}

sheet::InformationFields InformationPage::Fields() const {
    return {lblDevServerModel->text(), lblDevFWVersion->text(),  lblDevMACAddress->text(),
            lblDevIPAddress->text(),   lblDevROMVersion->text(), lblDevHWVersion->text()};
}
