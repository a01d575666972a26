// Sixteen simulated cameras at 640x480 and their frame rate, all shown in a 4x4 grid and all
// recording, for a fixed number of frames. Reports frames recorded per camera against frames
// made (and frames the rate called for), the recording path's CPU per frame next to ffmpeg's
// AVI-to-AVI stream copy of the same frames at the same rate in the same run (best of 5 each;
// the path timed by its threads' CPU clocks), with the ratios on lines naming "ffmpeg", and the
// process's CPU time and peak memory.
// Not a test: it only reports.
//
//   bench_recording [frames per camera, default 300]
//   bench_recording --opendml <file>   writes a recording past 1 GB and checks it with ffprobe
//   bench_recording --show <seconds>   only shows the 4x4 grid, with assorted rotations,
//                                      mirrors and date stamps (to look at or take a screenshot)
//
// Run it on two cores with: taskset -c 0,1 bench_recording
#include "BenchSupport.h"
#include "platform/camera/AviWriter.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/RecordingQueue.h"
#include "platform/camera/sim/PictureMaker.h"
#include "platform/camera/sim/SimulatedNetwork.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>

namespace {

using bench::cpuSeconds;
using bench::kCameras;
using bench::makeFrames;
using bench::probeFrames;
using bench::threadCpuSeconds;
using bench::waitMs;

// The recording file of camera i (0-based) in dir.
QString recordFile(const QString& dir, int i) {
    return QStringLiteral("%1/cam%2.avi").arg(dir).arg(i + 1, 2, 10, QChar('0'));
}

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
    double wholeCpuMs = 0;  // ffmpeg: the whole process, start-up and probing included
};

Cost best(const Cost& a, const Cost& b) {
    return {qMin(a.wallMs, b.wallMs), qMin(a.cpuMs, b.cpuMs), qMin(a.wholeCpuMs, b.wholeCpuMs)};
}

// Recording files are created new, never over an old one: a run that cannot open its file ends
// the benchmark (main says why), so no figure comes from a run that wrote nothing.
[[noreturn]] void cannotOpen(const QString& file, const QString& why) {
    throw std::runtime_error(qPrintable(QStringLiteral("%1 cannot be opened: %2").arg(file, why)));
}

// The writer alone over the frames, in this thread: mux and write each one.
Cost writerCost(const QList<QByteArray>& frames, const QString& file, int fps) {
    camera::AviWriter writer;
    QString why;
    if (!writer.Open(file, 640, 480, fps, &why)) cannotOpen(file, why);
    QElapsedTimer wall;
    const double cpu0 = threadCpuSeconds();
    wall.start();
    for (int i = 0; i < frames.size(); ++i) writer.Write(frames[i], i);
    writer.Close();
    const double cpu = (threadCpuSeconds() - cpu0) * 1000;
    return {wall.nsecsElapsed() / 1e6, cpu, cpu};
}

// The pause between frames of pathCost.
void pause() {
    const timespec pause{0, 300000};
    nanosleep(&pause, nullptr);
}

// The recording path as a camera stream runs it, by thread: the camera's side (handing each
// frame to the queue) and the writer thread (waking, muxing and writing).
struct PathCost {
    double wallMs = 0;
    double handOverMs = 0;  // CPU of the calling thread in RecordingQueue::Add
    double writerMs = 0;    // CPU of the writer thread, the file's closing included
    double cpuMs() const { return handOverMs + writerMs; }
};

PathCost best(const PathCost& a, const PathCost& b) { return a.cpuMs() <= b.cpuMs() ? a : b; }

