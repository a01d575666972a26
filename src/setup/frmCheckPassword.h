#pragma once
// The administrator check: closes only when the typed ID and password match the expected ones
// (the camera's administrator account), or when the operator cancels. The typed texts are not
// kept; the caller learns only whether the operator passed.
#include "platform/forms/FormInstance.h"
#include "setup/AdminPrompt.h"

class frmCheckPassword : public AdminPromptDialog {
    Q_OBJECT
public:
    explicit frmCheckPassword(QWidget* parent = nullptr);

    QString ID;        // in: the expected administrator ID; empty: not compared
    QString Password;  // in: the expected administrator password; empty: not compared

    void cmdOK_Click() override;

private:
    // A refused OK: the message, then the offending box selected; the dialog stays open.
    void Refuse(QLineEdit* field, const QString& messageKey);
};

inline forms::FormInstance<frmCheckPassword>& frmCheckPasswordForm() { return forms::Instance<frmCheckPassword>(); }
