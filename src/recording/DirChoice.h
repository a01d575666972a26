#pragma once
// What the directory chooser decides without a window: the drives it offers, the folders its
// tree shows and the one folder New Folder may make.
#include <QString>
#include <QStringList>

namespace dirchoice {

// "/" first, then the root of every other mounted volume that is ready, in name order.
QStringList Drives();

// The drive (one of drives) a directory lies on: the longest root that holds it; "/" when none.
QString DriveOf(const QString& dir, const QStringList& drives);

// The folders from the drive's root down to dir, dir last; just dir when it is not on the drive.
QStringList FolderChain(const QString& dir, const QString& drive);

// The folders directly inside dir that the tree lists (hidden ones left out), in name order,
// as full paths.
QStringList Subfolders(const QString& dir);

// The folder named name directly inside dir, with one "/" between them ("/Rec" under "/").
// Empty when the name cannot be one folder inside dir: blank, ".", "..", or holding "/" or a
// NUL character.
QString ChildFolder(const QString& dir, const QString& name);

}  // namespace dirchoice
