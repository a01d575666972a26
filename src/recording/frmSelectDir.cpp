#include "recording/frmSelectDir.h"

frmSelectDir::frmSelectDir(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmSelectDir")); }
