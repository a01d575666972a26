// Reading the camera and its record into the tabs. Every value is read on its own: a read that
// fails leaves its field as it was and the reading goes on, so each tab starts from what it shows
// and takes over what was read.
#include "capture/CameraControls.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/UpDown.h"
#include "property/ReaderMappings.h"
#include "recording/RecordingStore.h"
#include "property/SettingsReader.h"
#include "property/frmProperty.h"
#include "property/pages/DNSPage.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/InformationPage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/RecordingPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/UsersPage.h"
#include "property/pages/WirelessPage.h"
#include "settings/CameraRecord.h"
#include "settings/CameraSetup.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modBitOps.h"
#include "util/modHelpFunc.h"
#include "util/modValue.h"

using camera::CameraControl;
using reader::ReadInteger;
using reader::ReadNumber;
using reader::ReadText;

namespace {
const QString kSection = QStringLiteral("frmProperty");

CameraRecordData& recordOf(CameraRecordData* rec) {
    if (!rec) RaiseError(errSubscript);
    return *rec;
}

// Takes a read value into a field; a failed read leaves the field alone.
template <class T, class U>
void take(const std::optional<T>& value, U& field) {
    if (value) field = *value;
}

void takeNumberText(const std::optional<int32_t>& value, QString& field) {
    if (value) field = QString::number(*value);
}

// ---- General, IP Assignment, DNS, Wireless, Misc ---------------------------------------------

void readGeneral(frmProperty& s, CameraControl& c) {
    sheet::GeneralFields g = s.General->Fields();
    take(ReadText(c, "SysName"), g.name);
    take(ReadText(c, "SysLocation"), g.location);
    take(ReadText(c, "SysAdminID"), g.adminId);
    const std::optional<QString> password = ReadText(c, "SysAdminPassword");
    take(password, g.adminPassword);
    take(password, g.adminPasswordConfirm);
    s.General->Show(g);
    s.FirstUser = s.General->txtSysAdminID->text();
    s.FirstPwd = s.General->txtSysAdminPassword->text();
}

void readIPAssignment(frmProperty& s, CameraControl& c) {
    IPAssignmentPage& page = *s.IPAssignment;
    sheet::IPAssignmentFields f = page.Fields();
    // The choice first: choosing a mode may refill the address boxes, which the read then sets.
    if (const std::optional<int16_t> a = ReadInteger(c, "SysIPAssignment")) {
        const reader::AssignmentRead r = reader::AssignmentOf(*a, f.protocol);
        if (r.manual) f.manual = *r.manual;
        f.protocol = r.protocol;
        page.Show(f);
        if (r.manual) {
            page.EnableAssignmentFields(*r.manual);
            page.EnableAssignmentLabels(*r.manual);
        }
    }
    std::optional<QString> answering;
    TryStep([&] { answering = c.IPAddress(); });
    const reader::AddressRead address =
        reader::ReadAddress(answering, ReadText(c, "SysIPAddress"), f.ipAddress, s.FirstIPAddress);
    f.ipAddress = address.box;
    s.LastIPAddress = address.lastIPAddress;
    s.FirstIPAddress = address.firstIPAddress;
    if (const std::optional<QString> mask = ReadText(c, "SysSubnetMask")) f.subnetMask = reader::SubnetMaskShown(*mask);
    take(ReadText(c, "SysDefaultGateway"), f.defaultGateway);
    take(ReadText(c, "SysPPPoEServiceName"), f.pppoeServiceName);
    take(ReadText(c, "SysPPPoEUserID"), f.pppoeUserId);
    take(ReadText(c, "SysPPPoEPassword"), f.pppoePassword);
    page.Show(f);
    s.LastSubnetMask = page.txtSysSubnetMask->text();
    s.LastDefaultGateway = page.txtSysDefaultGateway->text();
}

void readDNS(frmProperty& s, CameraControl& c) {
    sheet::DNSFields f = s.DNS->Fields();
    take(ReadText(c, "SysDNS1IPAddress"), f.dns1);
    take(ReadText(c, "SysDNS2IPAddress"), f.dns2);
    s.DNS->Show(f);
}

void readWireless(frmProperty& s, CameraControl& c) {
    sheet::WirelessFields f = s.Wireless->Fields();
    if (const std::optional<int32_t> mode = ReadNumber(c, "WlanMode"))
        f.connectionMode = reader::OptionOf(*mode, 3, f.connectionMode);
    if (const std::optional<QString> essid = ReadText(c, "WlanESSID")) f.essid = reader::EssidShown(*essid);
    takeNumberText(ReadNumber(c, "WlanChannel"), f.channel);
    // Without the flag the key is read in the form the tab shows.
    reader::WepFormat wep = reader::WepFormatOf(f.wepKeyFormat == 1 ? int16_t(0x0100) : int16_t(0));
    if (const std::optional<int16_t> flag = ReadInteger(c, "WlanWEPFlag")) {
        wep = reader::WepFormatOf(*flag);
        f.wepKeyFormat = wep.format;
        f.wepKeyLength = wep.keyLength;
    }
    take(ReadText(c, wep.keyParameter), f.wepKey);
    f.wepKeyConfirm = f.wepKey;
    s.Wireless->Show(f);
}

void readMisc(frmProperty& s, CameraControl& c) {
    sheet::MiscFields f = s.Misc->Fields();
    const std::optional<int16_t> portFlag = ReadInteger(c, "SysPortFlag");
    if (portFlag) f.portFlag = BitTestInteger(*portFlag, 0);
    if (const std::optional<int32_t> port = ReadNumber(c, "SysWebServerPort"))
        f.webServerPort = reader::PortShown(*port, reader::kWebServerPort);
    if (const std::optional<int32_t> port = ReadNumber(c, "SysGetImagePort"))
        f.getImagePort = reader::PortShown(*port, reader::kGetImagePort);
    if (const std::optional<int32_t> led = ReadNumber(c, "SysLEDControl"))
        f.ledControl = reader::OptionOf(*led, 3, f.ledControl);
    take(ReadText(c, "SysActiveXLocation"), f.activeXLocation);
    s.Misc->Show(f);
    if (portFlag) s.Misc->EnablePorts(f.portFlag);
}

// ---- preview, Image, users, Date/Time ---------------------------------------------------------

// The preview is pointed at the camera with its administrator account; it connects only while
// the Image tab is in front.
void setUpPreview(frmProperty& s, CameraControl& c, CameraRecordData* rec) {
    CameraControl& p = *s.Image->camPreview;
    TryStep([&] { PointControlAt(p, recordOf(rec).Address()); });
    TryStep([&] { p.SetTargetMAC(recordOf(rec).MacAddress()); });
    TryStep([&] { p.SetViewWidth(p.width()); });
    TryStep([&] { p.SetViewHeight(p.height()); });
    TryStep([&] { p.SetAccessOption(0); });
    TryStep([&] { p.SetAccessUser(c.GetParameter("SysAdminID")); });
    TryStep([&] { p.SetAccessPassword(c.GetParameter("SysAdminPassword")); });
}

// A picture level: the box's text, the slider (the page moves it for a level it can show) and
// the value Cancel gives back.
void readLevel(CameraControl& c, const char* name, QString& box, int16_t& start) {
    const std::optional<int32_t> level = ReadNumber(c, name);
    takeNumberText(level, box);
    if (level) TryStep([&] { start = val::CInt(val::Lng(*level)); });
}

void readImage(frmProperty& s, CameraControl& c, CameraRecordData* rec) {
    sheet::ImageFields f = s.Image->Fields();
    readLevel(c, "ImageBrightness", f.brightness, s.m_iStartBrightness);
    readLevel(c, "ImageContrast", f.contrast, s.m_iStartContrast);
    readLevel(c, "ImageHue", f.hue, s.m_iStartHue);

    TryStep([&] { ActiveDeviceFlags = c.Protocol(); });
    const std::optional<int16_t> resolution = ReadInteger(c, "ImageResolution");
    const reader::ResolutionList list = reader::ResolutionListOf(ActiveDeviceFlags, resolution);
    f.resolutions = list.items;
    f.resolution = list.selected;
    s.Image->lblHue->setText(LangText(kSection, list.hueKey));
    TryStep([&] { s.sBINFile = reader::FirmwareFilter(ActiveDeviceFlags, c.ServerModel(), LangText); });
    take(resolution, s.m_iStartResolution);

    if (const std::optional<int16_t> compression = ReadInteger(c, "ImageCompression")) {
        f.compression = reader::EntryOf(*compression, s.Image->cboImageCompression->count(), f.compression);
        s.m_iStartCompression = *compression;
    }

    const std::optional<int16_t> frameRate = ReadInteger(c, "ImageFrameRate");
    take(frameRate, s.m_iStartFrameRate);
    f.frameRates = reader::FrameRatesFor(CurrentLanguage);
    f.frameRate = frameRate ? reader::FrameRateIndex(f.frameRates, *frameRate) : -1;

    if (const std::optional<int32_t> light = ReadNumber(c, "ImageLightFreq")) {
        const reader::LightFreqRead before{f.lightFreq, f.videoSource, f.videoStandard};
        const reader::LightFreqRead r =
            reader::LightFreqOf(*light, reader::CapsOf(s.m_lDeviceCaps).videoServer, before);
        f.lightFreq = r.lightFreq;
        f.videoSource = r.videoSource;
        f.videoStandard = r.videoStandard;
        TryStep([&] { s.m_iStartLightFreq = val::CInt(val::Lng(*light)); });
    }

    TryStep([&] { recordOf(rec).DisplayDateMode() = val::Lng(c.DisplayDateMode()); });
    TryStep([&] {
        f.displayDate = reader::EntryOf(val::CLng(recordOf(rec).DisplayDateMode()), s.Image->cboDisplayDate->count(),
                                        f.displayDate);
    });
    s.Image->Show(f);
}

// Only the first entries of the table are kept when the camera has more users than it holds.
void readUsers(frmProperty& s, CameraControl& c) {
    s.m_aUsers.fill(UserEntry{});
    int count = 0;
    TryStep([&] { count = c.UserCount(); });
    s.m_iUserCount = static_cast<int16_t>(reader::UsersKept(count, static_cast<int>(s.m_aUsers.size())));
    for (int16_t i = 0; i < s.m_iUserCount; ++i) {
        TryStep([&] {
            UserEntry u;
            c.GetUser(i, u.UserName, u.Password, u.Flags);
            s.m_aUsers[i] = u;
        });
    }
    s.RefreshUserList();
}

void readDateTime(frmProperty& s, CameraControl& c) {
    sheet::DateTimeFields f = s.DateTime->Fields();
    if (const std::optional<int32_t> mode = ReadNumber(c, "DateMode"))
        f.dateMode = reader::OptionOf(*mode, 2, f.dateMode);
    take(ReadText(c, "DateSyncServer"), f.syncServer);
    if (const std::optional<int32_t> protocol = ReadNumber(c, "DateSyncProtocol"))
        f.syncProtocol = reader::OptionOf(*protocol, 2, f.syncProtocol);
    if (const std::optional<int16_t> zone = ReadInteger(c, "DateSyncTimeZone")) {
        // Kept as read: a write sends it back unless another zone is chosen.
        s.m_iStartTimeZone = *zone;
        f.timeZone = reader::EntryOf(reader::TimeZoneIndex(*zone), reader::kTimeZoneCount, f.timeZone);
    }
    TryStep([&] {
        qint16 second = 0, minute = 0, hour = 0, day = 0, month = 0, sixth = 0, year = 0;
        if (s.Image->camPreview->GetDeviceTime(second, minute, hour, day, month, sixth, year) != -1) return;
        const reader::ClockTexts t = reader::ClockTextsOf(year, month, day, hour, minute, second);
        f.year = t.year;
        f.month = t.month;
        f.day = t.day;
        f.hour = t.hour;
        f.minute = t.minute;
        f.second = t.second;
    });
    s.DateTime->Show(f);
}

// ---- triggers, Recording, Information -----------------------------------------------------------

// The selectors are written right before the values they choose are read.
void readTrigger(TriggerPage& page, CameraControl& c, int16_t selector) {
    sheet::TriggerFields f = page.Fields();
    TryStep([&] { c.SetParameter("TriggerIndex", val::Int(selector)); });
    const std::optional<int16_t> option = ReadInteger(c, "TriggerOption");
    if (option) {
        const reader::TwoBits bits = reader::TwoBitsOf(*option);
        f.sendEMail = bits.first;
        f.triggerOutput = bits.second;
    }
    take(ReadText(c, "TriggerSMTPAddress"), f.smtpServer);
    take(ReadText(c, "TriggerMailSender"), f.sender);
    take(ReadText(c, "TriggerMailReceiver"), f.receiver);
    takeNumberText(ReadNumber(c, "TriggerSendingInterval"), f.sendingInterval);
    takeNumberText(ReadNumber(c, "TriggerSendingTimes"), f.sendingTimes);
    if (const std::optional<int16_t> outputs = ReadInteger(c, "TriggerOutputOption")) {
        const reader::TwoBits bits = reader::TwoBitsOf(*outputs);
        f.output1 = bits.first;
        f.output2 = bits.second;
    }
    TryStep([&] { c.SetParameter("TriggerOutputTimeIndex", val::Int(0)); });
    takeNumberText(ReadNumber(c, "TriggerOutputTime"), f.output1Time);
    TryStep([&] { c.SetParameter("TriggerOutputTimeIndex", val::Int(1)); });
    takeNumberText(ReadNumber(c, "TriggerOutputTime"), f.output2Time);
    page.Show(f);
    if (option) {
        page.EnableMailPart(f.sendEMail);
        page.EnableOutputPart(f.triggerOutput);
    }
}

// The recording paths as the record holds them; the working path is made usable in the record
// when it is not, and the profile then has changes to save.
void readPaths(frmProperty& s, CameraRecordData* rec, sheet::RecordingFields& f) {
    TryStep([&] {
        CameraRecordData& r = recordOf(rec);
        const reader::PathRepair repair =
            reader::RepairPathOptions(val::CLng(r.PathOptions()), val::CLng(r.DriverIndex()));
        if (!repair.repaired) return;
        r.PathOptions() = val::Lng(repair.pathOptions);
        CallHook(CaptureHooks().profileChanged);
    });
    std::array<QString, 4> paths;
    for (int n = 1; n <= 4; ++n) {
        paths[n - 1] = f.paths.value(n - 1).path;
        TryStep([&] { paths[n - 1] = recordOf(rec).RecordingPath(n); });
    }
    TryStep([&] { s.iPathSele = val::CInt(recordOf(rec).PathOptions()); });
    TryStep([&] { s.iWorkingPath = val::CInt(recordOf(rec).DriverIndex()); });
    f.paths = reader::PathRowsOf(s.iPathSele, s.iWorkingPath, paths);
}

void readRecording(frmProperty& s, CameraControl* c, CameraRecordData* rec) {
    RecordingPage& page = *s.Recording;
    sheet::RecordingFields f = page.Fields();
    // The boxes show what the up-downs took, not the record's values.
    TryStep([&] { page.udLimitTime->SetValue(val::CLng(recordOf(rec).AVIFileTime())); });
    TryStep([&] { page.udLimitFileSize->SetValue(val::CLng(recordOf(rec).AVIFileSize())); });
    f.limitFileSize = QString::number(page.udLimitFileSize->Value());
    f.limitTime = QString::number(page.udLimitTime->Value());
    TryStep([&] { f.byTime = val::CLng(recordOf(rec).AVIFileMode()) == 1; });
    f.action = -1;  // an unknown mode chooses no option and leaves the buttons as they are
    TryStep([&] { f.action = reader::RecordingActionOf(val::CLng(recordOf(rec).RecordingActionMode())); });
    readPaths(s, rec, f);
    if (c) TryStep([&] { f.kBytesPerSecond = BandwidthPosition(c->RecordKBytes()); });
    TryStep([&] { f.dynamic = val::CLng(recordOf(rec).RecordingOptions()) != 0; });
    page.Show(f);
}

// The record takes the camera's firmware version and model as it reports them now.
void readInformation(frmProperty& s, CameraControl& c, CameraRecordData* rec) {
    sheet::InformationFields f = s.Information->Fields();
    TryStep([&] { c.SetFoundIndex(-1); });
    TryStep([&] { recordOf(rec).DevFWVersion() = stored::Kept(cs::DevFWVersion, val::Str(c.FWVersion())); });
    TryStep([&] { recordOf(rec).DevServerModel() = stored::Kept(cs::DevServerModel, val::Str(c.ServerModel())); });
    TryStep([&] { f.serverModel = val::CStr(recordOf(rec).DevServerModel()); });
    TryStep([&] { f.fwVersion = val::CStr(recordOf(rec).DevFWVersion()); });
    TryStep([&] { f.ipAddress = recordOf(rec).Address(); });
    TryStep([&] { f.romVersion = c.ROMVersion(); });
    TryStep([&] { f.hwVersion = c.HWVersion(); });
    TryStep([&] { f.macAddress = MacToHex(recordOf(rec).MacAddress()); });
    s.Information->Show(f);
}
}  // namespace

