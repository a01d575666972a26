#pragma once
// The "General" tab: the camera's name and location and its administrator account.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

class GeneralPage : public QWidget {
    Q_OBJECT
public:
    explicit GeneralPage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::GeneralFields& f);
    sheet::GeneralFields Fields() const;

    QLabel* lblCameraName;
    QLineEdit* txtSysName;
    QLabel* lblLocation;
    QLineEdit* txtSysLocation;
    QGroupBox* frameAdministrator;
    QLabel* lblAdminID;
    QLineEdit* txtSysAdminID;
    QLabel* lblAdminPassword;
    QLineEdit* txtSysAdminPassword;
    QLabel* lblAdminPasswordConfirm;
    QLineEdit* txtSysAdminPasswordConfirm;
};
