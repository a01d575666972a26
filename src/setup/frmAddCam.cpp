#include "setup/frmAddCam.h"

#include "settings/modGlobal.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

frmAddCam::frmAddCam(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddCam"));
    cmdAdd = new QPushButton(QStringLiteral("Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cmdAdd);
    layout->addWidget(cmdCancel);
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddCam::cmdAdd_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddCam::cmdCancel_Click);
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

void frmAddCam::closeEvent(QCloseEvent* event) {
    cmdCancel_Click();
    event->accept();
}

void frmAddCam::reject() { cmdCancel_Click(); }
