#include "capture/RecordingFiles.h"

#include "capture/CameraControls.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/files/NewFile.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "util/CAPIDisks.h"
#include "util/RuntimeError.h"
#include "util/modHelpFunc.h"
#include "util/modRegEx.h"
#include "util/modValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace recfiles {
namespace {
// Room for "_MotionFiles" within the 255 bytes a file system allows a name.
constexpr int kMaxFolderNameBytes = 240;

QString safeComponent(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) out += (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) ? u'_' : c;
    if (!out.isEmpty() && std::all_of(out.begin(), out.end(), [](QChar c) { return c == u'.'; })) out.fill(u'_');
    while (out.toUtf8().size() > kMaxFolderNameBytes) {
        out.chop(1);
        if (!out.isEmpty() && out.back().isHighSurrogate()) out.chop(1);
    }
    return out;
}

QDateTime modified(const QString& file) { return QFileInfo(file).lastModified(); }

// Minute boundaries between two times, as a clock with minutes shows them.
qint64 minuteBoundaries(const QDateTime& from, const QDateTime& to) {
    const auto floorMinute = [](QDateTime t) {
        t.setTime(QTime(t.time().hour(), t.time().minute()));
        return t;
    };
    return floorMinute(from).secsTo(floorMinute(to)) / 60;
}

// The regular files of a folder, in name order. A symbolic link is no file of the folder: it is
// neither counted nor deleted, and what it leads to is never looked at.
QStringList allFiles(const QString& folder) {
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (files::IsRegularFile(folder + u'/' + name)) files << name;
    return files;
}

// The names the program gives its recordings: the time stamp, a "-1", "-2", ... (FreeFileName)
// when that name was taken. The whole name must match: nothing after ".avi", not even a line end.
bool isRecordingName(const QString& name) {
    static const QRegularExpression own(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{14}(-[1-9][0-9]*)?\\.avi")),
        QRegularExpression::CaseInsensitiveOption);
    return own.match(name).hasMatch();
}
}  // namespace

QString TimeStamp(const QDateTime& t) {
    const QDate d = t.date();
    const QTime h = t.time();
    return Fmt(QString::number(d.year()), 4) + Fmt(QString::number(d.month()), 2) + Fmt(QString::number(d.day()), 2) +
           Fmt(QString::number(h.hour()), 2) + Fmt(QString::number(h.minute()), 2) +
           Fmt(QString::number(h.second()), 2);
}

QString CameraFolderName(const QString& sysName, const QString& macAddress) {
    const QString name = safeComponent(sysName);
    if (!name.trimmed().isEmpty()) return name;
    QString shown = macAddress;
    TryStep([&] { shown = MacToHex(macAddress); });
    shown = safeComponent(shown.trimmed().replace(u' ', u'-'));
    return shown.trimmed().isEmpty() ? QStringLiteral("_") : shown;
}

QString RecordingFolder(const QString& pathText, const QString& cameraFolder, bool motionFolder) {
    QString folder = pathText;
    if (!folder.endsWith(u'/')) folder += u'/';
    folder += cameraFolder;
    if (motionFolder) folder += QLatin1String("_MotionFiles");
    return folder;
}

QString FreeFileName(const QString& folder, const QString& stamp, const std::function<bool(const QString&)>& taken) {
    const QString base = folder + u'/' + stamp;
    QString name = base + QLatin1String(".avi");
    for (int n = 1; taken(name); ++n) name = base + u'-' + QString::number(n) + QLatin1String(".avi");
    return name;
}

QList<int> PathOrder(int driverIndex, int32_t pathOptions, const std::array<QString, 4>& pathTexts) {
    const int first = driverIndex >= 1 && driverIndex <= 4 ? driverIndex : 1;
    QList<int> order;
    for (int k = 0; k < 4; ++k) {
        const int path = (first - 1 + k) % 4 + 1;
        if ((pathOptions & (1 << (path - 1))) && !pathTexts[path - 1].trimmed().isEmpty()) order << path;
    }
    return order;
}

QStringList AviFiles(const QString& folder) {
    QStringList files;
    for (const QString& name : allFiles(folder))
        if (isRecordingName(name)) files << folder + u'/' + name;
    return files;
}

