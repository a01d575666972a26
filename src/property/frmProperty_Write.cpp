#include "property/frmProperty.h"

#include "capture/CameraControls.h"
#include "platform/camera/CameraControl.h"
#include "property/ReaderMappings.h"
#include "property/SettingsReader.h"
#include "property/SettingsWriter.h"
#include "property/pages/DNSPage.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/WirelessPage.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modBitOps.h"
#include "util/modValue.h"

#include <functional>
#include <optional>

namespace {

const QString kDefaultAddress = QString::fromLatin1(reader::kFallbackAddress);
const QString kDefaultSubnetMask = QString::fromLatin1(reader::kUsualSubnetMask);
const QString kDefaultWebPort = QString::fromLatin1(reader::kWebServerPort);
const QString kDefaultImagePort = QString::fromLatin1(reader::kGetImagePort);

// One write of the sheet's device fields: each parameter goes to the camera's control (looked up
// afresh for each), and what cannot be sent is named in the result while the rest goes on.
class DeviceWrite {
public:
    DeviceWrite(int16_t ctrlIndex, writer::WriteResult& result) : m_ctrlIndex(ctrlIndex), m_result(result) {}

    camera::CameraControl& Control() const { return cam(m_ctrlIndex); }

    // Sends name with the value made by value(); a value of nothing leaves the parameter out on
    // purpose. A value that cannot be made, or a call that fails, names the parameter in the
    // result as shownAs (a trigger's value with its trigger in front).
    void SendAs(const QString& shownAs, const QString& name, const std::function<std::optional<QVariant>()>& value) {
        const bool sent = TryStep([&] {
            const std::optional<QVariant> v = value();
            if (v) Control().SetParameter(name, *v);
        });
        if (!sent) NotApplied(shownAs);
    }
    void Send(const QString& name, const std::function<std::optional<QVariant>()>& value) { SendAs(name, name, value); }
    void SendTextAs(const QString& shownAs, const QString& name, const std::function<QString()>& text) {
        SendAs(shownAs, name, [&text]() -> std::optional<QVariant> { return val::Str(text()); });
    }
    void SendText(const QString& name, const std::function<QString()>& text) { SendTextAs(name, name, text); }
    void SendIntAs(const QString& shownAs, const QString& name, const std::function<int16_t()>& number) {
        SendAs(shownAs, name, [&number]() -> std::optional<QVariant> { return val::Int(number()); });
    }
    void SendInt(const QString& name, const std::function<int16_t()>& number) { SendIntAs(name, name, number); }
    void SendOptionalInt(const QString& name, const std::function<std::optional<int16_t>()>& number) {
        Send(name, [&number]() -> std::optional<QVariant> {
            const std::optional<int16_t> n = number();
            if (!n) return std::nullopt;
            return val::Int(*n);
        });
    }

    void NotApplied(const QString& name) { m_result.notApplied << name; }

private:
    int16_t m_ctrlIndex;
    writer::WriteResult& m_result;
};

// A box's text, first set to a default when it is empty.
QString FilledText(QLineEdit* box, const QString& whenEmpty) {
    if (box->text().isEmpty()) box->setText(whenEmpty);
    return box->text();
}

int16_t BoxNumber(QLineEdit* box) { return val::CInt(QVariant(FilledText(box, QStringLiteral("0")))); }

// The option bits of a trigger (mail, outputs) or of its two outputs.
int16_t TwoBits(bool bit0, bool bit1) { return static_cast<int16_t>((bit0 ? 1 : 0) | (bit1 ? 2 : 0)); }

bool Ticked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }

}  // namespace

