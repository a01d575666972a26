#include "property/frmProperty.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

frmProperty::frmProperty(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProperty"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cmdOK);
    layout->addWidget(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmProperty::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProperty::cmdCancel_Click);
}

void frmProperty::cmdOK_Click() {
    Cancel = false;
    hide();
}

void frmProperty::cmdCancel_Click() {
    Cancel = true;
    hide();
}

void frmProperty::closeEvent(QCloseEvent* event) {
    cmdCancel_Click();
    event->accept();
}

void frmProperty::reject() { cmdCancel_Click(); }
