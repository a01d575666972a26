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
    // The longest key the two key boxes take from now on (13 ASCII, 26 HEX). A key already in a
    // box stays whole, also when it is longer; the validation refuses it then.
    void SetKeyLimit(int limit);
    int KeyLimit() const { return m_keyLimit; }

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

private:
    int m_keyLimit = 26;
};
