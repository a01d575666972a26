#include "util/CAPIDisks.h"

#include "util/RuntimeError.h"
#include "util/StdErrorBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mntent.h>
#include <optional>
#include <utility>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>

namespace {
struct Mount {
    QString point;   // mount point, no trailing "/" but for the root itself
    QString source;  // device, server share or a name ("tmpfs")
    QString type;    // file system type
};

// File systems that are interfaces of the kernel or the desktop rather than volumes.
const QSet<QString> kPseudoTypes = {
    "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts", "devtmpfs",
    "efivarfs", "fuse.gvfsd-fuse", "fuse.portal", "fusectl", "hugetlbfs", "mqueue", "nfsd", "nsfs",
    "proc", "pstore", "rootfs", "rpc_pipefs", "securityfs", "selinuxfs", "sysfs", "tracefs",
};
// Folders that hold the kernel's interfaces (and their tmpfs helpers such as /dev/shm).
const QStringList kKernelFolders = {"/proc", "/sys", "/dev"};

const QSet<QString> kRemoteTypes = {"9p", "afs", "ceph", "cifs", "fuse.sshfs", "glusterfs", "ncpfs", "nfs",
                                    "nfs4", "smb3", "smbfs"};
const QSet<QString> kRamTypes = {"ramfs", "tmpfs"};
const QSet<QString> kCdromTypes = {"iso9660", "udf"};

struct TypeFlags {
    const char* type;
    int32_t flags;
};
constexpr int32_t kNativeNames = CAPIDisks::kCaseSensitiveSearch | CAPIDisks::kCasePreservedNames;
// File systems whose flags differ from a native one's (names case-sensitive and kept as written).
constexpr std::array<TypeFlags, 14> kTypeFlags = {{
    {"msdos", 0},
    {"vfat", CAPIDisks::kCasePreservedNames | CAPIDisks::kUnicodeOnDisk},
    {"exfat", CAPIDisks::kCasePreservedNames | CAPIDisks::kUnicodeOnDisk},
    {"ntfs", CAPIDisks::kCasePreservedNames | CAPIDisks::kUnicodeOnDisk | CAPIDisks::kFileCompression},
    {"ntfs3", CAPIDisks::kCasePreservedNames | CAPIDisks::kUnicodeOnDisk | CAPIDisks::kFileCompression},
    {"hfsplus", CAPIDisks::kCasePreservedNames | CAPIDisks::kUnicodeOnDisk},
    {"cifs", CAPIDisks::kCasePreservedNames | CAPIDisks::kUnicodeOnDisk},
    {"smb3", CAPIDisks::kCasePreservedNames | CAPIDisks::kUnicodeOnDisk},
    {"udf", kNativeNames | CAPIDisks::kUnicodeOnDisk},
    {"btrfs", kNativeNames | CAPIDisks::kFileCompression},
    {"zfs", kNativeNames | CAPIDisks::kFileCompression},
    {"squashfs", kNativeNames | CAPIDisks::kVolumeIsCompressed},
    {"cramfs", kNativeNames | CAPIDisks::kVolumeIsCompressed},
    {"erofs", kNativeNames | CAPIDisks::kVolumeIsCompressed},
}};

QList<Mount> ReadMountTable() {
    QList<Mount> mounts;
    FILE* table = setmntent("/proc/self/mounts", "r");
    if (!table) return mounts;
    mntent entry{};
    std::array<char, 4096> buffer{};
    while (getmntent_r(table, &entry, buffer.data(), static_cast<int>(buffer.size())))
        mounts.append({QFile::decodeName(entry.mnt_dir), QFile::decodeName(entry.mnt_fsname), entry.mnt_type});
    endmntent(table);
    return mounts;
}

bool InKernelFolder(const QString& point) {
    return std::any_of(kKernelFolders.begin(), kKernelFolders.end(), [&](const QString& folder) {
        return point == folder || point.startsWith(folder + "/");
    });
}

bool IsDrive(const Mount& mount) {
    if (kPseudoTypes.contains(mount.type) || InKernelFolder(mount.point)) return false;
    // A single file bound into place (containers do it for /etc/hosts) is no volume root. A network
    // mount is not looked at: a server that does not answer would hang the listing.
    return kRemoteTypes.contains(mount.type) || QFileInfo(mount.point).isDir();
}

// The drives in the order of their mount points. Where several file systems are mounted on one
// point, the last one covers the others and alone is seen there.
QList<Mount> Drives() {
    QMap<QString, Mount> visible;
    for (const Mount& mount : ReadMountTable()) visible.insert(mount.point, mount);
    QList<Mount> drives;
    for (const Mount& mount : std::as_const(visible))
        if (IsDrive(mount)) drives.append(mount);
    return drives;
}

std::optional<Mount> DriveAt(int16_t index) {
    const QList<Mount> drives = Drives();
    if (index < 0 || index >= drives.size()) return std::nullopt;
    return drives.at(index);
}

// A drive whose volume answers: where it is mounted and what the volume says of itself.
struct Volume {
    Mount mount;
    struct statvfs info {};
};

QString RootOf(const Mount& mount) { return mount.point.endsWith('/') ? mount.point : mount.point + '/'; }

bool QueryVolume(const QString& path, struct statvfs& out) {
    return !path.isEmpty() && statvfs(QFile::encodeName(path).constData(), &out) == 0;
}

// None when there is no such drive or its volume cannot be asked.
std::optional<Volume> VolumeOf(int16_t index) {
    const std::optional<Mount> drive = DriveAt(index);
    if (!drive) return std::nullopt;
    Volume volume{*drive};
    if (!QueryVolume(drive->point, volume.info)) return std::nullopt;
    return volume;
}

// Names in /dev/disk/by-label write unsafe bytes as "\xNN".
QString DecodeUdevName(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\\' && i + 3 < bytes.size() && bytes.at(i + 1) == 'x') {
            bool ok = false;
            const int code = bytes.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out += static_cast<char>(code);
                i += 3;
                continue;
            }
        }
        out += bytes.at(i);
    }
    return QString::fromUtf8(out);
}

