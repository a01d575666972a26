#include "recording/frmMotionSetting.h"

frmMotionSetting::frmMotionSetting(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmMotionSetting")); }
