#pragma once
// Opening a camera's next recording file: the choice among its four recording paths, the
// folder and file name, and room on the disk, made by deleting old recordings when the
// program settings allow it. The decisions are plain functions over a folder and a disk probe,
// so they run without a window; OpenNextAviFile puts them together for a camera slot.
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace recfiles {

// Byte counts of the space rules.
constexpr double kMegabyte = 1048576.0;
constexpr double kPlainMargin = 52426800.0;      // above the reserve: a path has room; clearing may end
constexpr double kClearingMargin = 104857600.0;  // above the reserve: clearing by free space is not needed
constexpr double kWarningBelow = 314572800.0;    // free space below this gets the low-space box

// The 14-digit time stamp of a file name: yyyymmddhhnnss.
QString TimeStamp(const QDateTime& t);

// The camera's folder name on a recording path: its name made into one path component that
// stays inside the path ("/", "\" and control characters become "_", a name of dots alone is
// turned into underscores, an over-long name is cut). A blank name would make the recording path
// itself the camera's folder, where clearing would delete other recordings: the camera's MAC
// address as the list shows it, with "-" for the blanks, stands in for it.
QString CameraFolderName(const QString& sysName, const QString& macAddress);

// <path>/<camera folder>, with "_MotionFiles" for a motion recording kept apart. A path given
// with or without a trailing "/" gives the same folder.
QString RecordingFolder(const QString& pathText, const QString& cameraFolder, bool motionFolder);

// <folder>/<stamp>.avi, or with "-1", "-2", ... before ".avi" when that name is taken (for a
// camera's next file: anything of that name exists, a link too, or a camera records into it):
// an earlier recording is never over-written.
QString FreeFileName(const QString& folder, const QString& stamp, const std::function<bool(const QString&)>& taken);

// The recording paths (1..4) to try in turn: at most four, starting with the path in use and
// wrapping from 4 to 1, each usable by its bit of pathOptions (1, 2, 4, 8) and not blank. A path
// in use outside 1..4 starts at path 1.
QList<int> PathOrder(int driverIndex, int32_t pathOptions, const std::array<QString, 4>& pathTexts);

// What clearing needs of the disk and the cameras; tests give their own.
struct Disk {
    std::function<double(const QString& folder)> freeSpace;  // bytes; -1 unknown
    std::function<bool(const QString& file)> inUse;          // a camera records into it
    std::function<void()> afterDelete;                       // the wait after each deletion
    QDateTime now;
};

enum class Clearing {
    Room,     // the path has room now
    Short,    // nothing more may be deleted and the path is still short of room
    Unknown,  // the free space cannot be measured
    Failed,   // a recording could not be deleted
};
struct ClearResult {
    Clearing outcome;
    double freeSpace;  // the last measurement
};

// The recordings of a folder, in name order: regular files named as the program names them
// (yyyymmddhhnnss.avi, or yyyymmddhhnnss-n.avi; ".avi" in any case). Links and other files are
// none: clearing never deletes them.
QStringList AviFiles(const QString& folder);

// Deletes the folder's oldest AVI recording that no camera records into (files dated later
// than now are never taken; of equal times the first in name order). False when there was none
// to delete; failed is set when the deletion itself failed.
bool DeleteOldestAvi(const QString& folder, const Disk& disk, bool& failed);

// Clearing by age: every recording older than maxAgeMinutes (counted in minute boundaries) goes,
// then the free space is measured again; the path has room when the reserve is free. Otherwise,
// when the folder holds more than three files, the oldest recording goes too.
ClearResult ClearByAge(const QString& folder, double reserved, int32_t maxAgeMinutes, const Disk& disk);

// Clearing by free space: while the path is short of the reserve plus the plain margin, the
// oldest recording goes (the folder keeps at least three), measuring after each deletion. A path
// with more than the clearing margin above the reserve is not touched.
ClearResult ClearByFreeSpace(const QString& folder, double reserved, double freeSpace, const Disk& disk);

}  // namespace recfiles

// s padded with "0" on the left to digits characters; a longer text is not cut.
QString Fmt(const QString& sValue, int iNumOfDigit);

// Creates every missing folder of a path whose root exists. A missing root is reported with
// "str_frmMain_Msg12"; a folder that cannot be made with the standard error box.
bool CreateDeepDirectory(const QString& sPath);

// Makes ready for a new file of that full name: creates its folder when it is missing. An
// existing file is left alone (names are chosen free of existing files). Fails quietly.
void CheckAVIFileName(const QString& sAVIFile);

// Chooses the recording path of a camera slot, names the next file, makes room on the disk and
// hands the name to the camera's control (RecordFileName). True when the file may be recorded.
// False with failureCode 0 when no path was usable or had room, 1 when deleting old recordings
// failed. startMode 2 is a motion start.
bool OpenNextAviFile(int slot, int32_t& failureCode, int32_t startMode);

// True when a camera control records into that file.
bool FileRecordedByAnyCamera(const QString& file);

// Test seam: the free-space measurement of OpenNextAviFile (null: the disk's own).
void SetRecordingFreeSpace(std::function<double(const QString& folder)> freeSpace);
