#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QCursor>
#include <QThread>
#include <QUuid>
#include <optional>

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

void Sleep(int ms) {
    const int scaled = ScaledMs(ms);
    if (scaled > 0) QThread::msleep(static_cast<unsigned long>(scaled));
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
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (on) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

QString TempFileName(const QString& suffix) {
    return ProgramFolder() + "/tmp" + QUuid::createUuid().toString(QUuid::Id128).left(12) + suffix;
}

}  // namespace forms
