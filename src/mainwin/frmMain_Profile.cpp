// The profile commands of the file menu: New, Open, Save and Save As.
#include "mainwin/frmMain.h"

#include "platform/camera/CameraControl.h"
#include "platform/files/ReadFile.h"
#include "platform/forms/FileDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/ini/IniFile.h"
#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"
#include "view/frmCam.h"

#include <QDir>
#include <QFileInfo>

namespace {
const char* const kProfileFilter = "Profile (*.tnl)";

void disconnectAll() {
    for (int slot = 0; slot < NumOfCamera; ++slot) {
        const int index = CameraRecord[slot].ControlIndex();
        TryStep([&] { cam(index).Disconnect(); });
    }
}

void reloadMainIni() {
    MainIni().SetFileName(MainIniPath());
    MainIni().Load();
}

void reloadLanguage() {
    LanguageIni().SetFileName(LanguageFilePath(CurrentLanguage));
    LanguageIni().Load();
}

// Why the chosen file cannot be opened as a profile without reading it, or empty: a named pipe
// would hold the program until something writes into it and a device (/dev/zero) never ends, so
// anything but a regular file of a profile's size is refused at once, the file and what it is named.
QString refusedProfileText(const QString& path) {
    const files::FileKind kind = files::KindOf(path);
    if (kind != files::FileKind::Regular && kind != files::FileKind::Missing)
        return LangText("frmMain", "str_Profile_NotAFile").arg(path, FileKindWords(kind));
    constexpr qint64 kMB = 1024 * 1024;
    const qint64 size = QFileInfo(path).size();
    if (size > IniFile::kMostFileBytes)
        return LangText("frmMain", "str_Profile_TooLarge")
            .arg(path, QString::number((size + kMB - 1) / kMB), QString::number(IniFile::kMostFileBytes / kMB));
    return {};
}

// A profile is one that holds "[General] Toolbar"; reading it changes nothing of the program.
bool isProfile(const QString& path) {
    IniFile probe;
    probe.SetFileName(path);
    try {
        probe.Load();
    } catch (const RuntimeError&) {
        return false;
    }
    const QVariant toolbar = probe.ReadKey("General", "Toolbar");
    return !(toolbar.typeId() == QMetaType::QString && toolbar.toString().isEmpty());
}
}  // namespace

// Where the profile dialogs open: the current profile's folder; for the untitled profile (whose
// file lives among the program's own) the folder used last, else the user's home.
QString frmMain::ProfileDialogFolder() const {
    if (!m_bUntitled) return QFileInfo(ProfilePath).absolutePath();
    return m_lastProfileFolder.isEmpty() ? QDir::homePath() : m_lastProfileFolder;
}

// The chosen profile file; a name typed without an extension gets the profile extension, so
// the Open dialog lists it.
std::optional<QString> frmMain::AskProfileFile(bool save) {
    const QString title = save ? "Save Profile" : "Open Profile";
    auto chosen = save ? forms::GetSaveFileName(this, title, ProfileDialogFolder(), kProfileFilter)
                       : forms::GetOpenFileName(this, title, ProfileDialogFolder(), kProfileFilter);
    if (!chosen) return chosen;
    if (save && QFileInfo(*chosen).suffix().isEmpty()) {
        if (!chosen->endsWith('.')) chosen->append('.');
        chosen->append("tnl");
    }
    m_lastProfileFolder = QFileInfo(*chosen).absolutePath();
    return chosen;
}

// Leaves the current profile: every camera disconnected, its changes dropped and main.ini read
// afresh for the profile that follows.
void frmMain::LeaveProfile() {
    disconnectAll();
    m_bIsConfigDirty = false;
    reloadMainIni();
}

// Makes path the current profile (recorded in main.ini, which is saved with whatever else the
// caller wrote to it), loads it and shows it in the explorer and the caption.
void frmMain::EnterProfile(const QString& path) {
    ProfilePath = path;
    MainIni().WriteKey("General", "PrivateConfig", ProfilePath);
    // A main.ini that cannot be written only forgets the choice for the next start: the profile
    // is still opened, though the settings read afresh would name the one before it.
    bool recorded = true;
    try {
        MainIni().Save();
    } catch (const std::exception& e) {
        recorded = false;
        ShowStdErrorBox(e, "EnterProfile");
    }
    int16_t failed = 0;
    if (recorded) {
        LoadConfig(failed, 1);
    } else {
        // The program settings read afresh would name the profile before this one.
        try {
            LoadProfile(ProfilePath);
        } catch (const std::exception& e) {
            ShowStdErrorBox(e, "LoadConfig");
        }
    }
    ClearExplorer();
    reloadLanguage();
    FillExplorer(true);
    SetCaptionFromProfile();
}

void frmMain::NewProfile() {
    if (!AskToSave()) return;
    LeaveProfile();
    if (!QFileInfo::exists(UntitledProfilePath())) {
        forms::MsgBox(LangText("frmMain", "str_frmMain_Msg3"), forms::vbCritical, "Tarnel", this);
        close();
        return;
    }
    MainIni().WriteKey("General", "LanguageConfig", CurrentLanguage);
    EnterProfile(UntitledProfilePath());
}

void frmMain::OpenProfile() {
    if (!AskToSave()) return;
    // The file is chosen and checked before anything changes: cancelling or refusing it leaves
    // the cameras connected and the current profile as it was.
    const auto chosen = AskProfileFile(false);
    if (!chosen) return;
    const QString path = QFileInfo::exists(*chosen) ? *chosen : UntitledProfilePath();
    if (const QString refused = refusedProfileText(path); !refused.isEmpty()) {
        forms::MsgBox(refused, forms::vbCritical, "Tarnel", this);
        return;
    }
    if (!isProfile(path)) {
        forms::MsgBox(LangText("frmMain", "str_frmMain_Msg4"), forms::vbCritical, "Tarnel", this);
        return;
    }
    LeaveProfile();
    EnterProfile(path);
    m_bIsConfigDirty = Untitled() || ProfileCorrected;
    RefreshAllCameras();
}

bool frmMain::SaveProfile() {
    if (!m_bIsConfigDirty) return true;
    if (m_bUntitled) return SaveProfileAs();
    if (!SaveConfig(QString())) return false;
    SetCaptionFromProfile();
    m_bIsConfigDirty = false;
    return true;
}

bool frmMain::SaveProfileAs() {
    const auto chosen = AskProfileFile(true);
    if (!chosen) return false;
    if (!SaveConfig(*chosen)) return false;
    SetCaptionFromProfile();
    m_bIsConfigDirty = false;
    return true;
}

QString FileKindWords(files::FileKind kind) {
    switch (kind) {
    case files::FileKind::Folder: return LangText("frmMain", "str_FileKind_Folder");
    case files::FileKind::Link: return LangText("frmMain", "str_FileKind_Link");
    case files::FileKind::NamedPipe: return LangText("frmMain", "str_FileKind_NamedPipe");
    case files::FileKind::Device: return LangText("frmMain", "str_FileKind_Device");
    case files::FileKind::Socket: return LangText("frmMain", "str_FileKind_Socket");
    default: return LangText("frmMain", "str_FileKind_Other");
    }
}
