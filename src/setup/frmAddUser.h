#pragma once
// The dialog that adds a camera user; so far only its window.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class frmAddUser : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUser(QWidget* parent = nullptr);
};

inline forms::FormInstance<frmAddUser>& frmAddUserForm() { return forms::Instance<frmAddUser>(); }
