#include "property/frmProperty.h"

#include "property/SettingsWriter.h"

#include <QPushButton>

void frmProperty::ConnectCommitButtons() {
    connect(cmdOK, &QPushButton::clicked, this, &frmProperty::cmdOK_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmProperty::cmdApply_Click);
}

void frmProperty::cmdOK_Click() {
    Cancel = false;
    m_bNeedReload = true;
    hide();
}

void frmProperty::cmdApply_Click() {}
