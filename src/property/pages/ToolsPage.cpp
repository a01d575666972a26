#include "property/pages/ToolsPage.h"

using namespace pages;

ToolsPage::ToolsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel7"));
    frameReset = Frame(this, "frameReset", "Reset");
    lblReset = Caption(frameReset, "lblReset", "Restart the camera.");
    cmdReset = Command(frameReset, "cmdReset", "Reboot");
    lblFactoryReset = Caption(frameReset, "lblFactoryReset", "Restore the factory settings.");
    cmdFactoryReset = Command(frameReset, "cmdFactoryReset", "Factory Reset");
    frameUpdateFirmware = Frame(this, "frameUpdateFirmware", "Update Firmware");
    lblFirmware = Caption(frameUpdateFirmware, "lblFirmware", "Firmware File:");
    txtFirmwareFileName = Box(frameUpdateFirmware, "txtFirmwareFileName");
    cmdBrowse = Command(frameUpdateFirmware, "cmdBrowse", "Choose...");
    cmdUpdateFirmware = Command(frameUpdateFirmware, "cmdUpdateFirmware", "Update");
    forms::EvenButtonWidths({cmdReset, cmdFactoryReset, cmdBrowse, cmdUpdateFirmware});
    for (QLabel* l : {lblReset, lblFactoryReset}) l->setWordWrap(true);

    auto* reset = new QGridLayout(frameReset);
    reset->addWidget(lblReset, 0, 0);
    reset->addWidget(cmdReset, 0, 1);
    reset->addWidget(lblFactoryReset, 1, 0);
    reset->addWidget(cmdFactoryReset, 1, 1);
    reset->setColumnStretch(0, 1);

    auto* firmware = new QGridLayout(frameUpdateFirmware);
    AddRow(firmware, 0, lblFirmware, {txtFirmwareFileName, cmdBrowse});
    firmware->addWidget(cmdUpdateFirmware, 1, 2);
    firmware->setColumnStretch(1, 1);

    QGridLayout* grid = PageGrid(this);
    grid->addWidget(frameReset, 0, 0);
    grid->addWidget(frameUpdateFirmware, 1, 0);
    grid->setRowStretch(2, 1);
}

void ToolsPage::ApplyTexts(const Texts& texts) {
    CaptionsByName({frameReset, lblReset, lblFactoryReset, frameUpdateFirmware, lblFirmware, cmdReset, cmdFactoryReset,
                    cmdBrowse, cmdUpdateFirmware},
                   texts);
}

void ToolsPage::Show(const sheet::ToolsFields& f) { txtFirmwareFileName->setText(f.firmwareFileName); }

sheet::ToolsFields ToolsPage::Fields() const { return {txtFirmwareFileName->text()}; }
