#pragma once
// The forms runtime's small services: fixed waits, the clock, the program folder and the
// hourglass pointer. Each is a test seam.
#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/files/InstanceLock.h"

namespace forms {

// Blocks the calling thread for ms milliseconds times the wait scale (a fixed sleep blocks
// everything, as the program expects). TARNEL_SLEEP_SCALE or SetSleepScale sets the scale.
//
// On the user-interface thread the wait shows the hourglass and keeps the program's windows
// painted: every visible window is redrawn from its widgets at the start and every 100 ms, so a
// window that closed just before the wait leaves no picture behind. Nothing else runs meanwhile:
// no event, timer, camera notification or queued call is handled. Input given during the wait
// stays queued by the window system, as for any busy desktop program, and is handled in its order
// once the event loop runs again: a button let go during the wait gets its click, a close box
// clicked during it closes the window then.
void Sleep(int ms);
void SetSleepScale(double scale);
double SleepScale();
// A duration in ms scaled like Sleep, for timed dialogs and simulated device delays.
int ScaledMs(int ms);

// The program's clock; tests may fix it or shift it.
QDateTime Now();
void SetNow(const QDateTime& fixed);
void ClearNow();

// The program folder: TARNEL_HOME when set, else the executable's folder; no trailing "/".
QString ProgramFolder();

// The hourglass pointer of long operations.
void SetHourglass(bool on);

// A fresh temporary file name inside the program folder (for fixed Windows scratch paths).
QString TempFileName(const QString& suffix = QString());

// True when another instance of the program runs on the same program folder: it holds the
// folder's instance lock, whatever its lock file holds, and also when that file was deleted or
// replaced. The first call takes the lock (a stale one, whose holder ended, is taken over) and
// keeps it for the rest of the run.
bool PrevInstance();
void ReleaseInstanceLock();
// Why the program folder cannot be written (full, read-only), in the system's words, when taking
// the lock showed it: the lock file could not be made or written, and a probe write failed too.
// Empty when the folder can be written, or when another copy holds the lock.
QString ProgramFolderProblem();
// Why the run holds no instance lock although the folder can be written: the lock file's name
// holds something else than a regular file (entry says what), or the system refused the lock
// (reason, in its words). Empty (no file) when the lock was taken.
struct LockTrouble {
    QString file;
    files::FileKind entry = files::FileKind::Regular;
    QString reason;
};
LockTrouble InstanceLockTrouble();

// True while a process with this id exists, whoever runs it; false for an id no process can have.
bool ProcessRuns(qint64 pid);

// Ends the program at once with an exit code. Tests install a hook instead (it may throw to
// leave the code that asked for the end).
[[noreturn]] void EndProgram(int code);
void SetEndProgramHook(std::function<void(int)> hook);

}  // namespace forms