QString VolumeLabel(const Mount& mount) {
    if (!mount.source.startsWith("/dev/")) return {};
    const QString device = QFileInfo(mount.source).canonicalFilePath();
    if (device.isEmpty()) return {};
    const QDir labels("/dev/disk/by-label");
    for (const QString& name : labels.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(labels.filePath(name)).canonicalFilePath() == device) return DecodeUdevName(name);
    }
    return {};
}

QString SerialText(unsigned long fsid) { return fsid == 0 ? QString() : QString::number(fsid, 16).toUpper(); }

bool SupportsPosixAcls(const QString& point) {
    // Asking for an access list that is not there fails with "no data" where lists are kept.
    const QByteArray path = QFile::encodeName(point);
    return getxattr(path.constData(), "system.posix_acl_access", nullptr, 0) >= 0 || errno == ENODATA;
}

int32_t VolumeFlags(const Mount& mount, const struct statvfs& volume) {
    int32_t flags = kNativeNames;
    for (const TypeFlags& entry : kTypeFlags) {
        if (mount.type == QLatin1String(entry.type)) flags = entry.flags;
    }
    if (SupportsPosixAcls(mount.point)) flags |= CAPIDisks::kPersistentAcls;
    if (volume.f_flag & ST_RDONLY) flags |= CAPIDisks::kReadOnlyVolume;
    return flags;
}

bool IsRemovable(const Mount& mount) {
    struct stat node {};
    if (!mount.source.startsWith("/dev/") || stat(QFile::encodeName(mount.source).constData(), &node) != 0 ||
        !S_ISBLK(node.st_mode))
        return false;
    const QString device =
        QFileInfo(QString("/sys/dev/block/%1:%2").arg(major(node.st_rdev)).arg(minor(node.st_rdev)))
            .canonicalFilePath();
    if (device.isEmpty()) return false;
    // A partition has no flag of its own: its disk, the folder above it, has.
    for (const QString& folder : {device, device + "/.."}) {
        QFile flag(folder + "/removable");
        if (flag.open(QIODevice::ReadOnly)) return flag.readAll().trimmed() == "1";
    }
    return false;
}

