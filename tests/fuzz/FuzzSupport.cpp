#include "FuzzSupport.h"

#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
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
    if (withResources && !testsupport::CopyTree(TARNEL_RESOURCES_DIR, g_home->path())) die("cannot copy the resources");

    testsupport::PrepareTestRun();
    forms::SetNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
}

QString HomeFile(const QString& relative) { return g_home->path() + '/' + relative; }

void WriteHomeFile(const QString& relative, const QByteArray& bytes) {
    QFile f(HomeFile(relative));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) die("cannot write");
}

void EndInput() { forms::MsgBoxLog().clear(); }

}  // namespace fuzzsupport
