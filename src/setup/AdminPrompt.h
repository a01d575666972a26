#pragma once
// The administrator prompts (frmCheckPassword, frmCheckIDPwd) share one layout, one set of texts
// and one set of font rules; each adds only its own OK.
#include "platform/forms/CancelDialog.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// What the administrator check makes of the typed ID and password. Both are compared exactly
// (case counts, nothing trimmed), the ID first; an empty expected value is not compared.
enum class AdminCheck { Passed, WrongID, WrongPassword };
AdminCheck CheckAdminInput(const QString& expectedID, const QString& expectedPassword, const QString& typedID,
                           const QString& typedPassword);

class AdminPromptDialog : public forms::CancelDialog {
    Q_OBJECT
public:
    bool Cancel = false;       // True after Cancel, the close box or Esc
    bool Approbation = false;  // True after an accepted OK

    QLabel* lblSysID = nullptr;
    QLineEdit* txtSysID = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    virtual void cmdOK_Click() = 0;
    void cmdCancel_Click() override;

protected:
    // Builds the controls and runs the load step: flags cleared, fonts, texts.
    explicit AdminPromptDialog(const QString& name, QWidget* parent = nullptr);

    // The accepted end of OK.
    void Approve();

private:
    void BuildControls();
    void ApplyFormFonts();
    void LoadTexts();
};
