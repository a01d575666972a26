#pragma once
// The network search dialog: Search lists the cameras on the local network (name, MAC address,
// IP address); Add, or a double click, hands the chosen camera's identity back; Change IP gives a
// found camera a new address, for its administrator only, and searches again. Add and Cancel only
// hide the dialog, so the list is there again at the next use.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"
#include "setup/SetupCamera.h"

#include <QString>

class QPushButton;
namespace widgets {
class PVListBox;
}

// The identity is the chosen camera's; its IPAddress is the text of the chosen row's address column.
class frmBrowseCam : public forms::CancelDialog, public CameraIdentity {
    Q_OBJECT
public:
    explicit frmBrowseCam(QWidget* parent = nullptr);

    bool Cancel = false;  // True after Cancel or the close box

    // The list's columns.
    enum Column { ColumnName = 0, ColumnMAC = 1, ColumnIPAddress = 2 };

    widgets::PVListBox* list = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdChangeIPAddress = nullptr;
    QPushButton* cmdCancel = nullptr;
    camera::CameraControl* camTemp = nullptr;

    void cmdSearch_Click();
    void cmdAdd_Click();
    void cmdChangeIPAddress_Click();
    void cmdCancel_Click() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ApplyFormFonts();
    void LoadTexts();
    void SizeColumns();
    void Form_Activate();
    void EnableRowCommands();

    void Search();
    void TakeChosenCamera();
    // The address change (frmBrowseCam_ChangeIP.cpp).
    void ChangeAddress();
    bool CheckAdministrator();
    bool BroadcastAdministrator();
    void Reselect(const QString& macText, const QString& address);

    bool m_closed = false;  // closed with the close box: the next use starts with an empty list
};

inline forms::FormInstance<frmBrowseCam>& frmBrowseCamForm() { return forms::Instance<frmBrowseCam>(); }
