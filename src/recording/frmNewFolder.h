#pragma once
// The new-folder prompt of the directory chooser: asks for one folder name. It checks only that
// the name is not empty; the chooser decides whether the name can be made a folder.
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

#include <QString>

class QLineEdit;
class QPushButton;

class frmNewFolder : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmNewFolder(QWidget* parent = nullptr);

    QString NewFolderPath;  // the name typed, after OK; empty when cancelled

    QLineEdit* txtNewFolder;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    void txtNewFolder_Change();
    void cmdOK_Click();
    void cmdCancel_Click() override;

private:
    void ApplyFormFonts();
};

inline forms::FormInstance<frmNewFolder>& frmNewFolderForm() { return forms::Instance<frmNewFolder>(); }

// Loads the prompt, shows it modally without an owner and gives the name typed ("" when it was
// cancelled or closed); the prompt is unloaded again, so every use starts empty.
QString AskNewFolderName();
