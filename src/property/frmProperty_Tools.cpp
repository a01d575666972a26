#include "property/frmProperty.h"

#include "property/pages/ToolsPage.h"
#include "property/pages/UsersPage.h"

#include <QPushButton>

void frmProperty::ConnectToolButtons() {}

void frmProperty::cmdAddUser_Click() {}
void frmProperty::cmdDeleteUser_Click() {}
void frmProperty::cmdReset_Click() {}
void frmProperty::cmdFactoryReset_Click() {}
void frmProperty::cmdBrowse_Click() {}
void frmProperty::cmdUpdateFirmware_Click() {}
