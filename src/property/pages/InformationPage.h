#pragma once
// The "Information" tab: the camera's identity, shown only.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

class InformationPage : public QWidget {
    Q_OBJECT
public:
    explicit InformationPage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::InformationFields& f);
    sheet::InformationFields Fields() const;

    QLabel* lblModal;
    QLabel* lblDevServerModel;
    QLabel* lblFirmwareVersion;
    QLabel* lblDevFWVersion;
    QLabel* lblMACAddress;
    QLabel* lblDevMACAddress;
    QLabel* lblInfoIPAddress;
    QLabel* lblDevIPAddress;
    QLabel* lblInfoROMVersion;
    QLabel* lblDevROMVersion;
    QLabel* lblInfoHWVersion;
    QLabel* lblDevHWVersion;
};
