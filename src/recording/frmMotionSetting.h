#pragma once
// The motion, alarm, e-mail and trigger dialog; so far only what its opener reads.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class frmMotionSetting : public QDialog {
    Q_OBJECT
public:
    explicit frmMotionSetting(QWidget* parent = nullptr);

    bool m_bDirtyConfig = false;  // True when closed with OK
};

inline forms::FormInstance<frmMotionSetting>& frmMotionSettingForm() { return forms::Instance<frmMotionSetting>(); }
