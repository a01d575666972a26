#pragma once
// The "DNS" tab: the camera's two name servers.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

class DNSPage : public QWidget {
    Q_OBJECT
public:
    explicit DNSPage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::DNSFields& f);
    sheet::DNSFields Fields() const;

    QLabel* lblDNSServer1;
    QLineEdit* txtSysDNS1IPAddress;
    QLabel* lblDNSServer2;
    QLineEdit* txtSysDNS2IPAddress;
};
