#pragma once
// The camera log-in dialog: asks for a user name and a password and hands them back as typed. It
// checks nothing; the caller logs in with them. The camera commands use it through Ask.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// A user name and a password as typed.
struct CameraAccount {
    QString user;
    QString password;
};

class frmLoginCam : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmLoginCam(QWidget* parent = nullptr);

    // One use of the dialog: loaded with empty boxes (labelled for the camera's administrator
    // account when asked), shown modally over owner and unloaded, so relabelled captions never show
    // in another use. Empty when the operator cancelled or owner went away meanwhile.
    static std::optional<CameraAccount> Ask(QWidget* owner, bool administrator);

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
