#include "setup/frmLoginCam.h"

#include "settings/modGlobal.h"

#include <QPushButton>
#include <tuple>

frmLoginCam::frmLoginCam(QWidget* parent) : CancelDialog(parent) {
    setObjectName(QStringLiteral("frmLoginCam"));
    std::tie(cmdOK, cmdCancel) = AddButtonRow(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    connect(cmdOK, &QPushButton::clicked, this, &frmLoginCam::cmdOK_Click);
}

void frmLoginCam::cmdOK_Click() {
    Cancel = false;
    BusyFlag = false;
    hide();
}

void frmLoginCam::cmdCancel_Click() {
    BusyFlag = false;
    Cancel = true;
    hide();
}
