#include "property/FieldRules.h"

#include "setup/NetworkFields.h"
#include "util/RuntimeError.h"
#include "util/modHelpFunc.h"
#include "util/modValue.h"

#include <QDate>

namespace rules {

namespace {

const QString kAnyPattern = QStringLiteral(R"([\x00-\xff]*)");
const QString kDigitsPattern = QStringLiteral(R"(\d*)");
const QString kWordPattern = QStringLiteral(R"(([A-Za-z0-9_]+|^$))");
const QString kWepAsciiPattern = QStringLiteral(R"((^\w{5}$|^$|^\w{13}$))");
const QString kWepHexPattern = QStringLiteral(R"((^[0-9a-fA-F]{10}$|^$|^[0-9a-fA-F]{26}$))");

constexpr int kFirstPort = 1;
constexpr int kLastPort = 65535;
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2099;

// A text the matcher cannot take (it raises for a text too long for its depth) matches nothing.
bool fullMatch(const QString& text, const QString& pattern) {
    try {
        return IsFullMatch(text, pattern);
    } catch (const RuntimeError&) {
        return false;
    }
}

// The value of a text of digits only, when it lies within low..high.
bool digitsWithin(const QString& text, int low, int high) {
    if (text.isEmpty() || !fullMatch(text, kDigitsPattern)) return false;
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);  // leading zeros read as written: "007" is 7
    return ok && v >= static_cast<qulonglong>(low) && v <= static_cast<qulonglong>(high);
}

bool numberWithin(const QString& text, double low, double high) {
    if (!val::IsNumeric(text)) return false;
    const double v = val::CDbl(text);
    return v >= low && v <= high;
}

int daysInMonth(const SheetInput& in) {
    return QDate(TextOf(in, Field::Year).toInt(), TextOf(in, Field::Month).toInt(), 1).daysInMonth();
}

bool runs(When when, const SheetInput& in) {
    switch (when) {
    case When::Always: return true;
    case When::OtherLanguage: return !sheet::IsOemLanguage(in.language);
    case When::OemLanguage: return sheet::IsOemLanguage(in.language);
    case When::ClockSetByHand: return in.dateTime.dateMode == 1;
    case When::TriggersShown: return in.triggersShown;
    case When::WepAsciiChosen: return in.wireless.wepKeyFormat == 0;
    case When::WepHexChosen: return in.wireless.wepKeyFormat == 1;
    case When::WepFormatChosen: return in.wireless.wepKeyFormat == 0 || in.wireless.wepKeyFormat == 1;
    }
    return true;
}

// Every check but the probe's.
bool passes(const FieldRule& r, const SheetInput& in) {
    const QString& t = TextOf(in, r.field);
    switch (r.check) {
    case Check::Any: return fullMatch(t, kAnyPattern);
    case Check::AnyNotEmpty: return !t.isEmpty() && fullMatch(t, kAnyPattern);
    case Check::Word: return fullMatch(t, kWordPattern);
    case Check::WordNotEmpty: return !t.isEmpty() && fullMatch(t, kWordPattern);
    case Check::AnyAndConfirmed: return t == TextOf(in, r.confirm) && fullMatch(t, kAnyPattern);
    case Check::Confirmed: return t == TextOf(in, r.confirm);
    case Check::Address: return MatchesAddressPattern(t);
    case Check::AddressInRange: return MatchesAddressPattern(t) && AddressGroupsInRange(t);
    case Check::Mask: return t.isEmpty() || IsSubnetMask(t);
    case Check::NotInUse: return true;
    case Check::Digits: return fullMatch(t, kDigitsPattern);
    case Check::Port: return t.isEmpty() || digitsWithin(t, kFirstPort, kLastPort);
    case Check::WepAscii: return fullMatch(t, kWepAsciiPattern);
    case Check::WepHex: return fullMatch(t, kWepHexPattern);
    case Check::Year: return digitsWithin(t, kFirstYear, kLastYear);
    case Check::Month: return digitsWithin(t, 1, 12);
    case Check::Day: return digitsWithin(t, 1, daysInMonth(in));
    case Check::Hour: return digitsWithin(t, 0, 23);
    case Check::MinuteOrSecond: return digitsWithin(t, 0, 59);
    case Check::Minutes10To30: return numberWithin(t, 10.0, 30.0);
    case Check::Megabytes10To50: return numberWithin(t, 10.0, 50.0);
    }
    return false;
}

QStringList keys(std::initializer_list<int> numbers) {
    QStringList out;
    for (const int n : numbers) out << QStringLiteral("str_frmProperty_Msg%1").arg(n);
    return out;
}

QList<FieldRule> buildRules() {
    using C = Check;
    using F = Field;
    using W = When;
    const QString general = QStringLiteral("General");
    const QString ip = QStringLiteral("IPAssignment");
    const QString dns = QStringLiteral("DNS");
    const QString wireless = QStringLiteral("Wireless");
    const QString misc = QStringLiteral("Misc");
    const QString image = QStringLiteral("Image");
    const QString dateTime = QStringLiteral("DateTime");
    const QString recording = QStringLiteral("Recording1");
    // The second texts: 5 goes with the free-text rule, 8 with the address rules, 17 with the
    // word rule; each box of digits names its own range (79 to 89).
    QList<FieldRule> r = {
        {F::SysAdminID, C::Any, W::Always, keys({56, 5}), general},
        {F::SysAdminPassword, C::AnyAndConfirmed, W::Always, keys({57, 58}), general, F::SysAdminPasswordConfirm},
        {F::SysName, C::AnyNotEmpty, W::OtherLanguage, keys({4, 5}), general},
        {F::SysName, C::WordNotEmpty, W::OemLanguage, keys({4, 17}), general},
        {F::SysLocation, C::Any, W::OtherLanguage, keys({6, 5}), general},
        {F::SysLocation, C::Word, W::OemLanguage, keys({6, 17}), general},
        {F::SysIPAddress, C::NotInUse, W::Always, {}, ip},
        {F::SysSubnetMask, C::Address, W::Always, keys({9, 8}), ip},
        {F::SysSubnetMask, C::Mask, W::Always, keys({9, 8}), ip},
        {F::SysDefaultGateway, C::AddressInRange, W::Always, keys({10, 8}), ip},
        {F::SysDNS1IPAddress, C::AddressInRange, W::Always, keys({11, 8}), dns},
        {F::SysDNS2IPAddress, C::AddressInRange, W::Always, keys({12, 8}), dns},
        {F::WlanESSID, C::Any, W::Always, keys({13, 5}), wireless},
        {F::WlanChannel, C::Digits, W::Always, keys({14, 79}), wireless},
        {F::WlanWEPKey, C::WepAscii, W::WepAsciiChosen, keys({16, 17, 18, 19}), wireless, F::WlanWEPKeyConfirm},
        {F::WlanWEPKey, C::WepHex, W::WepHexChosen, keys({16, 17, 21, 22}), wireless, F::WlanWEPKeyConfirm},
        {F::WlanWEPKey, C::Confirmed, W::WepFormatChosen, keys({59, 60}), wireless, F::WlanWEPKeyConfirm},
        {F::SysActiveXLocation, C::Any, W::Always, keys({23, 5}), misc},
        {F::SysWebServerPort, C::Port, W::Always, keys({24, 80}), misc},
        {F::SysGetImagePort, C::Port, W::Always, keys({25, 80}), misc},
        {F::ImageBrightness, C::Digits, W::Always, keys({26, 81}), image},
        {F::ImageContrast, C::Digits, W::Always, keys({27, 81}), image},
        {F::ImageHue, C::Digits, W::Always, keys({28, 81}), image},
        {F::DateSyncServer, C::Any, W::Always, keys({29, 5}), dateTime},
        {F::Year, C::Year, W::ClockSetByHand, keys({30, 82}), dateTime},
        {F::Month, C::Month, W::ClockSetByHand, keys({31, 83}), dateTime},
        {F::Date, C::Day, W::ClockSetByHand, keys({32, 84}), dateTime},
        {F::Hour, C::Hour, W::ClockSetByHand, keys({33, 85}), dateTime},
        {F::Minute, C::MinuteOrSecond, W::ClockSetByHand, keys({34, 86}), dateTime},
        {F::Second, C::MinuteOrSecond, W::ClockSetByHand, keys({35, 87}), dateTime},
    };
    // The two trigger tabs: the same rows, each with its own keys (36 to 42, then 43 to 49).
    const Field triggerFields[2][7] = {
        {F::Trigger1SMTPServer, F::Trigger1SenderEMail, F::Trigger1ReceiverEMail, F::Trigger1SendingInterval,
         F::Trigger1SendingTimes, F::Trigger1Output1Time, F::Trigger1Output2Time},
        {F::Trigger2SMTPServer, F::Trigger2SenderEMail, F::Trigger2ReceiverEMail, F::Trigger2SendingInterval,
         F::Trigger2SendingTimes, F::Trigger2Output1Time, F::Trigger2Output2Time}};
    for (int t = 0; t < 2; ++t) {
        const QString tab = QStringLiteral("Trigger%1").arg(t + 1);
        // The second text of each box: free text, or the range its digits can hold (a sending
        // interval and output times of three digits, sending times of two).
        const int second[7] = {5, 5, 5, 88, 89, 88, 88};
        for (int i = 0; i < 7; ++i) {
            const bool mail = i < 3;  // the mail server and addresses are free text, the rest digits
            r.append({triggerFields[t][i], mail ? C::Any : C::Digits, W::TriggersShown,
                      keys({36 + 7 * t + i, second[i]}), tab});
        }
    }
    r.append({F::LimitTime, C::Minutes10To30, W::Always, keys({67, 68}), recording});
    r.append({F::LimitFileSize, C::Megabytes10To50, W::Always, keys({67, 69}), recording});
    return r;
}

Refusal refusalOf(const FieldRule& r) {
    Refusal out;
    out.field = r.field;
    out.tabKey = r.tabKey;
    out.emptied = r.confirm;
    out.keys = r.keys;
    return out;
}

}  // namespace

