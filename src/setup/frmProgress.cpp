#include "setup/frmProgress.h"

frmProgress::frmProgress(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmProgress")); }
