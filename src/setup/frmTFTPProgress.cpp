#include "setup/frmTFTPProgress.h"

frmTFTPProgress::frmTFTPProgress(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmTFTPProgress")); }
