#pragma once
// The add-camera dialog: the operator types a camera's address (optionally with ":" and a port)
// or picks one found by the network search; Add probes the address, reads the camera's identity,
// logs in (asking for a user name and password when the camera wants them) and decides whether
// the log-in is the camera's administrator. The main window reads the result from the public
// variables. Add and Cancel only hide the dialog; it stays loaded between uses.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"
#include "setup/SetupCamera.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The address with the camera's web-server port: a port already given is replaced.
QString AddressWithPort(const QString& address, const QString& port);

// The identity's IPAddress is the camera address, possibly with ":" and a port; empty: none chosen.
class frmAddCam : public forms::CancelDialog, public CameraIdentity {
    Q_OBJECT
public:
    explicit frmAddCam(QWidget* parent = nullptr);

    bool Cancel = false;   // True when cancelled or closed
    bool IsAdmin = false;  // the log-in is the camera's administrator
    QString m_sUserName;
    QString m_sPassword;  // as the camera control keeps it after a typed log-in

    QLabel* lblIPAddress = nullptr;
    QLineEdit* txtIPAddress = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdCancel = nullptr;
    camera::CameraControl* camTemp = nullptr;

    // Both ways out clear BusyFlag before the dialog closes.
    void cmdAdd_Click();
    void cmdBrowse_Click();
    void cmdCancel_Click() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ApplyFormFonts();
    void LoadTexts();

    enum class LoginAnswer { Cancelled, Refused, Accepted };

    void Add();
    bool ControlUsable();
    // Reads the identity of the camera that answered and logs in; returns the control's AuthState.
    int ReadIdentityAndLogIn(const QString& address);
    void WebPortFallback();
    // One typed log-in; Cancelled when the operator cancelled it (or the dialog went away).
    LoginAnswer TypedLogin();
    void SelectAddress();
    void ShowWarning(const QString& key);

    bool m_closed = false;  // closed with the close box: the next use starts afresh
};

inline forms::FormInstance<frmAddCam>& frmAddCamForm() { return forms::Instance<frmAddCam>(); }
