#include "setup/frmCheckPassword.h"

#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"

#include <QLineEdit>

frmCheckPassword::frmCheckPassword(QWidget* parent) : AdminPromptDialog(QStringLiteral("frmCheckPassword"), parent) {}

void frmCheckPassword::cmdOK_Click() {
    switch (CheckAdminInput(ID, Password, txtSysID->text(), txtPassword->text())) {
    case AdminCheck::WrongID: Refuse(txtSysID, QStringLiteral("str_frmCheckPassword_Msg2")); break;
    case AdminCheck::WrongPassword: Refuse(txtPassword, QStringLiteral("str_frmCheckPassword_Msg1")); break;
    case AdminCheck::Passed: Approve(); break;
    }
}

void frmCheckPassword::Refuse(QLineEdit* field, const QString& messageKey) {
    Cancel = false;
    Approbation = false;
    forms::MsgBox(LangText(QStringLiteral("frmCheckPassword"), messageKey), forms::vbCritical | forms::vbOKOnly,
                  QStringLiteral("Tarnel"), this);
    field->setFocus();
    field->selectAll();
}
