#include "property/pages/WirelessPage.h"

#include <algorithm>

using namespace pages;

WirelessPage::WirelessPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel11"));
    frameConnectionMode = Frame(this, "frameConnectionMode", "Connection Mode");
    optConnectionMode = Options(frameConnectionMode, "optConnectionMode", {"Infrastructure", "802.11 Adhoc", "Adhoc"});
    lblNetworkNameESSID = Caption(this, "lblNetworkNameESSID", "Network Name (ESSID):");
    txtWlanESSID = Box(this, "txtWlanESSID", 32);
    lblWirelessChannel = Caption(this, "lblWirelessChannel", "Wireless Channel:");
    txtWlanChannel = Box(this, "txtWlanChannel", 2);
    FitChars(txtWlanChannel, 2);
    frameWEPKey = Frame(this, "frameWEPKey", "WEP Key");
    lblFormat = Caption(frameWEPKey, "lblFormat", "Format:");
    optWEPKeyFormat = Options(frameWEPKey, "optWEPKeyFormat", {"ASCII", "HEX"});
    lblEncryptionWEPKey = Caption(frameWEPKey, "lblEncryptionWEPKey", "Encryption (WEP) Key:");
    txtWlanWEPKey = Box(frameWEPKey, "txtWlanWEPKey", 26, true);
    lblConfirmWEPKey = Caption(frameWEPKey, "lblConfirmWEPKey", "Confirm WEP Key:");
    txtWlanWEPKeyConfirm = Box(frameWEPKey, "txtWlanWEPKeyConfirm", 26, true);

    auto* modes = new QHBoxLayout(frameConnectionMode);
    for (QRadioButton* o : optConnectionMode) modes->addWidget(o);
    modes->addStretch();

    auto* wep = new QGridLayout(frameWEPKey);
    auto* formats = new QHBoxLayout;
    for (QRadioButton* o : optWEPKeyFormat) formats->addWidget(o);
    formats->addStretch();
    wep->addWidget(lblFormat, 0, 0);
    wep->addLayout(formats, 0, 1);
    AddRow(wep, 1, lblEncryptionWEPKey, {txtWlanWEPKey});
    AddRow(wep, 2, lblConfirmWEPKey, {txtWlanWEPKeyConfirm});
    wep->setColumnStretch(1, 1);

    QGridLayout* grid = PageGrid(this);
    grid->addWidget(frameConnectionMode, 0, 0, 1, 3);
    grid->addWidget(lblNetworkNameESSID, 1, 0);
    lblNetworkNameESSID->setBuddy(txtWlanESSID);
    grid->addWidget(txtWlanESSID, 1, 1, 1, 2);
    AddRow(grid, 2, lblWirelessChannel, {txtWlanChannel});
    grid->addWidget(frameWEPKey, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
}

void WirelessPage::ApplyTexts(const Texts& texts) {
    CaptionsByName({frameConnectionMode}, texts);
    OptionCaptions(optConnectionMode, texts);
    CaptionsByName({lblNetworkNameESSID, lblWirelessChannel, frameWEPKey, lblFormat}, texts);
    OptionCaptions(optWEPKeyFormat, texts);
    CaptionsByName({lblEncryptionWEPKey, lblConfirmWEPKey}, texts);
}

void WirelessPage::SetKeyLimit(int limit) {
    m_keyLimit = limit;
    // A box cannot hold more than its maximum length: a longer key keeps its own length.
    for (QLineEdit* b : {txtWlanWEPKey, txtWlanWEPKeyConfirm})
        b->setMaxLength(std::max(limit, static_cast<int>(b->text().size())));
}

void WirelessPage::Show(const sheet::WirelessFields& f) {
    ChooseOption(optConnectionMode, f.connectionMode);
    txtWlanESSID->setText(f.essid);
    txtWlanChannel->setText(f.channel);
    ChooseOption(optWEPKeyFormat, f.wepKeyFormat);
    m_keyLimit = f.wepKeyLength;
    txtWlanWEPKey->setMaxLength(f.wepKeyLength);
    txtWlanWEPKeyConfirm->setMaxLength(f.wepKeyLength);
    txtWlanWEPKey->setText(f.wepKey);
    txtWlanWEPKeyConfirm->setText(f.wepKeyConfirm);
}

sheet::WirelessFields WirelessPage::Fields() const {
    sheet::WirelessFields f;
    f.connectionMode = ChosenOption(optConnectionMode);
    f.essid = txtWlanESSID->text();
    f.channel = txtWlanChannel->text();
    f.wepKeyFormat = ChosenOption(optWEPKeyFormat);
    f.wepKeyLength = m_keyLimit;
    f.wepKey = txtWlanWEPKey->text();
    f.wepKeyConfirm = txtWlanWEPKeyConfirm->text();
    return f;
}
