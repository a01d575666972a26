#pragma once
// The administrator prompt that checks nothing: it returns the typed ID and password, and the
// caller logs in to the camera with them.
#include "platform/forms/FormInstance.h"
#include "setup/AdminPrompt.h"

class frmCheckIDPwd : public AdminPromptDialog {
    Q_OBJECT
public:
    explicit frmCheckIDPwd(QWidget* parent = nullptr);

    QString SysID;     // out: the typed ID, taken at OK
    QString Password;  // out: the typed password, taken at OK

    void cmdOK_Click() override;
};

inline forms::FormInstance<frmCheckIDPwd>& frmCheckIDPwdForm() { return forms::Instance<frmCheckIDPwd>(); }