// Each frame handed to the recording queue, whose writer thread wakes, muxes and writes it, and
// the file closed at the end. The frames come one at a time with a pause between them, as a
// camera's do, so that the writer thread sleeps and wakes as it does in the program. Each side
// is timed by its own thread's CPU clock: the pauses cost neither anything.
PathCost pathCost(const QList<QByteArray>& frames, const QString& file, int fps) {
    const QString writerName = QStringLiteral("bench writer");
    camera::RecordingQueue queue({}, writerName);
    auto writer = std::make_unique<camera::AviWriter>();
    QString why;
    if (!writer->Open(file, 640, 480, fps, &why)) cannotOpen(file, why);
    queue.Start(std::move(writer));
    const quint64 serial = queue.Recording().serial;
    PathCost cost;
    QElapsedTimer wall;
    const double writer0 = bench::namedThreadsCpuSeconds(writerName);
    wall.start();
    for (int i = 0; i < frames.size(); ++i) {
        const double cpu0 = threadCpuSeconds();
        queue.Add(serial, frames[i], i);
        cost.handOverMs += (threadCpuSeconds() - cpu0) * 1000;
        pause();
    }
    queue.Take()->Close();
    cost.writerMs = (bench::namedThreadsCpuSeconds(writerName) - writer0) * 1000;
    cost.wallMs = wall.nsecsElapsed() / 1e6;
    return cost;
}

// ffmpeg -i in.avi -c copy out.avi: the same frames at the same rate, AVI to AVI. Its own
// -benchmark figures cover its work on the stream (not its start-up and probing); the whole
// process's CPU is read from the reaped child.
Cost ffmpegCost(const QString& in, const QString& out) {
    QProcess p;
    const double children0 = cpuSeconds(RUSAGE_CHILDREN);
    p.start(QStringLiteral("ffmpeg"),
            {"-hide_banner", "-nostats", "-loglevel", "info", "-benchmark", "-y", "-i", in, "-c", "copy", out});
    if (!p.waitForStarted() || !p.waitForFinished(-1)) return {-1, -1, -1};
    const double whole = (cpuSeconds(RUSAGE_CHILDREN) - children0) * 1000;
    const QString text = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    const QRegularExpression bench(QStringLiteral("utime=([0-9.]+)s stime=([0-9.]+)s rtime=([0-9.]+)s"));
    const auto m = bench.match(text);
    if (!m.hasMatch()) return {-1, -1, -1};
    return {m.captured(3).toDouble() * 1000, (m.captured(1).toDouble() + m.captured(2).toDouble()) * 1000, whole};
}

void compareWithFfmpeg(const QString& dir) {
    const QList<QByteArray> distinct = makeFrames(600);
    QList<QByteArray> frames;
    for (int i = 0; i < 10; ++i) frames += distinct;
    const int n = static_cast<int>(frames.size());
    constexpr int fps = 30;
    qint64 bytes = 0;
    for (const QByteArray& f : frames) bytes += f.size();
    std::printf("\nRecording path against ffmpeg -i in.avi -c copy out.avi, %d frames of 640x480 at %d fps "
                "(%.1f KB each), best of 5 runs:\n",
                n, fps, bytes / 1024.0 / n);
    // Each run writes files of its own: ffmpeg's input, ours and ffmpeg's copy.
    const auto runFile = [&dir](const char* name, int run) { return QStringLiteral("%1/%2-%3.avi").arg(dir, name).arg(run); };
    QString path, copy;
    const Cost none{1e12, 1e12, 1e12};
    Cost writer = none, ffmpeg = none;
    PathCost ours{1e12, 1e12, 1e12};
    bool ffmpegRan = false;
    for (int run = 0; run < 5; ++run) {
        const QString in = runFile("in", run);
        path = runFile("ours", run);
        copy = runFile("ffmpeg", run);
        writer = best(writer, writerCost(frames, in, fps));  // in: ffmpeg's input
        ours = best(ours, pathCost(frames, path, fps));
        const Cost f = ffmpegCost(in, copy);
        if (f.cpuMs < 0) continue;
        ffmpegRan = true;
        ffmpeg = best(ffmpeg, f);
    }
    const auto us = [n](double ms) { return ms * 1000 / n; };
    std::printf("  ours, the writer (mux and write, as ffmpeg's muxer): %7.2f us CPU per frame (%.2f us wall)\n",
                us(writer.cpuMs), us(writer.wallMs));
    std::printf(
        "  ours, the path paced as a camera's frames:          %7.2f us CPU per frame: hand-over %.2f "
        "(camera's thread) + writer thread %.2f, each by its thread's CPU clock\n",
        us(ours.cpuMs()), us(ours.handOverMs), us(ours.writerMs));
    if (!ffmpegRan) {
        std::printf("  ffmpeg could not be run\n");
        return;
    }
    std::printf(
        "  ffmpeg stream copy (its -benchmark)               : %7.2f us CPU per frame (%.2f us wall); whole "
        "process with start-up %.2f us\n",
        us(ffmpeg.cpuMs), us(ffmpeg.wallMs), us(ffmpeg.wholeCpuMs));
    bench::printRatio("the writer, CPU per frame", "ffmpeg -c copy", writer.cpuMs, ffmpeg.cpuMs);
    bench::printRatio("the paced path (hand-over and writer thread), CPU per frame", "ffmpeg -c copy", ours.cpuMs(),
                      ffmpeg.cpuMs);
    const bench::FrameCount a = bench::countFrames(path), b = bench::countFrames(copy);
    std::printf("  ffprobe -count_frames: ours %d, ffmpeg %d; frame rate ours %s, ffmpeg %s; filler chunks ours %d, "
                "ffmpeg %d\n",
                a.decoded, b.decoded, qPrintable(a.rate), qPrintable(b.rate), a.fillers(), b.fillers());
    std::printf("  file size: ours %lld bytes, ffmpeg %lld bytes\n", static_cast<long long>(QFileInfo(path).size()),
                static_cast<long long>(QFileInfo(copy).size()));
}

