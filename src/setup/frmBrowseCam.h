#pragma once
// The network search dialog; so far only its window.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class frmBrowseCam : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowseCam(QWidget* parent = nullptr);
};

inline forms::FormInstance<frmBrowseCam>& frmBrowseCamForm() { return forms::Instance<frmBrowseCam>(); }
