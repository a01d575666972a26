#pragma once
// The directory chooser; so far only what its opener reads.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class frmSelectDir : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDir(QWidget* parent = nullptr);

    bool Cancel = false;  // True when cancelled or closed
};

inline forms::FormInstance<frmSelectDir>& frmSelectDirForm() { return forms::Instance<frmSelectDir>(); }