bool DeleteOldestAvi(const QString& folder, const Disk& disk, bool& failed) {
    failed = false;
    QString oldest;
    qint64 oldestSecs = disk.now.toSecsSinceEpoch();
    for (const QString& file : AviFiles(folder)) {
        const qint64 secs = modified(file).toSecsSinceEpoch();
        if (secs >= oldestSecs || disk.inUse(file)) continue;
        oldest = file;
        oldestSecs = secs;
    }
    if (oldest.isEmpty()) return false;
    if (!QFile::remove(oldest)) {
        failed = true;
        return false;
    }
    disk.afterDelete();
    return true;
}

ClearResult ClearByAge(const QString& folder, double reserved, int32_t maxAgeMinutes, const Disk& disk) {
    for (const QString& file : AviFiles(folder)) {
        if (minuteBoundaries(modified(file), disk.now) <= maxAgeMinutes || disk.inUse(file)) continue;
        if (!QFile::remove(file)) return {Clearing::Failed, 0};
        disk.afterDelete();
    }
    double free = disk.freeSpace(folder);
    if (free < 0) return {Clearing::Unknown, free};
    if (reserved <= free) return {Clearing::Room, free};
    if (allFiles(folder).size() > 3) {
        bool failed = false;
        if (DeleteOldestAvi(folder, disk, failed)) {
            free = disk.freeSpace(folder);
            if (free < 0) return {Clearing::Unknown, free};
            if (reserved <= free) return {Clearing::Room, free};
        }
        if (failed) return {Clearing::Failed, free};
    }
    return {Clearing::Short, free};
}

ClearResult ClearByFreeSpace(const QString& folder, double reserved, double freeSpace, const Disk& disk) {
    if (freeSpace > reserved + kClearingMargin) return {Clearing::Room, freeSpace};
    // The first pass keeps more than three recordings besides the other files; later passes
    // more than three files of any kind.
    qsizetype others = 0;
    for (const QString& name : allFiles(folder))
        if (!isRecordingName(name)) ++others;
    double free = freeSpace;
    for (;;) {
        if (allFiles(folder).size() <= others + 3) return {Clearing::Short, free};
        others = 0;
        bool failed = false;
        if (!DeleteOldestAvi(folder, disk, failed)) return {failed ? Clearing::Failed : Clearing::Short, free};
        free = disk.freeSpace(folder);
        if (free < 0) return {Clearing::Unknown, free};
        if (free > reserved + kPlainMargin) return {Clearing::Room, free};
    }
}

}  // namespace recfiles

using namespace recfiles;

QString Fmt(const QString& sValue, int iNumOfDigit) {
    const qsizetype pad = iNumOfDigit - sValue.size();
    return pad < 1 ? sValue : QString(pad, u'0') + sValue;
}

bool CreateDeepDirectory(const QString& sPath) {
    try {
        const QStringList pieces = sPath.split(u'/');
        const qsizetype last = pieces.size() > 1 && pieces.last().isEmpty() ? pieces.size() - 2 : pieces.size() - 1;
        QString current = pieces.first() + u'/';
        if (!QFileInfo(current).isDir()) {
            forms::MsgBox(LangText("frmMain", "str_frmMain_Msg12"), forms::vbCritical, "Tarnel");
            return false;
        }
        for (qsizetype i = 1; i <= last; ++i) {
            if (pieces[i].isEmpty()) continue;
            current += pieces[i] + u'/';
            if (!QFileInfo(current).isDir() && !QDir().mkdir(current))
                RaiseError(errPathNotFound, QStringLiteral("The folder \"%1\" cannot be made").arg(current));
        }
        return true;
    } catch (const std::exception& e) {
        ShowStdErrorBox(e, "CreateDeepDirectory");
        return false;
    }
}

void CheckAVIFileName(const QString& sAVIFile) {
    try {
        if (QFileInfo::exists(sAVIFile)) return;
        const QString folder = GetPathPart(sAVIFile);
        if (!folder.isEmpty() && !QFileInfo(folder).isDir()) CreateDeepDirectory(folder);
    } catch (const std::exception&) {
    }
}

