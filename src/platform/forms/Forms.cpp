#include "platform/forms/Forms.h"

#include "platform/forms/ClickGuard.h"
#include "platform/forms/WholeFile.h"
#include "platform/files/InstanceLock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QCursor>
#include <QThread>
#include <QWidget>
#include <QSysInfo>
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
    NoteWaitRan();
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
std::unique_ptr<files::InstanceLock> g_instanceLock;
bool g_prevInstance = false;
QString g_folderProblem;
LockTrouble g_lockTrouble;

// What the lock file holds: the holder's process id, program and computer, one a line, in the
// form earlier copies of the program read, so they see this copy run.
QByteArray lockContent() {
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}
}  // namespace

bool PrevInstance() {
    if (g_instanceLock) return g_prevInstance;
    g_instanceLock = std::make_unique<files::InstanceLock>();
    const QString folder = ProgramFolder();
    const QString lockFile = folder + QStringLiteral("/tarnel.lock");
    switch (g_instanceLock->Take(lockFile, lockContent())) {
    case files::InstanceLock::Outcome::HeldElsewhere: g_prevInstance = true; return true;
    case files::InstanceLock::Outcome::Taken:
        // Held whatever the file holds; a file that took no content says the folder may not
        // take a file either, which a probe write then tells for sure.
        if (!g_instanceLock->written()) g_folderProblem = FolderWriteProblem(folder);
        break;
    case files::InstanceLock::Outcome::NotAFile:
        g_lockTrouble = {lockFile, g_instanceLock->entry(), QString()};
        g_folderProblem = FolderWriteProblem(folder);
        break;
    case files::InstanceLock::Outcome::Failed:
        // Only a folder that takes no file is said to be unwritable; a lock the system refused
        // in a folder that can be written is told as what it is.
        g_folderProblem = FolderWriteProblem(folder);
        if (g_folderProblem.isEmpty())
            g_lockTrouble = {lockFile, files::FileKind::Regular,
                             files::SystemReason(g_instanceLock->error())};
        break;
    }
    return false;
}

QString ProgramFolderProblem() { return g_folderProblem; }
LockTrouble InstanceLockTrouble() { return g_lockTrouble; }

void ReleaseInstanceLock() {
    g_instanceLock.reset();
    g_prevInstance = false;
    g_folderProblem.clear();
    g_lockTrouble = {};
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
