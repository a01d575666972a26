#include "capture/Snapshot.h"

#include "capture/CameraControls.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/files/NewFile.h"
#include "platform/forms/FileDialog.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <cerrno>

namespace {

const char* const kSaveImageTitle = "Save Image";
const char* const kSaveImageFilter = "JPEG Image (*.jpg)";

bool enabled(int slot) { return CameraRecord[slot].EnableState() == CamEnabled; }

// Removes a temporary picture; one that is not there (never written, or removed by hand) is no
// failure, so a lost file cannot block the camera's later snapshots.
void removeTemporary(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    if (!QFile::remove(path))
        RaiseError(errPathFileAccess, QStringLiteral("The temporary picture \"%1\" cannot be removed").arg(path));
}

// Copies the picture over the target (an existing target was confirmed). The bytes are copied,
// not the file: the saved picture gets the operator's usual mode, not the owner-only one of the
// temporary picture. The target is a new file renamed over the name: whole or not there, and a
// link of that name is replaced, not written through. Returns why it was not saved, in the
// system's words; empty when it was.
QString copyPicture(const QString& from, const QString& to) {
    if (QFileInfo(to).isDir()) return files::SystemReason(EISDIR);
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return in.errorString();
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return in.errorString();
    QString why;
    if (files::ReplaceFile(to, bytes, 0666, &why)) return {};
    return why.isEmpty() ? files::SystemReason(EIO) : why;
}

// Why the slot's camera could not write its last capture, in the system's words; fallback when
// it does not say (a file removed by hand after it was written, a camera without a control).
QString captureProblem(int slot, const QString& fallback) {
    QString why;
    TryStep([&] { why = CameraControlOf(slot).CaptureProblem(); });
    return why.isEmpty() ? fallback : why;
}

// No picture was taken: the operator is told why, so the tool never just does nothing.
void tellNotTaken(const QString& text) { forms::MsgBox(text, forms::vbExclamation | forms::vbOKOnly, "Tarnel"); }

void tellNotWritten(const QString& picture, const QString& why) {
    tellNotTaken(LangText("frmMain", "str_Snapshot_NotWritten").arg(picture, why));
}

// A ".jpg" the dialog did not add may name a file that exists: the dialog asked about the name
// typed, so the replacement is asked here.
bool mayReplace(const QString& chosen, const QString& target, QWidget* owner) {
    if (target == chosen || !QFileInfo::exists(target)) return true;
    const int answer = forms::MsgBox(QFileInfo(target).fileName() + LangText("frmMain", "str_SaveImage_Replace"),
                                     forms::vbExclamation | forms::vbYesNo, kSaveImageTitle, owner);
    return answer == forms::vbYes;
}

// Asks until the picture is saved or the operator cancels; a failed save is reported and asked
// again, so the picture is not lost without a word. Returns the name it was saved under.
std::optional<QString> saveAs(const QString& picture, const QString& lastName, QWidget* owner) {
    const QFileInfo last(lastName);
    const QString folder = lastName.isEmpty() ? forms::ProgramFolder() : last.absolutePath();
    const QString name = lastName.isEmpty() ? QString() : last.fileName();
    for (;;) {
        const std::optional<QString> chosen =
            forms::GetSaveFileName(owner, kSaveImageTitle, folder, kSaveImageFilter, name);
        if (!chosen || chosen->isEmpty()) return std::nullopt;
        const QString target = snapshot::WithJpegExtension(*chosen);
        if (!mayReplace(*chosen, target, owner)) continue;
        const QString why = copyPicture(picture, target);
        if (why.isEmpty()) return target;
        ShowStdErrorBox(RuntimeError(errPathFileAccess, LangText("frmMain", "str_SaveImage_NotSaved").arg(target, why)),
                        "HandleCapture");
    }
}

}  // namespace

namespace snapshot {

QString WithJpegExtension(const QString& chosen) {
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return chosen;
    return chosen.endsWith('.') ? chosen + "jpg" : chosen + ".jpg";
}

}  // namespace snapshot

void RequestSnapshot(int slot) {
    QString temporary;
    try {
        auto& rec = CameraRecordAt(slot);
        if (val::CBool(rec.CaptureFlag())) removeTemporary(val::CStr(rec.TempFileName()));
        temporary = forms::TempFileName(".tmp");
        rec.TempFileName() = val::Str(temporary);
        camera::CameraControl& control = CameraControlOf(slot);
        control.SetNotifyId(slot);
        control.SetSnapshotFile(EmailSnapshotPath(slot));
        control.CaptureToFile(temporary);
        rec.CaptureFlag() = val::Bool(true);
    } catch (const std::exception& failure) {
        // The steps done stay done; the operator, told why, may try again.
        const RuntimeError e = AsRuntimeError(failure);
        if (e.number() == errPathFileAccess && !temporary.isEmpty())
            tellNotWritten(temporary, captureProblem(slot, e.description()));
        else tellNotTaken(LangText("frmMain", "str_Snapshot_NotTaken").arg(e.description()));
    }
}

void PrepareSnapshot(int slot) {
    if (slot < 0 || slot >= kMaxCameras) return;
    if (!enabled(slot)) {
        forms::MsgBox(LangText("frmMain", "str_frmMain_Msg11"), forms::vbExclamation | forms::vbOKOnly, "Tarnel");
        return;
    }
    RequestSnapshot(slot);
}

void TakeViewSnapshot() {
    const int slot = ActiveCamera;
    if (slot < 0 || slot >= kMaxCameras || !enabled(slot)) return;
    RequestSnapshot(slot);
}

void HandleCapture(int slot) {
    auto& rec = CameraRecordAt(slot);
    // The request is handled from here on: a second notification of it (or a new request) while
    // the dialog is open finds nothing pending, and this call removes only its own file.
    const bool pending = val::CBool(rec.CaptureFlag());
    const QString picture = val::CStr(rec.TempFileName());
    rec.CaptureFlag() = val::Bool(false);
    if (!pending || picture.isEmpty()) return;
    if (!QFileInfo(picture).isFile()) {
        // Written after the request (the camera had no picture yet) and failed, or removed since.
        tellNotWritten(picture, captureProblem(slot, files::SystemReason(ENOENT)));
        return;
    }

    // The dialog is modal and lets events run: the main window may be gone when it returns.
    const WindowHooks& hooks = CaptureHooks();
    QPointer<QWidget> owner(hooks.mainWindow ? hooks.mainWindow() : nullptr);
    const QString* lastName = hooks.saveImageName ? hooks.saveImageName() : nullptr;
    const std::optional<QString> saved = saveAs(picture, lastName ? *lastName : QString(), owner);
    if (saved && owner && hooks.saveImageName) {
        if (QString* name = hooks.saveImageName()) *name = *saved;
    }
    removeTemporary(picture);
}
