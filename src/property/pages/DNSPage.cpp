#include "property/pages/DNSPage.h"

using namespace pages;

DNSPage::DNSPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel13"));
    lblDNSServer1 = Caption(this, "lblDNSServer1", "Primary DNS Server:");
    txtSysDNS1IPAddress = Box(this, "txtSysDNS1IPAddress");
    lblDNSServer2 = Caption(this, "lblDNSServer2", "Secondary DNS Server:");
    txtSysDNS2IPAddress = Box(this, "txtSysDNS2IPAddress");
    QGridLayout* grid = PageGrid(this);
    AddRow(grid, 0, lblDNSServer1, {txtSysDNS1IPAddress});
    AddRow(grid, 1, lblDNSServer2, {txtSysDNS2IPAddress});
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
}

void DNSPage::ApplyTexts(const Texts& texts) { CaptionsByName({lblDNSServer1, lblDNSServer2}, texts); }

void DNSPage::Show(const sheet::DNSFields& f) {
    txtSysDNS1IPAddress->setText(f.dns1);
    txtSysDNS2IPAddress->setText(f.dns2);
}

sheet::DNSFields DNSPage::Fields() const { return {txtSysDNS1IPAddress->text(), txtSysDNS2IPAddress->text()}; }