// The sixteen cameras of networkFile() in a 4x4 grid of controls of the given pane size.
QList<camera::CameraControl*> showGrid(QWidget& window, const QString& dir, QSize pane) {
    bench::writeNetworkFile(dir);
    camsim::SimulatedNetwork::Reload();
    window.setWindowTitle(QStringLiteral("Tarnel recording benchmark"));
    auto* grid = new QGridLayout(&window);
    grid->setSpacing(2);
    grid->setContentsMargins(2, 2, 2, 2);
    QList<camera::CameraControl*> cams;
    for (int i = 0; i < kCameras; ++i) {
        auto* c = new camera::CameraControl(&window);
        c->setMinimumSize(pane);
        grid->addWidget(c, i / 4, i % 4);
        cams.append(c);
    }
    window.resize(4 * pane.width() + 10, 4 * pane.height() + 10);
    window.show();
    return cams;
}

int showOnly(int seconds, const QString& dir) {
    QWidget window;
    const QList<camera::CameraControl*> cams = showGrid(window, dir, {316, 237});
    for (int i = 0; i < kCameras; ++i) {
        camera::CameraControl* c = cams[i];
        c->SetRemoteHost(QStringLiteral("127.0.1.%1").arg(i + 1));
        c->SetRotateAngle(i % 4 == 1 ? 180 : i % 4 == 3 ? 90 : 0);
        c->SetMirror(i / 4 == 1 ? 1 : 0);
        c->SetDisplayDateMode(i / 4 == 2 ? 1 : i / 4 == 3 ? 2 : 0);
        c->Connect();
        if (i % 5 == 0) camsim::SimulatedNetwork::Instance().DeviceAt(c->RemoteHost())->StartMotionEvent(50);
    }
    waitMs(seconds * 1000);
    for (camera::CameraControl* c : cams) c->Disconnect();
    return 0;
}

