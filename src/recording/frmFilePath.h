#pragma once
// The recording path dialog: one of a camera's four recording paths, its folder, whether it is
// usable ("Path") and whether it is the working path. The caller loads it, sets the inputs with
// m_bDirtyConfig False, shows it modally, applies the outputs when m_bDirtyConfig came back True
// (OK) and unloads it. It refuses only a usable path without a folder; what the two boxes mean
// for the other paths the caller decides.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

#include <QString>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmFilePath : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmFilePath(QWidget* parent = nullptr);

    // In: False. Out: True when closed with OK. While the dialog shows, True also means its
    // boxes were filled already and are not to be filled again (after a Browse).
    bool m_bDirtyConfig = false;
    QString m_sPath;            // in and out: the folder
    bool m_bChecked = false;    // in and out: the path is usable
    bool m_bWorkIng = false;    // in and out: the path is the working path
    int32_t m_lPathIndex = 0;   // in: the number (1 to 4) of the path being edited

    QGroupBox* fraPath;
    QCheckBox* chkPath;
    QCheckBox* chkWorkingPath;
    QLineEdit* txtWorkingPath;
    QPushButton* cmdBrowse;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    void Form_Activate();
    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdCancel_Click() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyFormFonts();
    void ApplyTexts();
};

inline forms::FormInstance<frmFilePath>& frmFilePathForm() { return forms::Instance<frmFilePath>(); }
