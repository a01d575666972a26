#pragma once
// The camera property sheet. For now a plain OK / Cancel dialog with what the main window hands
// it and reads back; the sheet's tabs come with the sheet itself.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

#include <QString>

class QPushButton;

class frmProperty : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmProperty(QWidget* parent = nullptr);

    QString m_iActiveCamera;  // in: the camera slot as decimal text
    bool Cancel = false;      // out: False after OK; True after Cancel or the close box

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click() override;
};

inline forms::FormInstance<frmProperty>& frmPropertyForm() { return forms::Instance<frmProperty>(); }
