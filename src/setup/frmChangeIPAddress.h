#pragma once
// The camera address dialog; so far only its window.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class frmChangeIPAddress : public QDialog {
    Q_OBJECT
public:
    explicit frmChangeIPAddress(QWidget* parent = nullptr);
};

inline forms::FormInstance<frmChangeIPAddress>& frmChangeIPAddressForm() { return forms::Instance<frmChangeIPAddress>(); }