int32_t TypeOf(const Mount& mount) {
    if (kRamTypes.contains(mount.type)) return CAPIDisks::kDriveRamDisk;
    if (kCdromTypes.contains(mount.type)) return CAPIDisks::kDriveCdrom;
    if (kRemoteTypes.contains(mount.type)) return CAPIDisks::kDriveRemote;
    return IsRemovable(mount) ? CAPIDisks::kDriveRemovable : CAPIDisks::kDriveFixed;
}
}  // namespace

double CAPIDisks::DiskFreeSpace(const QString& path) const {
    struct statvfs volume {};
    if (!QueryVolume(path, volume)) return -1;
    return static_cast<double>(volume.f_bavail) * static_cast<double>(volume.f_frsize);
}

double CAPIDisks::DiskTotalSpace(int16_t intDrive) const {
    const std::optional<Volume> volume = VolumeOf(intDrive);
    if (!volume) return -1;
    return static_cast<double>(volume->info.f_blocks) * static_cast<double>(volume->info.f_frsize);
}

QString CAPIDisks::DriveFileSystemType(int16_t intDrive) const {
    const std::optional<Volume> volume = VolumeOf(intDrive);
    return volume ? volume->mount.type : QString();
}

int32_t CAPIDisks::DriveFlags(int16_t intDrive) const {
    const std::optional<Volume> volume = VolumeOf(intDrive);
    return volume ? VolumeFlags(volume->mount, volume->info) : 0;
}

QString CAPIDisks::DriveLabel(int16_t intDrive) const {
    const std::optional<Volume> volume = VolumeOf(intDrive);
    return volume ? VolumeLabel(volume->mount) : QString();
}

QString CAPIDisks::DriveSerialNumber(int16_t intDrive) const {
    const std::optional<Volume> volume = VolumeOf(intDrive);
    return volume ? SerialText(volume->info.f_fsid) : QString();
}

int32_t CAPIDisks::DriveType(int16_t intDrive) const {
    const std::optional<Volume> volume = VolumeOf(intDrive);
    return volume ? TypeOf(volume->mount) : kDriveUnknown;
}

QString CAPIDisks::LogicalDrives(int16_t intDrive) const {
    const std::optional<Mount> drive = DriveAt(intDrive);
    return drive ? RootOf(*drive) : QString();
}

QString CAPIDisks::DriveLetterFromNumber(int16_t intDrive) const {
    try {
        const int code = 65 + intDrive;
        if (code > 32767) RaiseError(errOverflow);  // the sum is a 16-bit number
        if (code < 0 || code > 255) RaiseError(errInvalidCall);
        return QString(QChar(static_cast<char16_t>(code)));
    } catch (const std::exception& e) {
        ReportStdError(e, "DriveLetterFromNumber");
        return {};
    }
}

QString CAPIDisks::DriveTypeToString(int32_t lngDriveType) const {
    static const QStringList names = {"Unknown", "No root", "Removable", "Fixed", "Remote", "CDROM", "RAM Disk"};
    return names.value(lngDriveType);
}

int16_t CAPIDisks::GetDriveCount() const {
    return static_cast<int16_t>(std::min<qsizetype>(Drives().size(), 32767));
}

bool CAPIDisks::IsDriveReady(int16_t intDrive) const {
    // Decided by the query's own result: an error code left by an earlier call says nothing here.
    return VolumeOf(intDrive).has_value();
}

QString CAPIDisks::VolumeFlagsToString(int32_t lngFlags) const {
    static const std::array<std::pair<int32_t, const char*>, 6> texts = {{
        {kCaseSensitiveSearch, "Supports case-sensitive searching"},
        {kCasePreservedNames, "Permits case-sensitive names"},
        {kUnicodeOnDisk, "Uses Unicode file names"},
        {kPersistentAcls, "Uses persistent ACLs"},
        {kFileCompression, "Supports file-level compression"},
        {kVolumeIsCompressed, "Volume is compressed"},
    }};
    QStringList set;
    for (const auto& [flag, text] : texts) {
        if (lngFlags & flag) set << QString::fromLatin1(text);
    }
    return set.join(", ");
}

void CAPIDisks::WriteVolumeLabel(int16_t /*intDrive*/, const QString& /*strLabel*/) const {
    // Nothing on Linux: a label belongs to the file system, changing it needs root and a tool per
    // file system type, and the program never relabels a drive.
}
