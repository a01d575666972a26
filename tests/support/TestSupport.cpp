#include "support/TestSupport.h"

#include "platform/forms/ClickGuard.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/NetGuard.h"
#include "support/OtherCopy.h"
#include "util/RuntimeError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

void PrepareTestRun() {
    PlayOtherCopyWhenAsked();  // a test's child process playing another copy of the program
    forms::SetSleepScale(0);
    forms::ScriptMsgBoxAnswers({});
    forms::SetLoopbackOnly(true);  // no test ever reaches beyond this machine
    forms::InstallClickGuard();
}

EndProgramCatcher::EndProgramCatcher() {
    forms::SetEndProgramHook([this](int code) {
        m_code = code;
        throw ProgramEnded{code};
    });
}
EndProgramCatcher::~EndProgramCatcher() { forms::SetEndProgramHook(nullptr); }

bool TestApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnded&) {
        event->ignore();
        return false;
    }
}

bool CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + "/" + QDir(from).relativeFilePath(src);
        if (it.fileInfo().isDir()) QDir().mkpath(dst);
        else if (!QFile::copy(src, dst)) return false;
    }
    return true;
}

int PermissionsOf(const QString& file) {
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QStringList OpenDeletedFiles(const QString& folder) {
    QStringList deleted;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
        if (n <= 0) continue;
        const QString name = QString::fromLocal8Bit(target, n);
        if (name.startsWith(folder + '/') && name.endsWith(QLatin1String(" (deleted)"))) deleted << name;
    }
    return deleted;
}

bool OpenToAll(const QString& file) {
    return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

int ErrorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

QByteArray RandomBytes(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i < 256 ? i : QRandomGenerator::global()->bounded(256));
    return bytes;
}

TestHome::TestHome(bool withResources) {
    m_previous = qgetenv("TARNEL_HOME");
    qputenv("TARNEL_HOME", m_dir.path().toUtf8());
    if (withResources) CopyTree(TARNEL_RESOURCES_DIR, m_dir.path());
}

TestHome::~TestHome() {
    forms::ReleaseInstanceLock();
    if (m_previous.isEmpty()) qunsetenv("TARNEL_HOME");
    else qputenv("TARNEL_HOME", m_previous);
}

QString TestHome::write(const QString& relative, const QByteArray& content) const {
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
    return p;
}

QByteArray TestHome::read(const QString& relative) const {
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {
QList<QPointer<QTimer>>& pendingModals() {
    static QList<QPointer<QTimer>> list;
    return list;
}
}  // namespace

void CancelPendingModals() {
    for (const QPointer<QTimer>& t : pendingModals())
        if (t) t->deleteLater(), t->stop();
    pendingModals().clear();
}

void OnModal(std::function<void(QWidget*)> act, int timeoutMs) {
    auto timer = new QTimer;
    pendingModals().append(timer);
    auto remaining = std::make_shared<int>(timeoutMs / 10);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act, remaining]() {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (--*remaining <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

}  // namespace testsupport
