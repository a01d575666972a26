#include "recording/frmFilePath.h"

frmFilePath::frmFilePath(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmFilePath")); }
