#pragma once
// The add-camera dialog. For now only what the main window reads of it; the address probe,
// identity read and log-in come with the dialog itself. It stays loaded between uses.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

#include <QString>

class QPushButton;

class frmAddCam : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmAddCam(QWidget* parent = nullptr);

    bool Cancel = false;  // True when cancelled or closed
    QString IPAddress;    // the camera address, possibly with ":" and a port; empty: none chosen
    // The camera's identity.
    QString MACAddress;  // six decimal bytes joined by "."
    QString HWVersion;
    QString ROMVersion;
    QString FWVersion;
    QString UpTime;
    QString ServerModel;
    QString ServerName;
    QString Location;
    QString ServerStatus;
    QString Protocol;
    bool IsAdmin = false;  // the log-in is the camera's administrator
    QString m_sUserName;
    QString m_sPassword;

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Both ways out clear BusyFlag before the dialog closes.
    void cmdAdd_Click();
    void cmdCancel_Click() override;
};

inline forms::FormInstance<frmAddCam>& frmAddCamForm() { return forms::Instance<frmAddCam>(); }
