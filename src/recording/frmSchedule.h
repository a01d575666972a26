#pragma once
// The recording schedule dialog; so far only what its opener reads.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class frmSchedule : public QDialog {
    Q_OBJECT
public:
    explicit frmSchedule(QWidget* parent = nullptr);

    bool m_bDirtyConfig = false;  // True when closed with OK
};

inline forms::FormInstance<frmSchedule>& frmScheduleForm() { return forms::Instance<frmSchedule>(); }
