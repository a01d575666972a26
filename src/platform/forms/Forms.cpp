#include "platform/forms/Forms.h"

#include "platform/forms/WholeFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QCursor>
#include <QThread>
#include <QWidget>
#include <QLockFile>
#include <QUuid>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <signal.h>

namespace forms {
namespace {
std::optional<double> g_scale;
std::optional<QDateTime> g_now;

double envScale() {
    bool ok = false;
    const double v = qEnvironmentVariable("TARNEL_SLEEP_SCALE").toDouble(&ok);
    return ok && v >= 0 ? v : 1.0;
}
}  // namespace

double SleepScale() {
    if (!g_scale) g_scale = envScale();
    return *g_scale;
}
void SetSleepScale(double scale) { g_scale = scale < 0 ? 0 : scale; }
int ScaledMs(int ms) { return ms <= 0 ? 0 : static_cast<int>(ms * SleepScale()); }

namespace {
bool g_hourglass = false;  // the hourglass pointer is on

constexpr int kRepaintMs = 100;  // how often a wait redraws the windows

// Redraws every visible window from its widgets and hands the pictures to the window system,
// without handling any event.
void RepaintWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized()) w->repaint();
}
}  // namespace

void Sleep(int ms) {
    const int scaled = ScaledMs(ms);
    if (scaled <= 0) return;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QThread::msleep(static_cast<unsigned long>(scaled));
        return;
    }
    const bool hourglassBefore = g_hourglass;
    SetHourglass(true);
    const QDeadlineTimer deadline(scaled);
    for (;;) {
        RepaintWindows();
        const qint64 left = deadline.remainingTime();
        if (left <= 0) break;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, kRepaintMs)));
        if (deadline.hasExpired()) break;
    }
    SetHourglass(hourglassBefore);
}

QDateTime Now() { return g_now ? *g_now : QDateTime::currentDateTime(); }
void SetNow(const QDateTime& fixed) { g_now = fixed; }
void ClearNow() { g_now.reset(); }

QString ProgramFolder() {
    QString home = qEnvironmentVariable("TARNEL_HOME");
    if (home.isEmpty()) home = QCoreApplication::applicationDirPath();
    home = QDir::fromNativeSeparators(QDir(home).absolutePath());
    while (home.size() > 1 && home.endsWith('/')) home.chop(1);
    return home;
}

void SetHourglass(bool on) {
    // The pointer is one setting, not a stack: setting it twice needs one reset.
    bool& hourglass = g_hourglass;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || on == hourglass) return;
    hourglass = on;
    if (on) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else QGuiApplication::restoreOverrideCursor();
}

namespace {
std::function<void(int)> g_endHook;
std::unique_ptr<QLockFile> g_instanceLock;
bool g_prevInstance = false;
QString g_folderProblem;

// Why the lock file could not be made, in the system's words when a probe write can tell.
QString lockProblem(QLockFile::LockError error) {
    QString problem = FolderWriteProblem(ProgramFolder());
    if (problem.isEmpty())
        problem = error == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                      : QStringLiteral("the lock file cannot be written");
    return problem;
}

bool hasLockInfo(const QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    return lock.getLockInfo(&pid, &host, &app);
}

// A lock file that names no process (left empty when the disk was full) is held by no one: it is
// removed and the lock taken anew. The removal fails while another copy holds the file locked.
bool takeEmptyLock(QLockFile& lock) {
    return lock.error() == QLockFile::LockFailedError && !hasLockInfo(lock) && lock.removeStaleLockFile() &&
           lock.tryLock(0);
}
}  // namespace

bool PrevInstance() {
    if (!g_instanceLock) {
        g_instanceLock = std::make_unique<QLockFile>(ProgramFolder() + "/tarnel.lock");
        g_instanceLock->setStaleLockTime(0);  // a crashed run's lock is found stale by its process id
        // Only a lock held by another run means another copy; a folder that cannot be written
        // must not keep the program from starting.
        const bool locked = g_instanceLock->tryLock(0) || takeEmptyLock(*g_instanceLock);
        const bool held = !locked && g_instanceLock->error() == QLockFile::LockFailedError;
        if (!locked) g_folderProblem = lockProblem(g_instanceLock->error());
        // An empty lock file that cannot be replaced, in a folder that cannot be written, was not
        // made by a copy that runs: that copy wrote its process id into it.
        g_prevInstance = held && (g_folderProblem.isEmpty() || hasLockInfo(*g_instanceLock));
        if (g_prevInstance) g_folderProblem.clear();
    }
    return g_prevInstance;
}

QString ProgramFolderProblem() { return g_folderProblem; }

void ReleaseInstanceLock() {
    g_instanceLock.reset();
    g_prevInstance = false;
    g_folderProblem.clear();
}

void SetEndProgramHook(std::function<void(int)> hook) { g_endHook = std::move(hook); }

void EndProgram(int code) {
    if (g_endHook) g_endHook(code);
    std::exit(code);
}

bool ProcessRuns(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 only asks: a process of another user exists too, it only may not be signalled.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

QString TempFileName(const QString& suffix) {
    return ProgramFolder() + "/tmp" + QUuid::createUuid().toString(QUuid::Id128).left(12) + suffix;
}

}  // namespace forms
