#pragma once
// The camera log-in dialog: asks for a user name and a password and hands them back as typed. It
// checks nothing; the caller logs in with them. Callers load it, empty its boxes (one relabels it
// for the administrator account), show it modally, read Cancel, UserName and Password, and unload it.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmLoginCam : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmLoginCam(QWidget* parent = nullptr);

    bool Cancel = false;  // True when cancelled or closed
    QString UserName;     // the user-name box at OK
    QString Password;     // the password box at OK

    QLabel* lblUserName = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Both buttons clear BusyFlag before the dialog closes.
    void cmdOK_Click();
    void cmdCancel_Click() override;

private:
    void BuildControls();
    void ApplyFormFonts();
    void LoadTexts();
};

inline forms::FormInstance<frmLoginCam>& frmLoginCamForm() { return forms::Instance<frmLoginCam>(); }