int runCameras(int framesPerCamera, const QString& dir) {
    QWidget window;
    const QList<camera::CameraControl*> cams = showGrid(window, dir, {160, 120});

    const double cpu0 = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < kCameras; ++i) {
        camera::CameraControl* c = cams[i];
        c->SetRemoteHost(QStringLiteral("127.0.1.%1").arg(i + 1));
        c->Connect();
        c->SetRecordFileName(recordFile(dir, i));
        c->StartRecording();
    }
    const auto allDone = [&] {
        for (camera::CameraControl* c : cams)
            if (c->Stats().framesDue < framesPerCamera) return false;
        return true;
    };
    {
        // Wait in the event loop (frames reach the panes as events), checking now and then.
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (allDone()) loop.quit();
        });
        check.start(20);
        loop.exec();
    }
    QList<camera::StreamStats> stats;
    for (camera::CameraControl* c : cams) {
        c->StopRecording();
        stats.append(c->Stats());
    }
    const double seconds = wall.elapsed() / 1000.0;
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpu0;
    for (camera::CameraControl* c : cams) c->Disconnect();

    std::printf("16 cameras, 640x480 at 30 fps, all shown (160x120 panes) and recording, %d frames each:\n",
                framesPerCamera);
    std::printf("  camera  due  made  recorded  in file  lost  record us/frame\n");
    qint64 due = 0, made = 0, recorded = 0, inFiles = 0, recordNs = 0, overrun = 0;
    for (int i = 0; i < kCameras; ++i) {
        const camera::StreamStats& s = stats[i];
        const int inFile = probeFrames(recordFile(dir, i));
        std::printf("  %6d %4lld %5lld %9lld %8d %5lld %10.1f\n", i + 1, static_cast<long long>(s.framesDue),
                    static_cast<long long>(s.framesMade), static_cast<long long>(s.framesRecorded), inFile,
                    static_cast<long long>(s.framesDue - s.framesMade),
                    s.framesRecorded ? s.recordNs / 1000.0 / s.framesRecorded : 0.0);
        due += s.framesDue;
        made += s.framesMade;
        recorded += s.framesRecorded;
        inFiles += inFile;
        recordNs += s.recordNs;
        overrun += s.framesOverrun;
    }
    std::printf("  total  %lld due, %lld made, %lld recorded, %lld read back by ffprobe; lost %lld (%.2f%%); "
                "left out for the disk %lld\n",
                static_cast<long long>(due), static_cast<long long>(made), static_cast<long long>(recorded),
                static_cast<long long>(inFiles), static_cast<long long>(due - made),
                100.0 * static_cast<double>(due - made) / static_cast<double>(due), static_cast<long long>(overrun));
    std::printf("  recording path in the run: %.1f us per frame (wall, under load, queue and write)\n",
                recordNs / 1000.0 / qMax<qint64>(1, recorded));
    std::printf("  wall %.2f s, process CPU %.2f s (%.0f%% of one core)\n", seconds, cpu, 100 * cpu / seconds);
    return 0;
}

int checkOpenDml(const QString& file) {
    const QList<QByteArray> frames = makeFrames(30);
    camera::AviWriter writer;
    QString why;
    if (!writer.Open(file, 640, 480, 30, &why)) {
        std::printf("cannot open %s: %s\n", qPrintable(file), qPrintable(why));
        return 1;
    }
    qint64 n = 0;
    while (writer.PayloadBytes() < 1100LL * 1024 * 1024) {
        if (!writer.Write(frames[static_cast<int>(n % frames.size())], n)) break;
        ++n;
    }
    writer.Close();
    QString errors;
    const int read = probeFrames(file, false, &errors);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    int avix = 0;
    for (qint64 at = 0; at < f.size(); at += 64LL << 20) {
        f.seek(at);
        avix += static_cast<int>(f.read(64LL << 20).count("AVIX"));
    }
    std::printf("%s: %lld bytes, %lld frames written, %d read by ffprobe, %d RIFF AVIX parts, ffprobe errors: %s\n\n",
                qPrintable(file), static_cast<long long>(f.size()), static_cast<long long>(n), read, avix,
                errors.isEmpty() ? "none" : qPrintable(errors));
    return read == n && avix > 0 && errors.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2 && args[1] == QLatin1String("--opendml")) return checkOpenDml(args[2]);
    QTemporaryDir dir;
    qputenv("TARNEL_HOME", dir.path().toUtf8());
    if (args.size() > 2 && args[1] == QLatin1String("--show")) return showOnly(args[2].toInt(), dir.path());
    const int frames = args.size() > 1 ? qMax(30, args[1].toInt()) : 300;
    try {
        const int rc = runCameras(frames, dir.path());
        compareWithFfmpeg(dir.path());
        std::printf("\npeak memory (max RSS): %.1f MB\n", bench::peakMemoryMB());
        return rc;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "bench_recording: %s\n", e.what());
        return 1;
    }
}