writer::WriteResult frmProperty::SaveDeviceSettings(int32_t mode, int32_t mask) {
    writer::WriteResult result;
    DeviceWrite w(m_iCtrlIndex, result);

    // ---- restart group: General, IP Assignment, DNS, Wireless, Misc ----------------------------
    w.SendText("SysName", [this] { return General->txtSysName->text(); });
    w.SendText("SysLocation", [this] { return General->txtSysLocation->text(); });
    w.SendText("SysAdminID", [this] { return General->txtSysAdminID->text(); });
    w.SendText("SysAdminPassword", [this] { return General->txtSysAdminPassword->text(); });
    // The administrator account typed is the control's log-in from now on.
    TryStep([&] { w.Control().SetAccessUser(General->txtSysAdminID->text()); });
    TryStep([&] { w.Control().SetAccessPassword(General->txtSysAdminPassword->text()); });

    w.SendInt("SysIPAssignment", [this] {
        int16_t bits = 0;
        if (IPAssignment->optManuallyAssign->isChecked()) BitSetInteger(bits, 0);
        else if (IPAssignment->optAutomaticAssign->isChecked()) BitSetInteger(bits, 1);
        if (IPAssignment->optRARP->isChecked()) BitSetInteger(bits, 8);
        if (IPAssignment->optBOOTP->isChecked()) BitSetInteger(bits, 9);
        if (IPAssignment->optDHCP->isChecked()) BitSetInteger(bits, 10);
        if (IPAssignment->optPPPoE->isChecked()) BitSetInteger(bits, 11);
        return bits;
    });
    TryStep([&] {
        const QString typed = IPAssignment->txtSysIPAddress->text();
        result.sentAddress = typed.isEmpty() ? kDefaultAddress : typed;
    });
    w.SendText("SysIPAddress", [&result] {
        if (result.sentAddress.isEmpty()) RaiseError(errInvalidCall);
        return result.sentAddress;
    });
    w.SendText("SysSubnetMask", [this] {
        const QString mask = IPAssignment->txtSysSubnetMask->text();
        return mask.isEmpty() ? kDefaultSubnetMask : mask;
    });
    // An empty gateway is sent empty: the camera has none.
    w.SendText("SysDefaultGateway", [this] { return IPAssignment->txtSysDefaultGateway->text(); });
    w.SendText("SysPPPoEServiceName", [this] { return IPAssignment->txtSysPPPoEServiceName->text(); });
    w.SendText("SysPPPoEUserID", [this] { return IPAssignment->txtSysPPPoEUserID->text(); });
    w.SendText("SysPPPoEPassword", [this] { return IPAssignment->txtSysPPPoEPassword->text(); });
    w.SendText("SysDNS1IPAddress", [this] { return DNS->txtSysDNS1IPAddress->text(); });
    w.SendText("SysDNS2IPAddress", [this] { return DNS->txtSysDNS2IPAddress->text(); });

    w.SendInt("WlanMode", [this] {
        const int chosen = pages::ChosenOption(Wireless->optConnectionMode);
        return static_cast<int16_t>(chosen < 0 ? 0 : chosen);
    });
    w.SendText("WlanESSID", [this] {
        const QString essid = Wireless->txtWlanESSID->text();
        return val::TextEquals(essid, QStringLiteral("Any")) ? QString() : essid;  // "Any": any network
    });
    TryStep([this] { NormalizeWlanChannel(); });
    w.SendInt("WlanChannel", [this] { return val::CInt(QVariant(Wireless->txtWlanChannel->text())); });
    // The key's format goes with the parameter's name.
    TryStep([&] {
        const int format = pages::ChosenOption(Wireless->optWEPKeyFormat);
        if (format < 0) return;
        const QString name = format == 1 ? QStringLiteral("WlanWEPKeyHEX") : QStringLiteral("WlanWEPKey");
        w.SendText(name, [this] { return Wireless->txtWlanWEPKey->text(); });
    });
    w.SendOptionalInt("SysLEDControl", [this]() -> std::optional<int16_t> {
        const int chosen = pages::ChosenOption(Misc->optSysLEDControl);
        if (chosen < 0) return std::nullopt;
        return static_cast<int16_t>(chosen);
    });
    w.SendText("SysActiveXLocation", [this] { return Misc->txtSysActiveXLocation->text(); });
    w.SendInt("SysPortFlag", [this] { return static_cast<int16_t>(Ticked(Misc->chkSysPortFlag) ? 3 : 0); });
    // A port goes as its 16 bits, the ports above 32767 too.
    w.SendInt("SysWebServerPort",
              [this] { return writer::PortBits(FilledText(Misc->txtSysWebServerPort, kDefaultWebPort)); });
    w.SendInt("SysGetImagePort",
              [this] { return writer::PortBits(FilledText(Misc->txtSysGetImagePort, kDefaultImagePort)); });

    // ---- image ---------------------------------------------------------------------------
    const auto level = [](QLineEdit* box) {
        return [box] {
            const QString normalized = writer::NormalizedImageLevel(box->text());
            if (normalized != box->text()) box->setText(normalized);
            return val::CInt(QVariant(box->text()));
        };
    };
    w.SendInt("ImageBrightness", level(Image->txtImageBrightness));
    w.SendInt("ImageContrast", level(Image->txtImageContrast));
    w.SendInt("ImageHue", level(Image->txtImageHue));
    w.SendOptionalInt("ImageCompression", [this]() -> std::optional<int16_t> {
        const int chosen = Image->cboImageCompression->currentIndex();
        if (chosen < 0) return std::nullopt;
        return static_cast<int16_t>(chosen);
    });
    w.SendOptionalInt("ImageResolution", [&w, this] {
        QString protocol;
        TryStep([&] { protocol = w.Control().Protocol(); });  // unread: the list counts from 0
        return writer::ResolutionValue(Image->cboImageResolution->currentIndex(), protocol);
    });
    w.SendOptionalInt("ImageFrameRate", [this] {
        return writer::FrameRateValue(Image->cboImageFrameRate->currentIndex(), CurrentLanguage);
    });
    w.Send("ImageLightFreq", [this]() -> std::optional<QVariant> {
        const std::optional<int32_t> freq = writer::LightFreqValue(
            reader::CapsOf(m_lDeviceCaps).videoServer, Image->cboImageLightFreq->currentIndex(),
            Image->cboVideoSource->currentIndex(), Image->cboVideoStandard->currentIndex());
        if (!freq) return std::nullopt;
        return val::Lng(*freq);
    });

    // ---- date and time ---------------------------------------------------------------------
    const auto chosenOf = [](const QList<QRadioButton*>& options) -> std::optional<int16_t> {
        const int chosen = pages::ChosenOption(options);
        if (chosen < 0) return std::nullopt;
        return static_cast<int16_t>(chosen);
    };
    w.SendOptionalInt("DateMode", [&] { return chosenOf(DateTime->optDateMode); });
    w.SendText("DateSyncServer", [this] { return DateTime->txtDateSyncServer->text(); });
    w.SendOptionalInt("DateSyncProtocol", [&] { return chosenOf(DateTime->optDateSyncProtocol); });
    // The zone read goes back as it was (a half-hour zone too) unless another entry was chosen.
    w.SendOptionalInt("DateSyncTimeZone", [this] {
        return writer::ZoneToSend(DateTime->cboDateSyncTimeZone->currentIndex(), m_iStartTimeZone);
    });
    // The clock only when the operator set it: the boxes hold what was read when the sheet
    // opened, so writing them otherwise would set the camera back.
    bool clockDue = true;
    TryStep([&] {
        clockDue = BitTestLong(m_lImageChangeMask, LiveDateTime) && DateTime->optDateMode.value(1) &&
                   DateTime->optDateMode.value(1)->isChecked();
    });
    if (clockDue) {
        const QList<QLineEdit*> clock{DateTime->txtSecond, DateTime->txtMinute, DateTime->txtHour,
                                      DateTime->txtDate,   DateTime->txtMonth,  DateTime->txtYear};
        for (QLineEdit* box : clock) TryStep([box] { FilledText(box, QStringLiteral("0")); });
        const bool set = TryStep([&] {
            const int16_t second = BoxNumber(DateTime->txtSecond);
            const int16_t minute = BoxNumber(DateTime->txtMinute);
            const int16_t hour = BoxNumber(DateTime->txtHour);
            const int16_t day = BoxNumber(DateTime->txtDate);
            const int16_t month = BoxNumber(DateTime->txtMonth);
            const int16_t year = BoxNumber(DateTime->txtYear);
            // The sixth value goes back as the control gave it.
            int16_t s = 0, mi = 0, h = 0, d = 0, mo = 0, sixth = 0, y = 0;
            TryStep([&] { Image->camPreview->GetDeviceTime(s, mi, h, d, mo, sixth, y); });
            if (Image->camPreview->SetDeviceTime(second, minute, hour, day, month, sixth, year) == 0)
                RaiseError(errDeviceIO);
        });
        if (!set) w.NotApplied(QStringLiteral("SetDeviceTime"));
    }

    // ---- triggers: each through its selector ---------------------------------------------------
    for (TriggerPage* t : {Trigger1, Trigger2}) {
        const int n = t->trigger;
        const auto as = [n](const char* name) {
            return QStringLiteral("Trigger%1.%2").arg(n).arg(QLatin1String(name));
        };
        w.SendInt("TriggerIndex", [n] { return static_cast<int16_t>(n - 1); });
        w.SendIntAs(as("TriggerOption"), "TriggerOption",
                    [t] { return TwoBits(Ticked(t->chkSendEMail), Ticked(t->chkTriggerOutput)); });
        w.SendTextAs(as("TriggerSMTPAddress"), "TriggerSMTPAddress", [t] { return t->txtSMTPServer->text(); });
        w.SendTextAs(as("TriggerMailSender"), "TriggerMailSender", [t] { return t->txtSenderEMail->text(); });
        w.SendTextAs(as("TriggerMailReceiver"), "TriggerMailReceiver", [t] { return t->txtReceiverEMail->text(); });
        w.SendIntAs(as("TriggerSendingInterval"), "TriggerSendingInterval",
                    [t] { return BoxNumber(t->txtSendingInterval); });
        w.SendIntAs(as("TriggerSendingTimes"), "TriggerSendingTimes", [t] { return BoxNumber(t->txtSendingTimes); });
        w.SendIntAs(as("TriggerOutputOption"), "TriggerOutputOption",
                    [t] { return TwoBits(Ticked(t->chkOutput1), Ticked(t->chkOutput2)); });
        w.SendInt("TriggerOutputTimeIndex", [] { return int16_t(0); });
        w.SendIntAs(as("TriggerOutputTime1"), "TriggerOutputTime", [t] { return BoxNumber(t->txtOutput1Time); });
        w.SendInt("TriggerOutputTimeIndex", [] { return int16_t(1); });
        w.SendIntAs(as("TriggerOutputTime2"), "TriggerOutputTime", [t] { return BoxNumber(t->txtOutput2Time); });
    }

    // ---- commit: everything with a restart, or the live groups of mask ----------------------------
    result.mode = mode;
    const bool answered = TryStep([&] { result.notApplied << w.Control().CommitSettings(mode, mask); });
    if (!answered) result.commitUnanswered = true;
    // The record's address is OK's and Apply's to change, by writer::StoredAddressAfterWrite.
    return result;
}
