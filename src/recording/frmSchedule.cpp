#include "recording/frmSchedule.h"

frmSchedule::frmSchedule(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmSchedule")); }
