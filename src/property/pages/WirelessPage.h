#pragma once
// The "Wireless" tab: connection mode, network name, channel and WEP key of a wireless camera.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

class WirelessPage : public QWidget {
    Q_OBJECT
public:
    explicit WirelessPage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::WirelessFields& f);
    sheet::WirelessFields Fields() const;

    QGroupBox* frameConnectionMode;
    QList<QRadioButton*> optConnectionMode;  // 0..2
    QLabel* lblNetworkNameESSID;
    QLineEdit* txtWlanESSID;
    QLabel* lblWirelessChannel;
    QLineEdit* txtWlanChannel;
    QGroupBox* frameWEPKey;
    QLabel* lblFormat;
    QList<QRadioButton*> optWEPKeyFormat;  // 0..1
    QLabel* lblEncryptionWEPKey;
    QLineEdit* txtWlanWEPKey;
    QLabel* lblConfirmWEPKey;
    QLineEdit* txtWlanWEPKeyConfirm;
};
