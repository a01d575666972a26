#pragma once
// The program log-in: the operator proves the right to use the program once per run.
#include "platform/forms/CancelDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* owner = nullptr);

    bool LoginSucceeded = false;
    bool Cancel = false;

    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click() override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void ApplyFormFonts();
    void ApplyTexts();
    void refuse(const QString& key, QLineEdit* field);
};