namespace {
std::function<double(const QString&)>& freeSpaceSeam() {
    static std::function<double(const QString&)> seam;
    return seam;
}

// One file, compared by where it lies on disk.
QString filePlace(const QString& file) {
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

Disk recordingDisk() {
    Disk disk;
    disk.freeSpace = [](const QString& folder) {
        if (freeSpaceSeam()) return freeSpaceSeam()(folder);
        return CAPIDisks().DiskFreeSpace(folder);
    };
    disk.inUse = FileRecordedByAnyCamera;
    disk.afterDelete = [] { forms::Sleep(100); };
    disk.now = forms::Now();
    return disk;
}

QString megabytes(double bytes) { return QString::number(static_cast<qint64>(std::floor(bytes / kMegabyte))); }

// The path is short of room and nothing more may be deleted there.
void ReportLowSpace(const CameraRecordData& rec, double free, double reserved) {
    const QString text = LangText("General", "str_Msg11");
    CallHook(CaptureHooks().setEventLine, text);
    if (free >= kWarningBelow) return;
    forms::MsgBox(rec.Address() + "\r\n" + text + "\r\n" + LangText("General", "str_FreeSpaceMB") +
                      " " + megabytes(free) + "\r\n" + LangText("General", "str_ReservedSpaceMB") + " " +
                      megabytes(reserved),
                  forms::vbExclamation, "Tarnel");
}

std::array<QString, 4> pathTexts(const CameraRecordData& rec) {
    return {rec.RecordingPath(1), rec.RecordingPath(2), rec.RecordingPath(3), rec.RecordingPath(4)};
}
}  // namespace

void SetRecordingFreeSpace(std::function<double(const QString&)> freeSpace) { freeSpaceSeam() = std::move(freeSpace); }

bool FileRecordedByAnyCamera(const QString& file) {
    if (!ViewWindowLoaded()) return false;
    const QString place = filePlace(file);
    for (int index = 0; index < 16; ++index) {
        const camera::CameraControl& c = cam(index);
        if (c.RecordActive() && filePlace(c.RecordFileName()) == place) return true;
    }
    return false;
}

bool OpenNextAviFile(int slot, int32_t& failureCode, int32_t startMode) {
    CameraRecordData& rec = CameraRecordAt(slot);
    // Motion recordings kept apart are never cleared and leave the path in use alone;
    // over-writing always begins on path 1.
    const bool motionFolder = startMode == 2 && KeepMotionFile != 0;
    const bool overWrite = UseOverWrite == 1 && !motionFolder;
    if (overWrite) rec.DriverIndex() = val::Lng(1);
    failureCode = 0;
    const QVariant startPath = rec.DriverIndex();
    bool clearing = false;
    try {
        const QString stamp = TimeStamp(forms::Now());
        const int ctrlIndex = rec.ControlIndex();
        cam(ctrlIndex);
        const QString folderName = CameraFolderName(val::CStr(rec.SysName()), rec.MacAddress());
        const double reserved = DiskReservedSpace * kMegabyte;
        const Disk disk = recordingDisk();
        // Any entry of that name, a link that leads nowhere too, takes the name.
        const auto taken = [](const QString& f) { return files::NameTaken(f) || FileRecordedByAnyCamera(f); };
        const std::array<QString, 4> paths = pathTexts(rec);
        for (const int path : PathOrder(val::CInt(startPath), val::CLng(rec.PathOptions()), paths)) {
            rec.DriverIndex() = val::Lng(path);
            const QString folder = RecordingFolder(paths[path - 1], folderName, motionFolder);
            const QString file = FreeFileName(folder, stamp, taken);
            CheckAVIFileName(file);
            if (!QFileInfo(folder).isDir()) continue;
            // Looked up again on every path: a low-space box before lets other events run.
            cam(ctrlIndex).SetRecordFileName(file);
            const double free = disk.freeSpace(folder);
            if (free < 0) continue;  // unknown: this path fails, it is not a full disk
            if (!overWrite) {
                if (free > reserved + kPlainMargin) return true;
                continue;
            }
            if (OverWriteMode != 0 && OverWriteMode != 1) continue;
            clearing = true;
            const ClearResult r = OverWriteMode == 0 ? ClearByAge(folder, reserved, OverWriteTime, disk)
                                                     : ClearByFreeSpace(folder, reserved, free, disk);
            switch (r.outcome) {
            case Clearing::Room: return true;
            case Clearing::Failed: RaiseError(errPermissionDenied, QStringLiteral("A recording cannot be deleted"));
            case Clearing::Short: ReportLowSpace(rec, r.freeSpace, reserved); break;
            case Clearing::Unknown: break;
            }
            clearing = false;
        }
    } catch (const std::exception&) {
        rec.DriverIndex() = startPath;
        failureCode = clearing ? 1 : 0;
        return false;
    }
    rec.DriverIndex() = startPath;
    failureCode = 0;
    return false;
}
