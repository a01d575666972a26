#include "setup/frmAddCam.h"

#include "settings/modGlobal.h"

#include <QPushButton>
#include <tuple>

frmAddCam::frmAddCam(QWidget* parent) : CancelDialog(parent) {
    setObjectName(QStringLiteral("frmAddCam"));
    std::tie(cmdAdd, cmdCancel) = AddButtonRow(QStringLiteral("cmdAdd"), QStringLiteral("Add"));
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddCam::cmdAdd_Click);
}

void frmAddCam::cmdAdd_Click() {
    Cancel = false;
    BusyFlag = false;
    hide();
}

void frmAddCam::cmdCancel_Click() {
    Cancel = true;
    BusyFlag = false;
    hide();
}
