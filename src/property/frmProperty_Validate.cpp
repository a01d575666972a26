#include "capture/CameraControls.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/TabControl.h"
#include "property/FieldRules.h"
#include "property/SettingsReader.h"
#include "property/frmProperty.h"
#include "property/pages/DNSPage.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/RecordingPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/WirelessPage.h"
#include "settings/CameraRecord.h"
#include "settings/CameraSetup.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"

#include <QLineEdit>
#include <QPointer>

namespace {

const QString kTitle = QStringLiteral("Tarnel");

// What the rules read of the sheet.
rules::SheetInput inputOf(const frmProperty& s) {
    rules::SheetInput in;
    in.general = s.General->Fields();
    in.ipAssignment = s.IPAssignment->Fields();
    in.dns = s.DNS->Fields();
    in.wireless = s.Wireless->Fields();
    in.misc = s.Misc->Fields();
    in.image = s.Image->Fields();
    in.dateTime = s.DateTime->Fields();
    in.trigger1 = s.Trigger1->Fields();
    in.trigger2 = s.Trigger2->Fields();
    in.recording = s.Recording->Fields();
    in.language = CurrentLanguage;
    in.triggersShown = reader::CapsOf(s.m_lDeviceCaps).triggers;
    in.firstIPAddress = s.FirstIPAddress;
    return in;
}

// The box of a field, found by its control's name.
QLineEdit* boxOf(const frmProperty& s, rules::Field field) {
    QLineEdit* box = s.findChild<QLineEdit*>(rules::BoxName(field));
    if (!box) RaiseError(errObjectRequired, rules::BoxName(field), QStringLiteral("ValidateSettings"));
    return box;
}

struct HourglassOn {
    HourglassOn() { forms::SetHourglass(true); }
    ~HourglassOn() { forms::SetHourglass(false); }
};

// Asks the camera's live control whether a device answers at the address. The control is left
// disconnected and pointed back at the camera's address, whatever the probe gave.
bool deviceAnswersAt(const frmProperty& s, const QString& address) {
    HourglassOn busy;
    camera::CameraControl& c = cam(s.m_iCtrlIndex);
    c.Disconnect();
    struct PointBack {
        camera::CameraControl& c;
        ~PointBack() {
            TryStep([this] { c.SetRemoteHost(CameraRecordAt(ActiveCamera).Address()); });
        }
    } back{c};
    PointControlAt(c, address);
    return c.ProbeHost() == -1;
}

}  // namespace

// A failure of a control, of a text or of the camera control leaves this procedure; OK and
// Apply count it as a refusal.
bool frmProperty::ValidateSettings() {
    const std::optional<rules::Refusal> refusal =
        rules::CheckSheet(inputOf(*this), [this](const QString& address) { return deviceAnswersAt(*this, address); });
    if (!refusal) return true;

    const QString text =
        rules::MessageText(*refusal, [](const QString& section, const QString& key) { return LangText(section, key); });
    const QPointer<frmProperty> self(this);
    forms::MsgBox(text, forms::vbOKOnly | (refusal->critical ? forms::vbCritical : 0), kTitle, this);
    if (!self) return false;
    tab->SelectTab(refusal->tabKey);
    QLineEdit* box = boxOf(*this, refusal->field);
    if (refusal->emptied != rules::Field::None) boxOf(*this, refusal->emptied)->clear();
    box->setFocus();
    box->selectAll();
    return false;
}
