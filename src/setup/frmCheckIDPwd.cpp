#include "setup/frmCheckIDPwd.h"

#include <QLineEdit>

frmCheckIDPwd::frmCheckIDPwd(QWidget* parent) : AdminPromptDialog(QStringLiteral("frmCheckIDPwd"), parent) {}

void frmCheckIDPwd::cmdOK_Click() {
    SysID = txtSysID->text();
    Password = txtPassword->text();
    Approve();
}
