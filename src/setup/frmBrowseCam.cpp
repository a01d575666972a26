#include "setup/frmBrowseCam.h"

frmBrowseCam::frmBrowseCam(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmBrowseCam")); }
