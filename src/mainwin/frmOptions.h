#pragma once
// The program options: the program log-in, the start-up profile, the recycling of old recordings
// and the proxy of the camera connections. Each opening shows the settings in force; OK checks
// the input, writes main.ini and only then puts the new settings in force.
#include "mainwin/OptionRules.h"
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace widgets {
class TabControl;
}

class frmOptions : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    bool Cancel = false;
    // Set when the close box closed the dialog: its opener then unloads it.
    bool UnloadRequested = false;

    widgets::TabControl* tab;
    // Account.
    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QLabel* lblConfirm;
    QLineEdit* txtConfirm;
    // System configuration.
    QCheckBox* chkLoadConfiguration;
    QLabel* Label3;
    QLineEdit* txtAVIDiskReservedSpace;
    QLabel* Label2;
    QCheckBox* chkUseRecycle;
    QCheckBox* chkAlwaysKeep;
    QRadioButton* optRecycleBySpace;
    QRadioButton* optRecycleByTime;
    QLineEdit* txtRecycleTime;
    QLabel* Label1;
    // Networking.
    QGroupBox* fraProxy;
    QCheckBox* chkProxyflag;
    QLabel* labProxyHost;
    QLineEdit* txtProxyHost;
    QLabel* labProxyPort;
    QLineEdit* txtProxyPort;

    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click() override;

    // What the fields hold now.
    options::OptionFields Fields() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* BuildAccountTab();
    QWidget* BuildSystemTab();
    QWidget* BuildNetworkingTab();
    void ApplyFormFonts();
    void ApplyTexts();
    void ShowFields(const options::OptionFields& f);
    void SetProxyFieldsEnabled(bool on);
    void SetRecycleFieldsEnabled(bool on);
    QLineEdit* FieldEdit(options::Field field) const;
    void Refuse(const options::Refusal& refusal);
    QString Text(const QString& key) const;
};

inline forms::FormInstance<frmOptions>& frmOptionsForm() { return forms::Instance<frmOptions>(); }
