#include "property/pages/GeneralPage.h"

using namespace pages;

GeneralPage::GeneralPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel0"));
    lblCameraName = Caption(this, "lblCameraName", "Camera Name:");
    txtSysName = Box(this, "txtSysName", 32);
    lblLocation = Caption(this, "lblLocation", "Location:");
    txtSysLocation = Box(this, "txtSysLocation", 64);
    frameAdministrator = Frame(this, "frameAdministrator", "Administrator");
    lblAdminID = Caption(frameAdministrator, "lblAdminID", "ID:");
    txtSysAdminID = Box(frameAdministrator, "txtSysAdminID", 12);
    lblAdminPassword = Caption(frameAdministrator, "lblAdminPassword", "Password:");
    txtSysAdminPassword = Box(frameAdministrator, "txtSysAdminPassword", 8, true);
    lblAdminPasswordConfirm = Caption(frameAdministrator, "lblAdminPasswordConfirm", "Confirm Password:");
    txtSysAdminPasswordConfirm = Box(frameAdministrator, "txtSysAdminPasswordConfirm", 8, true);

    auto* admin = new QGridLayout(frameAdministrator);
    AddRow(admin, 0, lblAdminID, {txtSysAdminID});
    AddRow(admin, 1, lblAdminPassword, {txtSysAdminPassword});
    AddRow(admin, 2, lblAdminPasswordConfirm, {txtSysAdminPasswordConfirm});
    admin->setColumnStretch(1, 1);

    QGridLayout* grid = PageGrid(this);
    AddRow(grid, 0, lblCameraName, {txtSysName});
    AddRow(grid, 1, lblLocation, {txtSysLocation});
    grid->addWidget(frameAdministrator, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void GeneralPage::ApplyTexts(const Texts& texts) {
    CaptionsByName(
        {lblCameraName, lblLocation, frameAdministrator, lblAdminID, lblAdminPassword, lblAdminPasswordConfirm}, texts);
}

void GeneralPage::Show(const sheet::GeneralFields& f) {
    txtSysName->setText(f.name);
    txtSysLocation->setText(f.location);
    txtSysAdminID->setText(f.adminId);
    txtSysAdminPassword->setText(f.adminPassword);
    txtSysAdminPasswordConfirm->setText(f.adminPasswordConfirm);
}

sheet::GeneralFields GeneralPage::Fields() const {
    return {txtSysName->text(), txtSysLocation->text(), txtSysAdminID->text(), txtSysAdminPassword->text(),
            txtSysAdminPasswordConfirm->text()};
}
