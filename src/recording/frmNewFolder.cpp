#include "recording/frmNewFolder.h"

frmNewFolder::frmNewFolder(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmNewFolder")); }
