#include "property/frmProperty.h"

#include "property/SettingsWriter.h"
#include "property/ValidateFilter.h"
#include "property/pages/DNSPage.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/WirelessPage.h"
#include "util/modBitOps.h"

#include <functional>

void frmProperty::MarkRestartGroup(bool profileValue) {
    if (m_bLoading) return;
    BitSetLong(m_lChangeMask, 1);
    if (profileValue) m_bProfileChanged = true;
}

void frmProperty::MarkLiveGroup(LiveGroup group) {
    if (m_bLoading) return;
    BitSetLong(m_lChangeMask, 2);
    BitSetLong(m_lImageChangeMask, static_cast<uint8_t>(group));
}

void frmProperty::NormalizeWlanChannel() {
    QLineEdit* box = Wireless->txtWlanChannel;
    const QString corrected = writer::NormalizedWlanChannel(box->text());
    if (corrected != box->text()) box->setText(corrected);
}

// Every edit of a device field marks its group. A text box marks when its text changes, typed or
// set by the program; the image lists mark when the focus leaves them, changed or not. The user
// list marks nothing: a user is added or deleted on the camera at once, not by OK or Apply. The
// administrator password's confirmation marks nothing; the WEP key's marks the restart group.
// The option buttons, check boxes and the time zone list mark in the handlers of their tabs'
// logic, by the same two members.
void frmProperty::ConnectMarkHandlers() {
    const auto onChange = [this](QLineEdit* box, std::function<void()> mark) {
        connect(box, &QLineEdit::textChanged, this, [mark = std::move(mark)] { mark(); });
    };
    const auto restart = [this, &onChange](std::initializer_list<QLineEdit*> boxes) {
        for (QLineEdit* box : boxes) onChange(box, [this] { MarkRestartGroup(); });
    };
    const auto live = [this, &onChange](LiveGroup group, std::initializer_list<QLineEdit*> boxes) {
        for (QLineEdit* box : boxes) onChange(box, [this, group] { MarkLiveGroup(group); });
    };

    restart({General->txtSysAdminID, General->txtSysAdminPassword});
    // The profile keeps the camera's name, location and address as well: an edit of one of them
    // must reach the saved profile even when the camera's record takes it only from the refresh
    // after OK.
    for (QLineEdit* box : {General->txtSysName, General->txtSysLocation, IPAssignment->txtSysIPAddress})
        onChange(box, [this] { MarkRestartGroup(true); });
    restart({IPAssignment->txtSysSubnetMask, IPAssignment->txtSysDefaultGateway, IPAssignment->txtSysPPPoEServiceName,
             IPAssignment->txtSysPPPoEUserID, IPAssignment->txtSysPPPoEPassword});
    restart({DNS->txtSysDNS1IPAddress, DNS->txtSysDNS2IPAddress});
    restart(
        {Wireless->txtWlanESSID, Wireless->txtWlanChannel, Wireless->txtWlanWEPKey, Wireless->txtWlanWEPKeyConfirm});
    restart({Misc->txtSysActiveXLocation, Misc->txtSysWebServerPort, Misc->txtSysGetImagePort});

    live(LiveImage, {Image->txtImageBrightness, Image->txtImageContrast, Image->txtImageHue});
    live(LiveDateTime, {DateTime->txtYear, DateTime->txtMonth, DateTime->txtDate, DateTime->txtHour,
                        DateTime->txtMinute, DateTime->txtSecond, DateTime->txtDateSyncServer});
    for (TriggerPage* t : {Trigger1, Trigger2})
        live(LiveTriggers, {t->txtSMTPServer, t->txtSenderEMail, t->txtReceiverEMail, t->txtSendingInterval,
                            t->txtSendingTimes, t->txtOutput1Time, t->txtOutput2Time});

    auto* validate = new ValidateFilter(this);
    for (QWidget* list : std::initializer_list<QWidget*>{Image->cboImageResolution, Image->cboImageCompression,
                                                         Image->cboImageFrameRate, Image->cboImageLightFreq,
                                                         Image->cboVideoSource, Image->cboVideoStandard})
        validate->Watch(list, [this] { MarkLiveGroup(LiveImage); });
    validate->Watch(Wireless->txtWlanChannel, [this] { NormalizeWlanChannel(); });
}
