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

// Why the file at path cannot become the profile in use, read whole and checked as the load would
// check it, or empty. It is read on its own: nothing of the program changes.
QString refusedProfileContents(const QString& path) {
    IniFile probe;
    probe.SetFileName(path);
    try {
        probe.Load();
    } catch (const RuntimeError&) {
        return LangText("frmMain", "str_frmMain_Msg4");
    }
    // A profile is one that holds "[General] Toolbar".
    const QVariant toolbar = probe.ReadKey("General", "Toolbar");
    if (toolbar.typeId() == QMetaType::QString && toolbar.toString().isEmpty())
        return LangText("frmMain", "str_frmMain_Msg4");
    try {
        CheckProfileContents(probe);
    } catch (const std::exception& e) {
        return StdErrorText(AsRuntimeError(e)) + "\r\n\r\n" + LangText("frmMain", "str_Profile_NotOpened").arg(path);
    }
    return {};
}

// Records the profile just loaded in main.ini (and, for File > New, the language in use). A
// main.ini that cannot be written only forgets the choice for the next start.
void recordProfile(const QString& path, const QString& language) {
    MainIni().WriteKey("General", "PrivateConfig", path);
    if (!language.isEmpty()) MainIni().WriteKey("General", "LanguageConfig", language);
    try {
        MainIni().Save();
    } catch (const std::exception& e) {
        ShowStdErrorBox(e, "EnterProfile");
    }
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

// Loads path as the current profile and shows it in the explorer and the caption. main.ini names it
// only once it has loaded: a file the load refuses (the untitled profile then stands in) is never
// the profile of the next start. True when it loaded.
bool frmMain::EnterProfile(const QString& path, const QString& language) {
    int16_t failed = 0;
    const bool loaded = LoadConfig(failed, 1, path) && ProfilePath == path;
    if (loaded) recordProfile(path, language);
    ClearExplorer();
    reloadLanguage();
    FillExplorer(true);
    SetCaptionFromProfile();
    return loaded;
}

void frmMain::NewProfile() {
    if (!AskToSave()) return;
    const QString language = CurrentLanguage;
    LeaveProfile();
    if (!QFileInfo::exists(UntitledProfilePath())) {
        forms::MsgBox(LangText("frmMain", "str_frmMain_Msg3"), forms::vbCritical, "Tarnel", this);
        close();
        return;
    }
    EnterProfile(UntitledProfilePath(), language);
}

void frmMain::OpenProfile() {
    if (!AskToSave()) return;
    // The file is chosen, read whole and checked before anything changes: cancelling or refusing
    // it leaves the cameras connected and the current profile as it was.
    const auto chosen = AskProfileFile(false);
    if (!chosen) return;
    const QString path = QFileInfo::exists(*chosen) ? *chosen : UntitledProfilePath();
    QString refused = refusedProfileText(path);
    if (refused.isEmpty()) refused = refusedProfileContents(path);
    if (!refused.isEmpty()) {
        forms::MsgBox(refused, forms::vbCritical, "Tarnel", this);
        return;
    }
    LeaveProfile();
    // The untitled profile opened counts as changed; one standing in for a file that could not be
    // loaded after all is the untouched template.
    const bool loaded = EnterProfile(path);
    m_bIsConfigDirty = loaded && (Untitled() || ProfileCorrected);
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
