// The options and check boxes of the IP Assignment, Wireless, Misc, Date/Time and trigger tabs.
// Each keeps the controls that depend on it in line with the choice, also while the sheet is
// being filled from the camera (the reader chooses through the same controls); outside the
// filling it then marks its group for OK and Apply. An option's handler runs when the option
// becomes chosen, by the operator or by code; a check box's at every change of its state.
#include "property/ValidateFilter.h"
#include "property/frmProperty.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/WirelessPage.h"

#include <functional>

namespace {

constexpr int kAsciiKeyLength = 13;
constexpr int kHexKeyLength = 26;

void OnChosen(frmProperty& s, QRadioButton* option, std::function<void()> handler) {
    QObject::connect(option, &QRadioButton::toggled, &s, [handler = std::move(handler)](bool chosen) {
        if (chosen) handler();
    });
}

// The handler learns whether the box is in use: checked or greyed.
void OnStateChange(frmProperty& s, QCheckBox* box, std::function<void(bool)> handler) {
    QObject::connect(box, &QCheckBox::stateChanged, &s,
                     [handler = std::move(handler)](int state) { handler(state != Qt::Unchecked); });
}

// ---- IP Assignment, Wireless, Misc: the restart group --------------------------------------

// Back to the address by hand: what was typed meanwhile gives way to the values of the last read
// (the address: to what the box held at the sheet's last activation). A refill marks as an edit.
void optManuallyAssign_Click(frmProperty& s) {
    IPAssignmentPage& p = *s.IPAssignment;
    p.EnableAssignmentFields(true);
    p.EnableAssignmentLabels(true);
    p.txtSysIPAddress->setText(s.LastIPAddress);
    p.txtSysSubnetMask->setText(s.LastSubnetMask);
    p.txtSysDefaultGateway->setText(s.LastDefaultGateway);
    s.MarkRestartGroup();
}

// The address boxes keep their texts. The PPPoE boxes serve every automatic protocol.
void optAutomaticAssign_Click(frmProperty& s) {
    IPAssignmentPage& p = *s.IPAssignment;
    p.EnableAssignmentFields(false);
    p.optDHCP->setChecked(true);
    p.EnableAssignmentLabels(false);
    s.MarkRestartGroup();
}

void ConnectNetworkTabs(frmProperty& s) {
    IPAssignmentPage& ip = *s.IPAssignment;
    OnChosen(s, ip.optManuallyAssign, [&s] { optManuallyAssign_Click(s); });
    OnChosen(s, ip.optAutomaticAssign, [&s] { optAutomaticAssign_Click(s); });
    for (QRadioButton* protocol : {ip.optRARP, ip.optBOOTP, ip.optDHCP, ip.optPPPoE})
        OnChosen(s, protocol, [&s] { s.MarkRestartGroup(); });

    WirelessPage& w = *s.Wireless;
    for (QRadioButton* mode : w.optConnectionMode) OnChosen(s, mode, [&s] { s.MarkRestartGroup(); });
    for (int i = 0; i < w.optWEPKeyFormat.size(); ++i) {
        const int limit = i == 0 ? kAsciiKeyLength : kHexKeyLength;
        OnChosen(s, w.optWEPKeyFormat[i], [&s, limit] {
            s.Wireless->SetKeyLimit(limit);
            s.MarkRestartGroup();
        });
    }

    MiscPage& m = *s.Misc;
    for (QRadioButton* led : m.optSysLEDControl) OnChosen(s, led, [&s] { s.MarkRestartGroup(); });
    OnStateChange(s, m.chkSysPortFlag, [&s](bool inUse) {
        s.Misc->EnablePorts(inUse);
        s.MarkRestartGroup();
    });
}

// ---- Date/Time and triggers: the live groups ------------------------------------------------

void ConnectDateTimeTab(frmProperty& s, ValidateFilter& validate) {
    DateTimePage& d = *s.DateTime;
    for (int i = 0; i < d.optDateMode.size(); ++i) {
        const bool manual = i != 0;
        OnChosen(s, d.optDateMode[i], [&s, manual] {
            s.DateTime->EnableDateModeGroups(manual);
            s.MarkLiveGroup(frmProperty::LiveDateTime);
        });
    }
    for (QRadioButton* protocol : d.optDateSyncProtocol)
        OnChosen(s, protocol, [&s] { s.MarkLiveGroup(frmProperty::LiveDateTime); });
    // The time zone counts as edited whenever the operator leaves its list, changed or not.
    validate.Watch(d.cboDateSyncTimeZone, [&s] { s.MarkLiveGroup(frmProperty::LiveDateTime); });
}

void ConnectTriggerTab(frmProperty& s, TriggerPage& t) {
    OnStateChange(s, t.chkSendEMail, [&s, &t](bool inUse) {
        t.EnableMailPart(inUse);
        s.MarkLiveGroup(frmProperty::LiveTriggers);
    });
    // An output's own check box leaves its time box alone: the times follow the trigger output.
    OnStateChange(s, t.chkTriggerOutput, [&s, &t](bool inUse) {
        t.EnableOutputPart(inUse);
        s.MarkLiveGroup(frmProperty::LiveTriggers);
    });
    for (QCheckBox* output : {t.chkOutput1, t.chkOutput2})
        OnStateChange(s, output, [&s](bool) { s.MarkLiveGroup(frmProperty::LiveTriggers); });
}

}  // namespace

void frmProperty::ConnectTabLogic() {
    ConnectNetworkTabs(*this);
    ConnectDateTimeTab(*this, *new ValidateFilter(this));
    ConnectTriggerTab(*this, *Trigger1);
    ConnectTriggerTab(*this, *Trigger2);
}
