#include "settings/modGlobal.h"

#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/ini/IniFile.h"
#include "util/RuntimeError.h"
#include "util/StdErrorBox.h"
#include "util/modValue.h"

#include <memory>

#define TARNEL_DEFINE_GLOBAL(type, name) type name{};
TARNEL_PROGRAM_STATE(TARNEL_DEFINE_GLOBAL)
#undef TARNEL_DEFINE_GLOBAL

namespace {
std::unique_ptr<IniFile> g_languageIni, g_mainIni, g_profileIni;

IniFile& instance(std::unique_ptr<IniFile>& p) {
    if (!p) p = std::make_unique<IniFile>();
    return *p;
}
}  // namespace

IniFile& LanguageIni() { return instance(g_languageIni); }
IniFile& MainIni() { return instance(g_mainIni); }
IniFile& ProfileIni() { return instance(g_profileIni); }

QString LangText(const QString& section, const QString& key) {
    return val::CStr(LanguageIni().ReadKey(section, key));
}

void InitCameraRecords() {
    const auto& names = CameraSettingNames();
    for (auto& rec : CameraRecord)
        for (int i = 0; i < kNumSettings; ++i) rec.settings[i].name = names[i];
}

CameraRecordData& CameraRecordAt(int slot) {
    if (slot < 0 || slot >= kMaxCameras) RaiseError(errSubscript);
    return CameraRecord[slot];
}

void PutNewSetting(int iCamera, int iProperty, const QVariant& iVariant) {
    PutNewSetting(CameraRecordAt(iCamera), iProperty, iVariant, forms::Now());
}

void PutNewSetting(CameraRecordData& rec, int iProperty, const QVariant& iVariant, const QDateTime& now) {
    const bool empty = val::IsEmptyOrZero(iVariant);
    if (iProperty < 0 || iProperty >= kNumSettings) {
        if (!empty) RaiseError(errSubscript);
        return;
    }
    if (!empty) {
        rec[iProperty] = iVariant;
        return;
    }
    // A setting without a default (CtrlIndex) keeps its value.
    const QVariant fallback = CameraSettingDefault(iProperty, now);
    if (fallback.isValid()) rec[iProperty] = fallback;
}

void ResetRunTimeState() {
    BusyFlag = false;
    ClosingFlag = false;
    MailerBusy.fill(false);
    PathTryCount = 0;
    // No motion recording has started yet: the first motion starts one, even in the second the
    // cameras connect (a start "ten seconds ago" would keep that second from starting any).
    LastMotionStart.fill(QDateTime());
    Trigger1CycleStart.fill(QString());
    Trigger2CycleStart.fill(QString());
    RecordingRestart.fill(false);
    RecordingWarnings.fill(0);
    PendingSlotRemovals.clear();
}

void ResetAllGlobals() {
#define TARNEL_RESET_GLOBAL(type, name) name = type{};
    TARNEL_PROGRAM_STATE(TARNEL_RESET_GLOBAL)
#undef TARNEL_RESET_GLOBAL
    g_languageIni.reset();
    g_mainIni.reset();
    g_profileIni.reset();
}

QString StdErrorText(const RuntimeError& e) {
    // Before the language file is read (a failure reading main.ini) its text is not there.
    QString lead = LangText("General", "str_Msg13");
    if (lead.isEmpty()) lead = QStringLiteral("Error ");
    return lead + QString::number(e.number()) + ". " + e.description();
}

void ShowStdErrorBox(const RuntimeError& e, const QString& procedure) {
    forms::MsgBox(StdErrorText(e), forms::vbOKOnly, procedure);
}

void ShowStdErrorBox(const std::exception& e, const QString& procedure) { ShowStdErrorBox(AsRuntimeError(e), procedure); }

namespace {
// The routines of util that catch their own errors show this same box; util cannot reach the
// language texts, so the box is handed to it as soon as this part of the program is loaded.
[[maybe_unused]] const bool g_utilErrorBoxInstalled = [] {
    SetStdErrorBoxHandler([](const RuntimeError& e, const QString& procedure) { ShowStdErrorBox(e, procedure); });
    return true;
}();
}  // namespace
