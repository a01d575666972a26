#include "setup/frmAddUser.h"

frmAddUser::frmAddUser(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmAddUser")); }
