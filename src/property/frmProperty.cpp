#include "property/frmProperty.h"

#include <QPushButton>
#include <tuple>

frmProperty::frmProperty(QWidget* parent) : CancelDialog(parent) {
    setObjectName(QStringLiteral("frmProperty"));
    std::tie(cmdOK, cmdCancel) = AddButtonRow(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    connect(cmdOK, &QPushButton::clicked, this, &frmProperty::cmdOK_Click);
}

void frmProperty::cmdOK_Click() {
    Cancel = false;
    hide();
}

void frmProperty::cmdCancel_Click() {
    Cancel = true;
    hide();
}
