#include "settings/modProfile.h"

#include "platform/files/FileKind.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/ini/IniFile.h"
#include "settings/SettingRead.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QLocale>
#include <optional>

namespace {
// The six default columns: their keys and the language keys of their captions.
struct DefaultColumn {
    const char* key;
    const char* captionKey;
};
const DefaultColumn kDefaultColumns[6] = {
    {"SysName", "COLUMN_HEADER_NAME"},         {"SysIPAddress", "COLUMN_HEADER_IP"},
    {"SysMACAddress", "COLUMN_HEADER_MACADDRESS"}, {"SysLocation", "COLUMN_HEADER_LOCATION"},
    {"SysRealTimeData", "COLUMN_HEADER_LOCALTIME"}, {"SysStatus", "COLUMN_HEADER_STATUS"},
};

// A profile as read from its file, before any of it is taken on.
struct ProfileContents {
    int16_t numOfColumn = 0;
    ColumnList columns;
    bool toolbar = true;
    bool statusbar = true;
    int16_t numOfCamera = 0;
    PerCamera<CameraRecordData> records;
    PerCamera<ControlSetup> controls;
    // The camera count corrected: what the operator is told.
    std::optional<QString> correction;
};

// Bit 2 (record on motion) of the camera's MotionDetectMode put in line with its recording mode;
// the motion mode its control is given (only bit 4 while detection is off).
int32_t alignMotionMode(CameraRecordData& rec) {
    int32_t motion = rec.MotionMode();
    motion = rec.RecordingMode() == 2 ? (motion | 2) : (motion & ~2);
    rec.MotionDetectMode() = val::Lng(motion);
    return rec.MotionDetectOn() ? motion : (motion & 4);
}

ControlSetup prepareControlSetup(CameraRecordData& rec, int slot) {
    const int32_t motionMode = alignMotionMode(rec);
    if (UseOverWrite == 1) rec.DriverIndex() = val::Int(1);

    ControlSetup c;
    c.NotifyOption = 200;
    c.NotifyWindow = ProfileHooks().notifyWindow;
    c.NotifyId = slot;
    c.SnapshotFile = EmailSnapshotPath(slot);
    c.RotateAngle = val::CLng(rec.RotateAngle());
    c.RecordKBytes = val::CLng(rec.AVIRecordingKBytes());
    c.DisplayDateMode = val::CLng(rec.DisplayDateMode());
    c.MotionSensitivity = val::CLng(rec.MotionSensitivity());
    c.MotionMode = motionMode;
    return c;
}

// Only a name that leads to nothing gives the untitled profile in silence. Whatever else stands
// there (a folder, a pipe, a device, a link to one) goes to the reader, which refuses it and
// tells the operator which file was not loaded and why.
QString lastProfileOrUntitled() {
    const QString p = val::CStr(MainIni().ReadKey("General", "PrivateConfig"));
    if (p.isEmpty() || files::KindOf(p) == files::FileKind::Missing) return UntitledProfilePath();
    return p;
}

void defaultColumns() {
    const QVariant n = MainIni().ReadKey("General", "NumOfColumn");
    if (val::IsEmptyOrZero(n)) {
        NumOfColumn = 6;
        for (int i = 0; i < 6; ++i) ColumnTable[i].Key = kDefaultColumns[i].key;
    } else {
        // The profile's own column section replaces these entries moments later.
        NumOfColumn = std::clamp<int16_t>(val::CInt(n), 0, kMaxColumns);
    }
    for (int i = 0; i < NumOfColumn; ++i) {
        ColumnTable[i].Width = 100;
        ColumnTable[i].Hide = 0;
    }
    for (int i = 0; i < 6; ++i)
        for (int c = 0; c < NumOfColumn; ++c)
            if (ColumnTable[c].Key == kDefaultColumns[i].key)
                ColumnTable[c].Caption = LangText("frmMain", kDefaultColumns[i].captionKey);
}

// The column table as the profile holds it; a damaged entry raises.
void readColumns(const IniFile& ini, ProfileContents& c) {
    const int16_t n = ReadSetting(ini, "Column", "NumOfColumn", val::CInt);
    c.columns = ColumnTable;
    c.numOfColumn = 0;
    for (int i = 0; i < n; ++i) {
        if (i >= kMaxColumns) RaiseError(errSubscript);
        ColumnEntry e;
        e.Key = val::CStr(ini.ReadKey("Column", QString::number(i)));
        const QString section = "Column_" + e.Key;
        e.Caption = val::CStr(ini.ReadKey(section, "Caption"));
        e.Width = ReadSetting(ini, section, "Width", val::CLng);
        e.Hide = val::VbBool(val::CBool(ini.ReadKey(section, "Hide")));
        c.columns[i] = e;
        c.numOfColumn = static_cast<int16_t>(i + 1);
    }
}

bool macAlreadyLoaded(const PerCamera<CameraRecordData>& records, const QVariant& mac, int loaded) {
    for (int r = 0; r < loaded; ++r)
        if (records[r].MacAddress() == val::CStr(mac)) return true;
    return false;
}

// A saved 0 is a choice for these two (a camera the operator disabled, a schedule with no day
// ticked), not a missing value: it must not come back as the default.
void loadSetting(CameraRecordData& rec, int setting, const QVariant& stored, const QDateTime& now) {
    const bool zeroKept = setting == cs::CtrlEnable || setting == cs::AVIRecordingWeek;
    const bool savedZero = !val::IsEmpty(stored) && stored.typeId() != QMetaType::QString && val::IsEmptyOrZero(stored);
    if (zeroKept && savedZero) {
        rec[setting] = stored;
        return;
    }
    PutNewSetting(rec, setting, stored, now);
}

QString sectionList(const QList<int>& sections) {
    QStringList names;
    for (int i : sections) names << "[" + QString::number(i) + "]";
    return names.isEmpty() ? QStringLiteral("none") : names.join(", ");
}

// What the operator is told when the camera count of the profile cannot be the file's own. No
// count at all (a value that is no number or out of range, given as stored) says so.
QString countCorrectionText(const QString& file, std::optional<int16_t> n, const QVariant& stored,
                            const QList<int>& missing, const QList<int>& read) {
    // One pass each: a file name may hold "%".
    const QString value = n ? QString::number(*n) : QString();
    return !n ? LangText("frmMain", "str_Profile_CountNotANumber")
                    .arg(file, ShownSettingValue(stored.toString()), sectionList(read))
           : *n > kMaxCameras ? LangText("frmMain", "str_Profile_TooManyCameras")
                                    .arg(file, value, QString::number(kMaxCameras), sectionList(read))
           : *n < 0 ? LangText("frmMain", "str_Profile_CountBelowZero").arg(file, value, sectionList(read))
                    : LangText("frmMain", "str_Profile_SectionMissing")
                          .arg(file, value, sectionList(missing), sectionList(read));
}

// The camera sections to read, in order. A count the file's sections agree with is read as it
// stands. One that cannot be the file's own (no number, below 0, above what the program holds,
// or naming a section the file lacks) is told, and every camera section the file holds within the
// limit is read instead: no camera is invented and none the file holds is dropped. The profile is
// then marked corrected, so that saving it writes the count as loaded.
QList<int> cameraSectionsToRead(const IniFile& ini, std::optional<int16_t> n, const QVariant& stored,
                                ProfileContents& c) {
    const QStringList held = ini.Sections();
    const auto holds = [&held](int i) { return held.contains(QString::number(i), Qt::CaseInsensitive); };
    QList<int> missing;
    QList<int> read;
    for (int i = 0; i < std::min<int>(n.value_or(0), kMaxCameras); ++i) (holds(i) ? read : missing).append(i);
    if (n && *n >= 0 && *n <= kMaxCameras && missing.isEmpty()) return read;
    read.clear();
    for (int i = 0; i < kMaxCameras; ++i)
        if (holds(i)) read.append(i);
    c.correction = countCorrectionText(ini.FileName(), n, stored, missing, read);
    return read;
}

// The stored camera count, or none when it is no 16-bit number.
std::optional<int16_t> cameraCount(const QVariant& stored) {
    try {
        return val::CInt(stored);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// The cameras as the profile holds them, each with what its control is to be given. A value
// its control cannot take raises here, before anything is taken on.
void readCameras(const IniFile& ini, ProfileContents& c) {
    const QVariant stored = ini.ReadKey("Camera", "NumOfCamera");
    const auto& names = CameraSettingNames();
    const QDateTime now = forms::Now();
    c.records = CameraRecord;
    int loaded = 0;
    for (int i : cameraSectionsToRead(ini, cameraCount(stored), stored, c)) {
        const QString section = QString::number(i);
        if (loaded > 0 && macAlreadyLoaded(c.records, ini.ReadKey(section, "SysMACAddress"), loaded)) continue;
        CameraRecordData& rec = c.records[loaded];
        for (int s = 0; s < kNumSettings; ++s) loadSetting(rec, s, ini.ReadKey(section, names[s]), now);
        rec.CtrlIndex() = val::Int(static_cast<int16_t>(loaded));
        // A snapshot request belongs to the run that made it: one saved with the profile
        // would name a temporary file of an earlier run.
        rec.CaptureFlag() = val::Bool(false);
        rec.TempFileName() = val::Str(QString());
        ++loaded;
    }
    c.numOfCamera = static_cast<int16_t>(loaded);
    for (int slot = 0; slot < loaded; ++slot) c.controls[slot] = prepareControlSetup(c.records[slot], slot);
}

// A value longer than any the program can use is refused with the whole profile before any of it
// is taken on: the file, the section, the key and the length are named, the value shown cut.
void refuseTooLongValues(const IniFile& ini) {
    for (const QString& section : ini.Sections()) {
        const auto found = FindTooLongValue(ini, section, stored::ProfileTextLimits(section));
        if (!found) continue;
        RaiseError(errInvalidFileFormat,
                   LangText("frmMain", "str_Profile_ValueTooLong")
                       .arg(ini.FileName(), found->key, section, QLocale().toString(found->most),
                            ShownSettingValue(found->value)));
    }
}

void readProfile(const QString& path) {
    ProfilePath = path;
    ProfileIni().SetFileName(path);
    ProfileIni().Load();
    LoadProfileContents();
}

// The untitled profile when not even its template can be read: no camera, and nothing left of
// the profile before it.
void emptyUntitledProfile() {
    ProfilePath = UntitledProfilePath();
    ProfileIni() = IniFile();
    ProfileIni().SetFileName(ProfilePath);
    NumOfCamera = 0;
    ProfileCorrected = false;
}
}  // namespace

ProfileWindows& ProfileHooks() {
    static ProfileWindows hooks;
    return hooks;
}

QString UntitledProfilePath() { return forms::ProgramFolder() + "/template/new.ini"; }

QString EmailSnapshotPath(int slot) { return forms::ProgramFolder() + "/Email " + QString::number(slot) + ".jpg"; }

int32_t AlignMotionMode(int slot) { return alignMotionMode(CameraRecordAt(slot)); }

ControlSetup PrepareControlSetup(int slot) { return prepareControlSetup(CameraRecordAt(slot), slot); }

void LoadColumnsAndProfile(int16_t mode) {
    if (mode == 1) {
        LoadProfile(lastProfileOrUntitled());
        return;
    }
    defaultColumns();
    LoadProfile(LoadLastConfiguration == 1 ? lastProfileOrUntitled() : UntitledProfilePath());
}

// A profile that cannot be read as a whole must not stay the current one: a save would write what
// little was taken from it over the file. The program goes on with the untitled profile, whose
// save asks for a name, and the file is left as it is.
void LoadProfile(const QString& path) {
    std::optional<RuntimeError> failure;
    RunKeepingFirstFailure(failure, [&path] { readProfile(path); });
    if (!failure) return;
    const bool untitled = val::TextEquals(path, UntitledProfilePath());
    if (untitled || !TryStep([] { readProfile(UntitledProfilePath()); })) emptyUntitledProfile();
    if (untitled) throw *failure;
    // One pass: the description and the path may hold "%".
    RaiseError(failure->number(),
               QStringLiteral("%1\r\n\r\n%2").arg(failure->description(), LangText("frmMain", "str_Profile_LeftAsItIs").arg(path)),
               failure->source());
}

namespace {
// Everything of ini that the program would take on, every check of it run; raises on the first
// fault. Nothing of the program changes.
ProfileContents readProfileContents(const IniFile& ini) {
    ProfileContents c;
    refuseTooLongValues(ini);
    readColumns(ini, c);
    c.toolbar = val::CBool(ini.ReadKey("General", "Toolbar"));
    c.statusbar = val::CBool(ini.ReadKey("General", "Statusbar"));
    readCameras(ini, c);
    return c;
}
}  // namespace

void CheckProfileContents(const IniFile& ini) { readProfileContents(ini); }

void LoadProfileContents() {
    ProfileCorrected = false;
    const ProfileContents c = readProfileContents(ProfileIni());
    NumOfColumn = c.numOfColumn;
    ColumnTable = c.columns;
    if (ProfileHooks().setToolbarVisible) ProfileHooks().setToolbarVisible(c.toolbar);
    if (ProfileHooks().setStatusBarVisible) ProfileHooks().setStatusBarVisible(c.statusbar);
    if (c.correction) {
        forms::MsgBox(*c.correction, forms::vbExclamation, QStringLiteral("Tarnel"));
        ProfileCorrected = true;
    }
    CameraRecord = c.records;
    NumOfCamera = c.numOfCamera;
    for (int slot = 0; slot < NumOfCamera; ++slot)
        if (ProfileHooks().setupControl) ProfileHooks().setupControl(slot, c.controls[slot]);
}

void WriteProfileValues() {
    IniFile& main = MainIni();
    main.WriteKey("General", "PrivateConfig", ProfilePath);
    main.WriteKey("General", "DiskReservedSpace", val::Lng(DiskReservedSpace));
    main.WriteKey("General", "ProxyFlag", val::Int(ProxyFlag));
    main.WriteKey("General", "ProxyHost", ProxyHost);
    main.WriteKey("General", "ProxyPort", val::Lng(ProxyPort));

    IniFile& profile = ProfileIni();
    profile.WriteKey("Column", "NumOfColumn", val::Int(6));
    for (int i = 0; i < 6; ++i) {
        const ColumnEntry& c = ColumnTable[i];
        profile.WriteKey("Column", QString::number(i), c.Key);
        const QString section = "Column_" + c.Key;
        profile.WriteKey(section, "Caption", stored::KeptProfileText(section, "Caption", c.Caption));
        profile.WriteKey(section, "Hide", val::Bool(c.Hide != 0));
        profile.WriteKey(section, "Width", val::Lng(c.Width));
    }
    const auto& hooks = ProfileHooks();
    profile.WriteKey("General", "Version", QString("3.82"));
    profile.WriteKey("General", "Toolbar", val::Bool(hooks.toolbarVisible ? hooks.toolbarVisible() : true));
    profile.WriteKey("General", "Statusbar", val::Bool(hooks.statusBarVisible ? hooks.statusBarVisible() : true));
    profile.WriteKey("Camera", "NumOfCamera", val::Int(NumOfCamera));

    // A deleted camera's section would keep its log-in and mail password in the file for ever.
    for (const QString& section : profile.Sections()) {
        bool numeric = false;
        const int slot = section.toInt(&numeric);
        if (numeric && slot >= NumOfCamera && section == QString::number(slot)) profile.DeleteSection(section);
    }
    for (int slot = 0; slot < NumOfCamera; ++slot) {
        auto& rec = CameraRecord[slot];
        for (int s = 0; s < kNumSettings; ++s) {
            QVariant& v = rec[s];
            if (v.typeId() == QMetaType::QDateTime) v = val::DateTimeText(v.toDateTime());
            else if (v.typeId() == QMetaType::QDate) v = val::DateText(v.toDate());
            else if (v.typeId() == QMetaType::QTime) v = val::TimeText(v.toTime());
            profile.WriteKey(QString::number(slot), rec.Name(s), stored::Kept(s, v));
        }
    }
}

bool SaveConfig(const QString& path) {
    const QString previous = ProfilePath;
    try {
        if (!path.isEmpty()) ProfilePath = path;
        WriteProfileValues();
        // The profile first: main.ini must not name a profile that was never written.
        ProfileIni().SaveAs(ProfilePath);
        ProfileIni().SetFileName(ProfilePath);
        MainIni().Save();
        return true;
    } catch (const std::exception& e) {
        ProfilePath = previous;
        TryStep([&] { MainIni().WriteKey("General", "PrivateConfig", previous); });
        ShowStdErrorBox(e, "SaveConfig");
        return false;
    }
}
