#pragma once
// The add-user dialog: the operator types a new camera user's name and password and whether the
// user may switch the camera's output. It checks the two texts and the size of the caller's user
// list, and talks to no camera: the property sheet adds the user. The caller sets ListedUsers,
// shows it modally, reads Cancel and, when False, UserName, Password and IsEnableOutputControl.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Why a new user cannot be taken, in the order the dialog checks.
enum class NewUserFault { None, Name, Password, ListFull };

// A user list holds at most this many users.
constexpr int kMaxListedUsers = 64;

// A name of 1 to 12 letters, digits and underscores; a password of up to 8 of them (empty too);
// then room in a list of listedUsers users.
NewUserFault CheckNewUser(const QString& name, const QString& password, int listedUsers);

class frmAddUser : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmAddUser(QWidget* parent = nullptr);

    // In: the rows of the caller's user list.
    int ListedUsers = 0;
    // Out, taken at an accepted OK.
    QString UserName;
    QString Password;
    bool IsEnableOutputControl = false;
    bool Cancel = false;  // True after Cancel, Esc or the close box

    QLabel* lblUserName = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkOutputControl = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    // A refusal keeps the dialog open with what was typed; the refused box is selected.
    void cmdOK_Click();
    void cmdCancel_Click() override;

private:
    void BuildControls();
    void ApplyFormFonts();
    void LoadTexts();
    void Refuse(QLineEdit* box, const QString& text);
};

inline forms::FormInstance<frmAddUser>& frmAddUserForm() { return forms::Instance<frmAddUser>(); }
