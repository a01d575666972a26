#pragma once
// The program log-in: the operator proves the right to use the program once per run.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QDialog {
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
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void reject() override;

private:
    void ApplyFormFonts();
    void ApplyTexts();
    void refuse(const QString& key, QLineEdit* field);
};
