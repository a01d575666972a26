#pragma once
// The timed wait dialog; so far only its window.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class frmProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);

    int32_t OpTime = 0;  // in: how long the dialog stays, in milliseconds
};

inline forms::FormInstance<frmProgress>& frmProgressForm() { return forms::Instance<frmProgress>(); }