// ---- reading the camera -------------------------------------------------------------------

bool frmProperty::ReadDeviceSettings() {
    m_bLoading = true;
    struct LoadingEnds {
        bool& loading;
        ~LoadingEnds() { loading = false; }  // also when a step escapes the reader
    } ends{m_bLoading};
    return LoadDeviceSettings();
}

bool frmProperty::LoadDeviceSettings() {
    CameraRecordData* rec = nullptr;
    TryStep([&rec] { rec = &CameraRecordAt(ActiveCamera); });
    camera::CameraControl* c = nullptr;
    TryStep([this, &c] { c = &cam(m_iCtrlIndex); });
    if (c) {
        if (reader::ConnectCamera(*c, rec, this) == reader::Connection::GaveUp) {
            m_bNeedReload = true;
            Cancel = true;
            hide();
            return false;
        }
        m_lDeviceCaps = reader::ReadDeviceCaps(*c, m_lDeviceCaps);
        readGeneral(*this, *c);
        readIPAssignment(*this, *c);
        readDNS(*this, *c);
        readWireless(*this, *c);
        readMisc(*this, *c);
        setUpPreview(*this, *c, rec);
        readImage(*this, *c, rec);
        readUsers(*this, *c);
        readDateTime(*this, *c);
        readTrigger(*Trigger1, *c, 0);
        readTrigger(*Trigger2, *c, 1);
    }
    readRecording(*this, c, rec);
    if (c) readInformation(*this, *c, rec);
    // The tabs follow the camera's capabilities after every read, the first activation's too.
    ApplyDeviceCaps();
    return true;
}

void frmProperty::ApplyDeviceCaps() {
    const reader::SheetCaps caps = reader::CapsOf(m_lDeviceCaps);
    tab->SetTabEnabled(TabWireless, caps.wireless);
    tab->SetTabVisible(TabTrigger1, caps.triggers);
    tab->SetTabVisible(TabTrigger2, caps.triggers);
    Image->ShowVideoServerRows(caps.videoServer);
}

// The user table's rows in use, in the camera's order.
void frmProperty::RefreshUserList() {
    sheet::UsersFields f;
    for (int i = 0; i < m_iUserCount && i < static_cast<int>(m_aUsers.size()); ++i)
        f.users.append({m_aUsers[i].UserName, (m_aUsers[i].Flags & 1) != 0});
    Users->Show(f);
}
