#pragma once
// What the camera benchmarks share: the sixteen-camera network they run on, the frames its
// cameras make, CPU clocks (of the process, a thread, each thread by name), peak memory, waiting
// in the event loop, ratio lines and ffprobe's count of a recording.
#include "platform/camera/sim/PictureMaker.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

constexpr int kCameras = 16;

// CPU time (user + system) of RUSAGE_SELF or RUSAGE_THREAD, in seconds.
inline double cpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

inline double peakMemoryMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The process's resident memory now, in MB.
inline double residentMB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const double pages = statm.readAll().split(' ').value(1).toDouble();
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU time (ns on the processor, from the scheduler) of each thread of the process by thread id,
// with the thread's name.
struct ThreadCpu {
    QString name;
    qint64 ns = 0;
};
inline QHash<QString, ThreadCpu> threadCpu() {
    QHash<QString, ThreadCpu> out;
    const QString tasks = QStringLiteral("/proc/self/task/");
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + tid + "/comm"), sched(tasks + tid + "/schedstat");
        if (!comm.open(QIODevice::ReadOnly) || !sched.open(QIODevice::ReadOnly)) continue;
        out[tid] = {QString::fromUtf8(comm.readAll()).trimmed(), sched.readAll().split(' ').value(0).toLongLong()};
    }
    return out;
}

// The CPU seconds of the threads named name, summed.
inline double namedThreadsCpuSeconds(const QString& name) {
    qint64 ns = 0;
    for (const ThreadCpu& t : threadCpu())
        if (t.name == name) ns += t.ns;
    return static_cast<double>(ns) / 1e9;
}

// count frames as a camera of networkFile() makes them at 30 fps, with the date stamp when
// dateMode is set and an object crossing from a third of the way on.
inline QList<QByteArray> makeFrames(int count, int dateMode = 1) {
    camsim::PictureMaker maker;
    camsim::PictureSettings s;
    s.name = QStringLiteral("Camera 1");
    s.dateMode = dateMode;
    QList<QByteArray> frames;
    const QDateTime start = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        if (i == count / 3) maker.StartCrossing(50, i * 33);
        frames.append(maker.MakeFrame(s, i * 33, start.addMSecs(i * 33)));
    }
    return frames;
}

// A ratio against a yardstick, on a line of its own that names the yardstick: "1.42x".
inline void printRatio(const char* what, const char* yardstick, double ours, double theirs) {
    if (ours <= 0 || theirs <= 0) std::printf("  ratio     %s / %s: not measured\n", what, yardstick);
    else std::printf("  ratio     %s / %s: %.2fx\n", what, yardstick, ours / theirs);
}

// The MAC address of camera i (1-based) of networkFile().
inline QString cameraMac(int i) { return QStringLiteral("0.13.136.16.3.%1").arg(i); }

// A camnet.ini with sixteen cameras at 127.0.1.1 to 127.0.1.16, 640x480, automatic frame rate.
inline QByteArray networkFile() {
    QByteArray ini = "[Network]\r\nHostAddress=127.0.1.254\r\nHostMask=255.255.255.0\r\n";
    for (int i = 1; i <= kCameras; ++i)
        ini += QStringLiteral("[Device%1]\r\nMACAddress=%2\r\nSysIPAddress=127.0.1.%1\r\n"
                              "SysName=Camera %1\r\nImageResolution=2\r\nImageFrameRate=0\r\n")
                   .arg(i)
                   .arg(cameraMac(i))
                   .toLatin1();
    return ini;
}

// Writes networkFile() as the camnet.ini of a program folder (read by the next network reload).
inline bool writeNetworkFile(const QString& folder) {
    QFile ini(folder + "/camnet.ini");
    return ini.open(QIODevice::WriteOnly) && ini.write(networkFile()) >= 0;
}

// Runs the event loop for ms milliseconds.
inline void waitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The frames of the first video stream of a file as ffprobe reads them: its packets, or with
// decode its frames decoded one by one. -1 when ffprobe cannot be run.
inline int probeFrames(const QString& file, bool decode = false, QString* errors = nullptr) {
    QProcess p;
    const QStringList count = decode ? QStringList{"-count_frames", "-show_entries", "stream=nb_read_frames"}
                                     : QStringList{"-count_packets", "-show_entries", "stream=nb_read_packets"};
    p.start(QStringLiteral("ffprobe"), QStringList{"-v", "error", "-select_streams", "v:0"} + count +
                                           QStringList{"-of", "csv=p=0", file});
    if (!p.waitForStarted() || !p.waitForFinished(-1)) return -1;
    if (errors) *errors = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return p.readAllStandardOutput().trimmed().toInt();
}

// What ffprobe finds in the first video stream of a recording: frames decoded one by one
// (-count_frames), the frame count of the file's header (empty filler chunks included) and the
// frame rate. decoded is -1 when ffprobe cannot be run.
struct FrameCount {
    int decoded = -1;
    int header = -1;
    QString rate;
    int fillers() const { return header - decoded; }
};

inline FrameCount countFrames(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            QStringList{"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                        "stream=nb_read_frames,nb_frames,r_frame_rate", "-of", "default=nw=1", file});
    FrameCount c;
    if (!p.waitForStarted() || !p.waitForFinished(-1)) return c;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> kv = line.trimmed().split('=');
        if (kv.size() != 2) continue;
        if (kv[0] == "nb_read_frames") c.decoded = kv[1].toInt();
        else if (kv[0] == "nb_frames") c.header = kv[1].toInt();
        else if (kv[0] == "r_frame_rate") c.rate = QString::fromLatin1(kv[1]);
    }
    return c;
}

}  // namespace bench
