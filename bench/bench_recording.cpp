// Sixteen simulated cameras at 640x480 and their frame rate, all shown in a 4x4 grid and all
// recording, for a fixed number of frames. Reports frames recorded per camera against frames
// made (and frames the rate called for), the recording path's cost per frame next to ffmpeg's
// stream copy of the same frames in the same run, and the process's CPU time and peak memory.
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
#include <sys/resource.h>

namespace {

using bench::cpuSeconds;
using bench::kCameras;
using bench::probeFrames;
using bench::threadCpuSeconds;
using bench::waitMs;

// The recording file of camera i (0-based) in dir.
QString recordFile(const QString& dir, int i) {
    return QStringLiteral("%1/cam%2.avi").arg(dir).arg(i + 1, 2, 10, QChar('0'));
}

QList<QByteArray> makeFrames(int count) {
    camsim::PictureMaker maker;
    camsim::PictureSettings s;
    s.name = QStringLiteral("Camera 1");
    s.dateMode = 1;
    QList<QByteArray> frames;
    const QDateTime start = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        if (i == count / 3) maker.StartCrossing(50, i * 33);
        frames.append(maker.MakeFrame(s, i * 33, start.addMSecs(i * 33)));
    }
    return frames;
}

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

// Our recording path over the frames: mux and write each one, as the camera stream does.
Cost ourCost(const QList<QByteArray>& frames, const QString& file) {
    camera::AviWriter writer;
    writer.Open(file, 640, 480, 30);
    QElapsedTimer wall;
    const double cpu0 = threadCpuSeconds();
    wall.start();
    for (int i = 0; i < frames.size(); ++i) writer.Write(frames[i], i);
    writer.Close();
    return {wall.nsecsElapsed() / 1e6, (threadCpuSeconds() - cpu0) * 1000};
}

// ffmpeg -f mjpeg -i - -c copy out.avi over the same frames. ffmpeg's own -benchmark figures
// cover its work on the stream (not its start-up); its wall figure includes waiting for input.
Cost ffmpegCost(const QList<QByteArray>& frames, const QString& file) {
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-nostats", "-loglevel", "info", "-benchmark", "-y", "-f", "mjpeg",
                                       "-framerate", "30", "-i", "-", "-c", "copy", file});
    if (!p.waitForStarted()) return {-1, -1};
    for (const QByteArray& f : frames) {
        p.write(f);
        p.waitForBytesWritten(-1);
    }
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    const QRegularExpression bench(QStringLiteral("utime=([0-9.]+)s stime=([0-9.]+)s rtime=([0-9.]+)s"));
    const auto m = bench.match(out);
    if (!m.hasMatch()) return {-1, -1};
    return {m.captured(3).toDouble() * 1000, (m.captured(1).toDouble() + m.captured(2).toDouble()) * 1000};
}

void compareWithFfmpeg(const QString& dir) {
    const QList<QByteArray> distinct = makeFrames(600);
    QList<QByteArray> frames;
    for (int i = 0; i < 10; ++i) frames += distinct;
    const int n = static_cast<int>(frames.size());
    qint64 bytes = 0;
    for (const QByteArray& f : frames) bytes += f.size();
    std::printf("\nRecording path on %d frames of 640x480 (%.1f KB each), best of 5 runs:\n", n, bytes / 1024.0 / n);
    Cost ours{1e12, 1e12}, ffmpeg{1e12, 1e12};
    for (int run = 0; run < 5; ++run) {
        const Cost o = ourCost(frames, dir + "/ours.avi");
        const Cost f = ffmpegCost(frames, dir + "/ffmpeg.avi");
        ours = {qMin(ours.wallMs, o.wallMs), qMin(ours.cpuMs, o.cpuMs)};
        if (f.wallMs >= 0) ffmpeg = {qMin(ffmpeg.wallMs, f.wallMs), qMin(ffmpeg.cpuMs, f.cpuMs)};
    }
    const double oursWall = ours.wallMs * 1000 / n, oursCpu = ours.cpuMs * 1000 / n;
    std::printf("  ours   : %7.2f us wall, %7.2f us CPU per frame\n", oursWall, oursCpu);
    if (ffmpeg.wallMs >= 1e12) {
        std::printf("  ffmpeg could not be run\n");
        return;
    }
    const double ffWall = ffmpeg.wallMs * 1000 / n, ffCpu = ffmpeg.cpuMs * 1000 / n;
    std::printf("  ffmpeg : %7.2f us wall (waiting for input included), %7.2f us CPU per frame\n", ffWall, ffCpu);
    std::printf("  ratio ours/ffmpeg: %.2f (CPU), %.2f (wall)\n", oursCpu / ffCpu, oursWall / ffWall);
    std::printf("  ffprobe frames: ours %d, ffmpeg %d; file size: ours %lld bytes, ffmpeg %lld bytes\n",
                probeFrames(dir + "/ours.avi"), probeFrames(dir + "/ffmpeg.avi"),
                static_cast<long long>(QFileInfo(dir + "/ours.avi").size()),
                static_cast<long long>(QFileInfo(dir + "/ffmpeg.avi").size()));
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
    qint64 due = 0, made = 0, recorded = 0, inFiles = 0, recordNs = 0;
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
    }
    std::printf("  total  %lld due, %lld made, %lld recorded, %lld read back by ffprobe; lost %lld (%.2f%%)\n",
                static_cast<long long>(due), static_cast<long long>(made), static_cast<long long>(recorded),
                static_cast<long long>(inFiles), static_cast<long long>(due - made),
                100.0 * static_cast<double>(due - made) / static_cast<double>(due));
    std::printf("  recording path in the run: %.1f us per frame (wall, under load)\n",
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
    const int rc = runCameras(frames, dir.path());
    compareWithFfmpeg(dir.path());
    std::printf("\npeak memory (max RSS): %.1f MB\n", bench::peakMemoryMB());
    return rc;
}
