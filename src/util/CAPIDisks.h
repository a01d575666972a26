#pragma once
// Questions about the computer's volumes. A "drive" is a mounted file system with a volume behind
// it: a block device, a RAM disk (tmpfs) or a network file system. The kernel's pseudo file
// systems (proc, sysfs, cgroup, ...) and everything mounted under /proc, /sys and /dev are left
// out. Drives are numbered from 0 in the order of their mount points, so "/" is drive 0; a
// drive's root is its mount point with a trailing "/". Every member asks the system afresh: the
// class holds no data, and any number of instances can exist.
#include <QString>
#include <cstdint>

class CAPIDisks {
public:
    // Drive type codes.
    enum : int32_t {
        kDriveUnknown = 0,
        kDriveNoRootDir = 1,
        kDriveRemovable = 2,
        kDriveFixed = 3,
        kDriveRemote = 4,
        kDriveCdrom = 5,
        kDriveRamDisk = 6,
    };
    // File-system flags of a volume.
    enum : int32_t {
        kCaseSensitiveSearch = 0x1,
        kCasePreservedNames = 0x2,
        kUnicodeOnDisk = 0x4,
        kPersistentAcls = 0x8,
        kFileCompression = 0x10,
        kVolumeIsCompressed = 0x8000,
        kReadOnlyVolume = 0x80000,
    };

    // Bytes free for the calling user on the volume that holds path, any existing folder or
    // file: the recording code passes the folder of the recording file it is about to open.
    // -1 means unknown (a missing path, a volume that cannot be asked), never a full disk.
    double DiskFreeSpace(const QString& path) const;
    // Total bytes of the drive's volume; -1 when there is no such drive or it cannot be asked.
    double DiskTotalSpace(int16_t intDrive) const;
    // Name of the volume's file system ("ext4", "tmpfs"); "" when unreadable.
    QString DriveFileSystemType(int16_t intDrive) const;
    // The volume's file-system flags (the constants above); 0 when unreadable.
    int32_t DriveFlags(int16_t intDrive) const;
    // The volume label; "" when the volume has none or is unreadable.
    QString DriveLabel(int16_t intDrive) const;
    // The file system id in upper-case hexadecimal without leading zeros; "" when the file system
    // has none or is unreadable.
    QString DriveSerialNumber(int16_t intDrive) const;
    // The drive type code; 0 when the volume is unreadable.
    int32_t DriveType(int16_t intDrive) const;
    // The drive's root ("/", "/home/"); "" when there is no such drive (a negative index included).
    QString LogicalDrives(int16_t intDrive) const;

    // The letter of a letter number: 0 gives "A", 25 "Z", 26 "[" (a character code, Latin-1). A
    // code outside 0..255 shows the standard error box and gives "".
    QString DriveLetterFromNumber(int16_t intDrive) const;
    // The name of a drive type code; "" for a code that is none.
    QString DriveTypeToString(int32_t lngDriveType) const;
    // How many drives there are.
    int16_t GetDriveCount() const;
    // Whether the drive's volume can be asked; false when there is no such drive.
    bool IsDriveReady(int16_t intDrive) const;
    // The texts of the named flags set in lngFlags, joined by ", "; other bits add nothing.
    QString VolumeFlagsToString(int32_t lngFlags) const;
    // Does nothing: relabelling a volume needs root and a tool per file system, and the program
    // never relabels a drive.
    void WriteVolumeLabel(int16_t intDrive, const QString& strLabel) const;
};
