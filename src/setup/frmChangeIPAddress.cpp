#include "setup/frmChangeIPAddress.h"

frmChangeIPAddress::frmChangeIPAddress(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmChangeIPAddress")); }
