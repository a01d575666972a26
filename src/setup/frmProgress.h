#pragma once
// The timed wait dialog; so far only its window.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class frmProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);
};

inline forms::FormInstance<frmProgress>& frmProgressForm() { return forms::Instance<frmProgress>(); }
