#pragma once
// The recording path dialog; so far only what its opener reads and writes.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <cstdint>

class frmFilePath : public QDialog {
    Q_OBJECT
public:
    explicit frmFilePath(QWidget* parent = nullptr);

    bool m_bDirtyConfig = false;  // True when closed with OK
    int32_t m_lPathIndex = 0;     // in: the number (1 to 4) of the path being edited
};

inline forms::FormInstance<frmFilePath>& frmFilePathForm() { return forms::Instance<frmFilePath>(); }
