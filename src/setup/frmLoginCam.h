#pragma once
// The camera log-in dialog. For now only its ways out; the user-name and password prompt comes
// with the dialog itself.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

class QPushButton;

class frmLoginCam : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmLoginCam(QWidget* parent = nullptr);

    bool Cancel = false;  // True when cancelled or closed

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Both buttons clear BusyFlag before the dialog closes.
    void cmdOK_Click();
    void cmdCancel_Click() override;
};

inline forms::FormInstance<frmLoginCam>& frmLoginCamForm() { return forms::Instance<frmLoginCam>(); }
