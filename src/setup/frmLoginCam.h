#pragma once
// The camera log-in dialog. For now only its ways out; the user-name and password prompt comes
// with the dialog itself.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QPushButton;

class frmLoginCam : public QDialog {
    Q_OBJECT
public:
    explicit frmLoginCam(QWidget* parent = nullptr);

    bool Cancel = false;  // True when cancelled or closed

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Both buttons clear BusyFlag before the dialog closes.
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;  // the close box acts as Cancel
    void reject() override;
};

inline forms::FormInstance<frmLoginCam>& frmLoginCamForm() { return forms::Instance<frmLoginCam>(); }