QString BoxName(Field field) {
    switch (field) {
#define TARNEL_SHEET_BOX_NAME(name) \
    case Field::name: return QStringLiteral("txt" #name);
        TARNEL_SHEET_BOXES(TARNEL_SHEET_BOX_NAME)
#undef TARNEL_SHEET_BOX_NAME
    case Field::None: break;
    }
    return QString();
}

const QList<FieldRule>& Rules() {
    static const QList<FieldRule> rules = buildRules();
    return rules;
}

QString& TextOf(SheetInput& in, Field field) {
    switch (field) {
    case Field::SysAdminID: return in.general.adminId;
    case Field::SysAdminPassword: return in.general.adminPassword;
    case Field::SysAdminPasswordConfirm: return in.general.adminPasswordConfirm;
    case Field::SysName: return in.general.name;
    case Field::SysLocation: return in.general.location;
    case Field::SysIPAddress: return in.ipAssignment.ipAddress;
    case Field::SysSubnetMask: return in.ipAssignment.subnetMask;
    case Field::SysDefaultGateway: return in.ipAssignment.defaultGateway;
    case Field::SysDNS1IPAddress: return in.dns.dns1;
    case Field::SysDNS2IPAddress: return in.dns.dns2;
    case Field::WlanESSID: return in.wireless.essid;
    case Field::WlanChannel: return in.wireless.channel;
    case Field::WlanWEPKey: return in.wireless.wepKey;
    case Field::WlanWEPKeyConfirm: return in.wireless.wepKeyConfirm;
    case Field::SysActiveXLocation: return in.misc.activeXLocation;
    case Field::SysWebServerPort: return in.misc.webServerPort;
    case Field::SysGetImagePort: return in.misc.getImagePort;
    case Field::ImageBrightness: return in.image.brightness;
    case Field::ImageContrast: return in.image.contrast;
    case Field::ImageHue: return in.image.hue;
    case Field::DateSyncServer: return in.dateTime.syncServer;
    case Field::Year: return in.dateTime.year;
    case Field::Month: return in.dateTime.month;
    case Field::Date: return in.dateTime.day;
    case Field::Hour: return in.dateTime.hour;
    case Field::Minute: return in.dateTime.minute;
    case Field::Second: return in.dateTime.second;
    case Field::Trigger1SMTPServer: return in.trigger1.smtpServer;
    case Field::Trigger1SenderEMail: return in.trigger1.sender;
    case Field::Trigger1ReceiverEMail: return in.trigger1.receiver;
    case Field::Trigger1SendingInterval: return in.trigger1.sendingInterval;
    case Field::Trigger1SendingTimes: return in.trigger1.sendingTimes;
    case Field::Trigger1Output1Time: return in.trigger1.output1Time;
    case Field::Trigger1Output2Time: return in.trigger1.output2Time;
    case Field::Trigger2SMTPServer: return in.trigger2.smtpServer;
    case Field::Trigger2SenderEMail: return in.trigger2.sender;
    case Field::Trigger2ReceiverEMail: return in.trigger2.receiver;
    case Field::Trigger2SendingInterval: return in.trigger2.sendingInterval;
    case Field::Trigger2SendingTimes: return in.trigger2.sendingTimes;
    case Field::Trigger2Output1Time: return in.trigger2.output1Time;
    case Field::Trigger2Output2Time: return in.trigger2.output2Time;
    case Field::LimitTime: return in.recording.limitTime;
    case Field::LimitFileSize: return in.recording.limitFileSize;
    case Field::None: break;
    }
    RaiseError(errInvalidCall, QStringLiteral("no box for this field"), QStringLiteral("TextOf"));
}

const QString& TextOf(const SheetInput& in, Field field) { return TextOf(const_cast<SheetInput&>(in), field); }

bool ShouldProbe(const QString& address, const QString& firstIPAddress) {
    const QString host = HostPart(address);
    return !host.isEmpty() && !SameAddress(host, HostPart(firstIPAddress));
}

std::optional<Refusal> CheckSheet(const SheetInput& in, const AddressProbe& probe) {
    for (const FieldRule& r : Rules()) {
        if (!runs(r.when, in)) continue;
        if (r.check == Check::NotInUse) {
            const QString& address = TextOf(in, r.field);
            if (!ShouldProbe(address, in.firstIPAddress) || !probe || !probe(address)) continue;
            Refusal out = refusalOf(r);
            out.lead = address;
            out.section = QStringLiteral("General");
            out.keys = {QStringLiteral("str_Msg3")};
            out.critical = true;
            return out;
        }
        if (!passes(r, in)) {
            Refusal out = refusalOf(r);
            // The last day the month typed has.
            if (r.check == Check::Day) out.args = {QString::number(daysInMonth(in))};
            return out;
        }
    }
    return std::nullopt;
}

QString MessageText(const Refusal& refusal, const TextLookup& text) {
    QStringList lines;
    if (!refusal.lead.isEmpty()) lines << refusal.lead;
    const bool numbered = refusal.keys.size() > 2;
    for (int i = 0; i < refusal.keys.size(); ++i) {
        QString t = text(refusal.section, refusal.keys[i]);
        for (const QString& arg : refusal.args)
            if (t.contains(QStringLiteral("%1"))) t = t.arg(arg);
        lines << (numbered && i > 0 ? QStringLiteral("%1. ").arg(i) + t : t);
    }
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace rules
