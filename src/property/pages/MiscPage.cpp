#include "property/pages/MiscPage.h"

using namespace pages;

MiscPage::MiscPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel10"));
    chkSysPortFlag = Check(this, "chkSysPortFlag", "Second Port:");
    Frame8 = Frame(this, "Frame8");
    lblWebServer = Caption(Frame8, "lblWebServer", "Web Server:");
    txtSysWebServerPort = Box(Frame8, "txtSysWebServerPort");
    txtSysWebServerPort->setText(QStringLiteral("80"));
    lblTransferImage = Caption(Frame8, "lblTransferImage", "Transfer Image:");
    txtSysGetImagePort = Box(Frame8, "txtSysGetImagePort");
    txtSysGetImagePort->setText(QStringLiteral("8481"));
    FitChars(txtSysWebServerPort, 5);
    FitChars(txtSysGetImagePort, 5);
    frameLEDControl = Frame(this, "frameLEDControl", "LED Control");
    optSysLEDControl = Options(frameLEDControl, "optSysLEDControl", {"Normal", "OFF", "Dummy"});
    lblActiveXControlLocation = Caption(this, "lblActiveXControlLocation", "Viewer Location:");
    txtSysActiveXLocation = Box(this, "txtSysActiveXLocation", 64);

    auto* ports = new QGridLayout(Frame8);
    AddRow(ports, 0, lblWebServer, {txtSysWebServerPort});
    AddRow(ports, 1, lblTransferImage, {txtSysGetImagePort});
    ports->setColumnStretch(2, 1);
    auto* leds = new QHBoxLayout(frameLEDControl);
    for (QRadioButton* o : optSysLEDControl) leds->addWidget(o);
    leds->addStretch();

    QGridLayout* grid = PageGrid(this);
    grid->addWidget(chkSysPortFlag, 0, 0, 1, 2);
    grid->addWidget(Frame8, 1, 0, 1, 2);
    grid->addWidget(frameLEDControl, 2, 0, 1, 2);
    AddRow(grid, 3, lblActiveXControlLocation, {txtSysActiveXLocation});
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}

void MiscPage::ApplyTexts(const Texts& texts) {
    CaptionsByName({frameLEDControl}, texts);
    OptionCaptions(optSysLEDControl, texts);
    CaptionsByName({lblActiveXControlLocation, chkSysPortFlag, lblWebServer, lblTransferImage}, texts);
}

void MiscPage::EnablePorts(bool inUse) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblWebServer, txtSysWebServerPort, lblTransferImage, txtSysGetImagePort})
        w->setEnabled(inUse);
}

void MiscPage::Show(const sheet::MiscFields& f) {
    chkSysPortFlag->setChecked(f.portFlag);
    txtSysWebServerPort->setText(f.webServerPort);
    txtSysGetImagePort->setText(f.getImagePort);
    ChooseOption(optSysLEDControl, f.ledControl);
    txtSysActiveXLocation->setText(f.activeXLocation);
}

sheet::MiscFields MiscPage::Fields() const {
    return {chkSysPortFlag->isChecked(), txtSysWebServerPort->text(), txtSysGetImagePort->text(),
            ChosenOption(optSysLEDControl), txtSysActiveXLocation->text()};
}
