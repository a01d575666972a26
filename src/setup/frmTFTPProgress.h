#pragma once
// The firmware upload dialog; so far only its window.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class frmTFTPProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmTFTPProgress(QWidget* parent = nullptr);
};

inline forms::FormInstance<frmTFTPProgress>& frmTFTPProgressForm() { return forms::Instance<frmTFTPProgress>(); }
