#include "FuzzSupport.h"

#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/NetGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzsupport {
namespace {

// Never deleted: the simulated network drops its devices with the application object, and the
// order of destruction at exit between files is not fixed.
QCoreApplication* g_app = nullptr;
std::unique_ptr<QTemporaryDir> g_home;

// tmpfs keeps the per-input file writes off the disk.
QString tempRoot() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

void copyResources(const QString& to) {
    const QString from = QStringLiteral(TARNEL_RESOURCES_DIR);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + '/' + QDir(from).relativeFilePath(src);
        if (it.fileInfo().isDir()) QDir().mkpath(dst);
        else QFile::copy(src, dst);
    }
}

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "fuzz set-up failed: %s\n", what);
    std::abort();
}

}  // namespace

void Start(bool withResources) {
    // Qt keeps a reference to argc: both live for the whole run.
    static int argc = 1;
    static char name[] = "tarnel-fuzz";
    static char* argv[] = {name, nullptr};
    g_app = new QCoreApplication(argc, argv);

    g_home = std::make_unique<QTemporaryDir>(tempRoot() + QStringLiteral("/tarnel-fuzz-XXXXXX"));
    if (!g_home->isValid()) die("no temporary program folder");
    qputenv("TARNEL_HOME", g_home->path().toUtf8());
    if (withResources) copyResources(g_home->path());

    forms::SetSleepScale(0);
    forms::SetNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    forms::SetLoopbackOnly(true);
    forms::ScriptMsgBoxAnswers({});  // Cancel where a box has one, else its first button
}

QString HomeFile(const QString& relative) { return g_home->path() + '/' + relative; }

void WriteHomeFile(const QString& relative, const QByteArray& bytes) {
    QFile f(HomeFile(relative));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) die("cannot write");
}

void EndInput() { forms::MsgBoxLog().clear(); }

}  // namespace fuzzsupport
