#pragma once
// The "IP Assignment" tab: the camera's address by hand, or automatically by RARP, BOOTP, DHCP
// or PPPoE (with the PPPoE account).
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

class IPAssignmentPage : public QWidget {
    Q_OBJECT
public:
    explicit IPAssignmentPage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::IPAssignmentFields& f);
    sheet::IPAssignmentFields Fields() const;
    // The variant without PPPoE: its option, boxes and labels are not shown.
    void HidePPPoE();
    // By hand: the address boxes enabled, the protocols and the PPPoE boxes disabled;
    // automatically the reverse. The labels keep their state.
    void EnableAssignmentFields(bool manual);
    // The labels of the two parts: the address labels by hand, the PPPoE labels automatically.
    void EnableAssignmentLabels(bool manual);

    QRadioButton* optManuallyAssign;
    QGroupBox* Frame1;
    QLabel* lblIPAddress;
    QLineEdit* txtSysIPAddress;
    QLabel* lblSubnetMask;
    QLineEdit* txtSysSubnetMask;
    QLabel* lblDefaultGateway;
    QLineEdit* txtSysDefaultGateway;
    QRadioButton* optAutomaticAssign;
    QGroupBox* Frame2;
    QGroupBox* Frame4;
    QRadioButton* optRARP;
    QRadioButton* optBOOTP;
    QRadioButton* optDHCP;
    QRadioButton* optPPPoE;
    QLabel* lblServiceName;
    QLineEdit* txtSysPPPoEServiceName;
    QLabel* lblUserID;
    QLineEdit* txtSysPPPoEUserID;
    QLabel* lblPassword;
    QLineEdit* txtSysPPPoEPassword;

private:
    QList<QRadioButton*> protocols() const { return {optRARP, optBOOTP, optDHCP, optPPPoE}; }
};
