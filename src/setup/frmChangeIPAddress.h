#pragma once
// The address dialog: the operator types a camera's new IP address, subnet mask and default
// gateway. OK checks the three fields, makes sure no other device answers at the new address, has
// the camera named by its MAC address take the new values, and waits for it to come back.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"
#include "setup/NetworkFields.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace camera {
class CameraControl;
}

class frmChangeIPAddress : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmChangeIPAddress(QWidget* parent = nullptr);

    bool Cancel = false;     // True after Cancel or the close box; False once OK went through
    QString MACAddress;      // in: the camera's MAC address in the shown form ("00 0D 88 01 02 FF")
    QString IPAddress;       // in: its present address; after OK: the new one
    QString SubnetMask;      // in: its present mask; after OK: the new one
    QString DefaultGateway;  // in: its present gateway; after OK: the new one (may be empty)
    bool Success = false;    // the camera took the new values

    QLabel* lblIPAddress = nullptr;
    QLabel* lblSubnetMask = nullptr;
    QLabel* lblDefaultGateway = nullptr;
    QLineEdit* txtIPAddress = nullptr;
    QLineEdit* txtSubnetMask = nullptr;
    QLineEdit* txtDefaultGateway = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    camera::CameraControl* camProbe = nullptr;  // probes the new address
    camera::CameraControl* camTemp = nullptr;   // changes the camera

    void cmdOK_Click();
    void cmdCancel_Click() override;

protected:
    // Each show is an activation: the boxes take the inputs.
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ApplyFormFonts();
    void LoadTexts();
    void Form_Activate();
    QLineEdit* Box(NetworkField field) const;
    void Refuse(QLineEdit* box, const QString& text, int icon);
    bool NewAddressTaken(const QString& address);
};

inline forms::FormInstance<frmChangeIPAddress>& frmChangeIPAddressForm() {
    return forms::Instance<frmChangeIPAddress>();
}
