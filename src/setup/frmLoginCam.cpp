#include "setup/frmLoginCam.h"

#include "settings/modGlobal.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

frmLoginCam::frmLoginCam(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoginCam"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cmdOK);
    layout->addWidget(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmLoginCam::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLoginCam::cmdCancel_Click);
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

void frmLoginCam::closeEvent(QCloseEvent* event) {
    cmdCancel_Click();
    event->accept();
}

void frmLoginCam::reject() { cmdCancel_Click(); }
