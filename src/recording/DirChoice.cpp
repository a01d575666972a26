#include "recording/DirChoice.h"

#include <QDir>
#include <QStorageInfo>

namespace dirchoice {

QStringList Drives() {
    QStringList others;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || root == QStringLiteral("/") || others.contains(root)) continue;
        others << root;
    }
    others.sort();
    return QStringList{QStringLiteral("/")} + others;
}

namespace {
bool holds(const QString& root, const QString& dir) {
    if (root == QStringLiteral("/")) return dir.startsWith(u'/');
    return dir == root || dir.startsWith(root + u'/');
}
}  // namespace

QString DriveOf(const QString& dir, const QStringList& drives) {
    QString best = QStringLiteral("/");
    for (const QString& root : drives)
        if (holds(root, dir) && root.size() > best.size()) best = root;
    return best;
}

QStringList FolderChain(const QString& dir, const QString& drive) {
    if (!holds(drive, dir)) return {dir};
    QStringList chain{drive};
    QString path = drive;
    const QString rest = dir.mid(drive.size());
    for (const QString& part : rest.split(u'/', Qt::SkipEmptyParts)) {
        path = path.endsWith(u'/') ? path + part : path + u'/' + part;
        chain << path;
    }
    return chain;
}

QStringList Subfolders(const QString& dir) {
    QStringList folders;
    const QDir d(dir);
    for (const QString& name : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        folders << d.filePath(name);
    return folders;
}

QString ChildFolder(const QString& dir, const QString& name) {
    if (name.trimmed().isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.contains(u'/') || name.contains(QChar(0)))
        return QString();
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

}  // namespace dirchoice
