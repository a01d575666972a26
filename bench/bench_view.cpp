// The view window itself with sixteen simulated cameras at 640x480 and 30 fps, all connected and
// all recording, in 16 panes (or 4, for comparison: the other twelve cameras then stream and
// record off the page). Reports, over the measured seconds:
//   - frames shown per camera per second (the panes on the page; goal 30), frames a control took
//     but replaced by a newer one before a paint, and frames that never reached the control;
//   - frames recorded against frames made while recording, the files counted by ffprobe
//     decoding every frame (goal: all);
//   - peak memory (max RSS), with the simulated cameras' picture makers (their memory measured
//     apart before the run: real cameras hold it on their side) and the program's own part;
//   - process CPU per camera-second, the simulated cameras' part of it (making and JPEG-encoding
//     their frames, timed by each camera thread's CPU clock: a real camera sends its frames
//     ready-made) and what is left, the program's own part, split by thread (scheduler CPU time
//     from /proc): the user-interface thread, the camera threads less their frame making, the
//     live decoder's threads (with the display decoding, timed per stream), Qt's thread pool and
//     any other thread.
//   - per frame shown, the program's own CPU next to two yardsticks measured afterwards in the
//     same run on the same frames the cameras make (best of 3 each): the floor, those frames
//     decoded on one thread at the panes' decode scale to the pixel format they are drawn in,
//     and the peer, GStreamer's jpegdec ! videoscale to the pane's picture size in BGRx
//     (gst-launch-1.0, its start-up left out); and the two ratios, "1.42x", on lines naming
//     their yardstick.
// Not a test: it only reports.
//
//   bench_view [seconds measured, default 30] [--panes 16|4]
//
// It paints for real, so it needs a display, and it is meant to run on two cores:
//   Xvfb :75 -screen 0 1280x900x24 &
//   DISPLAY=:75 taskset -c 0,1 build/bin/bench_view
//   DISPLAY=:75 taskset -c 0,1 build/bin/bench_view 30 --panes 4
//
// The window is set up as the program sets it up without its main window: camera records in
// slots 0 to 15, the language loaded, and the first access to the window's controls loads it
// (every camera logged in and connected). Each recording is started the way the operator's start
// does it, StartCameraRecording(slot, 0, false), once the camera is connected; the files go to a
// temporary program folder (TARNEL_HOME) holding a copy of the resources next to this executable.
#include "BenchSupport.h"
#include "platform/camera/AviWriter.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "platform/camera/JpegCodec.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/MsgBox.h"
#include "platform/ini/IniFile.h"
#include "settings/modConfig.h"
#include "settings/modGlobal.h"
#include "util/modValue.h"
#include "capture/Recording.h"
#include "capture/RecordingFiles.h"
#include "view/frmCam.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

using bench::kCameras;
using Stats = std::array<camera::StreamStats, kCameras>;

constexpr int kWarmUpMs = 2000;  // connections settle and recordings open before the measurement

// Copies a folder of the executable's (lang, template, icons) into the program folder.
bool copyResources(const QString& from, const QString& to) {
    for (const char* name : {"lang", "template", "icons"}) {
        const QString source = from + '/' + name;
        if (!QDir(source).exists()) return false;
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + '/' + name + '/' + QDir(source).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!QFile::copy(file, target)) return false;
        }
    }
    return true;
}

// Slots 0 to 15 hold the cameras of bench::networkFile(), enabled, recording into recordPath.
void setUpRecords(const QString& recordPath) {
    InitCameraRecords();
    for (int slot = 0; slot < kCameras; ++slot) {
        auto& rec = CameraRecord[slot];
        const QString name = QStringLiteral("Camera %1").arg(slot + 1);
        rec.CtrlIndex() = val::Int(static_cast<int16_t>(slot));
        rec.SysIPAddress() = QStringLiteral("127.0.1.%1").arg(slot + 1);
        rec.SysMACAddress() = bench::cameraMac(slot + 1);
        rec.SysName() = name;
        rec.SetEnableState(static_cast<int16_t>(CamEnabled));
        rec.LoginUser() = QStringLiteral("admin");
        rec.LoginPassword() = QString();
        rec.AVIFilePath() = recordPath;
        rec.PathOptions() = val::Lng(1);
        rec.DriverIndex() = val::Lng(1);
        // The recording tab makes the camera's folder when the path is chosen.
        QDir().mkpath(recfiles::RecordingFolder(recordPath, recfiles::CameraFolderName(name, bench::cameraMac(slot + 1)), false));
    }
    NumOfCamera = kCameras;
    ActiveCamera = 0;
}

Stats stats() {
    Stats s;
    for (int i = 0; i < kCameras; ++i) s[i] = cam(i).Stats();
    return s;
}

// Runs the event loop until every camera reports ViewState state, or timeoutMs passed.
bool waitForState(int state, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    const auto all = [state] {
        for (int i = 0; i < kCameras; ++i)
            if (cam(i).ViewState() != state) return false;
        return true;
    };
    while (!all()) {
        if (t.elapsed() > timeoutMs) return false;
        bench::waitMs(20);
    }
    return true;
}

// The threads' CPU between two readings, summed by kind: the user-interface thread (the
// process's own id), the camera connections, the live decoder (its ticking thread and pool),
// Qt's thread pool, and the rest.
struct ThreadKinds {
    double ui = 0, cameras = 0, decoder = 0, pool = 0, other = 0;
};
using bench::ThreadCpu;
ThreadKinds threadKinds(const QHash<QString, ThreadCpu>& from, const QHash<QString, ThreadCpu>& to) {
    ThreadKinds k;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (auto it = to.cbegin(); it != to.cend(); ++it) {
        const double s = static_cast<double>(it->ns - from.value(it.key()).ns) / 1e9;
        if (it.key() == self) k.ui += s;
        else if (it->name.startsWith(QLatin1String("camera "))) k.cameras += s;
        else if (it->name == QLatin1String("live decode")) k.decoder += s;
        else if (it->name.startsWith(QLatin1String("Thread (pooled)"))) k.pool += s;
        else k.other += s;
    }
    return k;
}

// ---- the yardsticks, measured in the same run on the same frames ---------------------------

constexpr int kYardstickFrames = 300;
constexpr int kYardstickRuns = 3;  // the best of them

// The size the panes' pictures are decoded at, for a pane of size pane.
QSize decodeSize(QSize pane) {
    const QSize full(640, 480);
    return camera::JpegCodec::ScaledSize(full, camera::JpegCodec::DisplayScale(full, pane));
}

// The floor: the frames decoded one after the other on this thread at the scale the panes use
// (for a pane of size pane), to the pixel format they are drawn in; CPU per frame in
// microseconds. No program can show a frame for less.
double floorUs(const QList<QByteArray>& frames, QSize pane) {
    camera::JpegCodec codec;
    QImage picture(decodeSize(pane), QImage::Format_RGB32);
    double best = 1e300;
    for (int run = 0; run < kYardstickRuns; ++run) {
        const double cpu0 = bench::threadCpuSeconds();
        for (const QByteArray& jpeg : frames) codec.DecodeInto(jpeg, picture);
        best = std::min(best, (bench::threadCpuSeconds() - cpu0) * 1e6 / static_cast<double>(frames.size()));
    }
    return best;
}

// The CPU seconds of one gst-launch-1.0 run that decodes the frames of avi and scales them to
// size in BGRx; negative when it cannot be run.
double gstreamerSeconds(const QString& avi, QSize size) {
    const QString caps =
        QStringLiteral("video/x-raw,format=BGRx,width=%1,height=%2").arg(size.width()).arg(size.height());
    QProcess p;
    const double children0 = bench::cpuSeconds(RUSAGE_CHILDREN);
    p.start(QStringLiteral("gst-launch-1.0"),
            {"-q", "filesrc", "location=" + avi, "!", "avidemux", "!", "jpegdec", "!", "videoscale", "!",
             "videoconvert", "!", caps, "!", "fakesink", "sync=false"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return bench::cpuSeconds(RUSAGE_CHILDREN) - children0;
}

// The peer: GStreamer's jpegdec ! videoscale (and the conversion to BGRx at the pane's size), as
// a viewer built on it pays per frame. Its start-up is left out by running the frames once and
// seven times over: the difference is the cost of six times the frames. CPU per frame in
// microseconds; negative when GStreamer cannot be run.
double gstreamerUs(const QList<QByteArray>& frames, QSize drawn, const QString& dir) {
    constexpr int kTimes = 7;
    const QString once = dir + "/yardstick1.avi", many = dir + "/yardstick7.avi";
    for (const auto& [file, times] : {std::pair{once, 1}, std::pair{many, kTimes}}) {
        camera::AviWriter writer;
        if (!writer.Open(file, 640, 480, 30)) return -1;
        qint64 n = 0;
        for (int t = 0; t < times; ++t)
            for (const QByteArray& jpeg : frames) writer.Write(jpeg, n++);
        writer.Close();
    }
    double best = 1e300;
    for (int run = 0; run < kYardstickRuns; ++run) {
        const double a = gstreamerSeconds(once, drawn), b = gstreamerSeconds(many, drawn);
        if (a < 0 || b < 0) return -1;
        best = std::min(best, (b - a) * 1e6 / static_cast<double>((kTimes - 1) * frames.size()));
    }
    return best;
}

// How sharp the panes' pictures are: the PSNR (dB) of the pictures the program shows at size
// drawn against the full-size decodes of the same frames averaged down to that size by area.
double sharpnessDb(const QList<QByteArray>& frames, QSize drawn) {
    camera::JpegCodec codec;
    QImage picture(drawn, QImage::Format_RGB32), scratch;
    double squares = 0, values = 0;
    for (const QByteArray& jpeg : frames) {
        if (!codec.DecodeFitted(jpeg, picture, scratch)) return -1;
        const QImage reference = codec.Decode(jpeg).scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < drawn.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            const auto* r = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x)
                for (const int shift : {16, 8, 0}) {
                    const double d = static_cast<int>((p[x] >> shift) & 0xff) - static_cast<int>((r[x] >> shift) & 0xff);
                    squares += d * d;
                    values += 1;
                }
        }
    }
    return squares > 0 ? 10 * std::log10(255.0 * 255.0 * values / squares) : 99;
}

// The resident memory of sixteen cameras' picture makers, each having made a frame: what the
// simulated cameras hold, which real cameras hold on their side.
double simulatedCamerasMB() {
    const double before = bench::residentMB();
    std::vector<std::unique_ptr<camsim::PictureMaker>> makers;
    camsim::PictureSettings s;
    for (int i = 0; i < kCameras; ++i) {
        s.name = QStringLiteral("Camera %1").arg(i + 1);
        makers.push_back(std::make_unique<camsim::PictureMaker>());
        makers.back()->MakeFrame(s, 0, QDateTime::currentDateTime());
    }
    return bench::residentMB() - before;
}

struct MinAvg {
    double min = 0, avg = 0;
};
template <typename F>
MinAvg over(const QList<int>& cameras, F value) {
    MinAvg r{1e300, 0};
    for (int i : cameras) {
        const double v = value(i);
        r.min = std::min(r.min, v);
        r.avg += v / static_cast<double>(cameras.size());
    }
    return r;
}

int run(int seconds, int panes, const QString& home) {
    const double simulatedMB = simulatedCamerasMB();
    frmCam& w = CamWindow();  // loads the window: every camera logged in and connected
    w.ViewMode = panes == 16 ? 3 : 1;
    w.Page = 0;
    w.show();
    w.LayoutPanes(w.ViewMode, 0);
    if (!waitForState(camera::Connected, 10000)) {
        std::printf("not every camera connected\n");
        return 1;
    }
    QList<int> all, onPage;
    for (int i = 0; i < kCameras; ++i) all << i;
    for (int i = 0; i < kCameras; ++i)
        if (w.PaneArea()->rect().intersects(cam(i).geometry())) onPage << i;

    // Each camera's counts are taken right before its start and right after its stop, so that
    // "made while recording" holds only the frames made while its file was being opened besides.
    Stats atStart, atStop;
    for (int slot = 0; slot < kCameras; ++slot) {
        atStart[slot] = cam(slot).Stats();
        if (StartCameraRecording(slot, 0, false) != StartResult::Started) {
            std::printf("the recording of camera %d did not start\n", slot + 1);
            return 1;
        }
    }
    std::array<QString, kCameras> files;
    for (int i = 0; i < kCameras; ++i) files[i] = cam(i).RecordFileName();
    bench::waitMs(kWarmUpMs);

    const Stats before = stats();
    const auto threads0 = bench::threadCpu();
    const double cpu0 = bench::cpuSeconds(RUSAGE_SELF);
    QElapsedTimer wall;
    wall.start();
    bench::waitMs(seconds * 1000);
    const Stats after = stats();
    const double cpu = bench::cpuSeconds(RUSAGE_SELF) - cpu0;
    const ThreadKinds kinds = threadKinds(threads0, bench::threadCpu());
    const double secs = static_cast<double>(wall.nsecsElapsed()) / 1e9;

    for (int slot = 0; slot < kCameras; ++slot) {
        StopCameraRecording(slot, false, false);
        atStop[slot] = cam(slot).Stats();
    }
    const bool stopped = waitForState(camera::Connected, 1000);
    // A frame the stream was writing at the stop is counted (made and recorded) a moment later.
    bench::waitMs(200);
    const Stats settled = stats();
    const QSize pane = cam(onPage.first()).size();
    UnloadCamWindow();
    const double peakMB = bench::peakMemoryMB();
    // The yardsticks, on the same frames as the cameras made (no date stamp, as theirs).
    const QList<QByteArray> frames = bench::makeFrames(kYardstickFrames, 0);
    const QSize drawn = QSize(640, 480).scaled(pane, Qt::KeepAspectRatio);
    const double floor = floorUs(frames, pane);
    const double peer = gstreamerUs(frames, drawn, home);
    const double sharpness = sharpnessDb(frames, drawn);

    // Display, over the measured seconds.
    const auto delta = [&](int i, qint64 camera::StreamStats::*field) {
        return static_cast<double>(after[i].*field - before[i].*field);
    };
    const MinAvg shown = over(onPage, [&](int i) { return delta(i, &camera::StreamStats::framesShown) / secs; });
    const MinAvg made = over(all, [&](int i) { return delta(i, &camera::StreamStats::framesMade) / secs; });
    double replaced = 0, missed = 0, lost = 0, makeNs = 0, displayNs = 0;
    for (int i : onPage) {
        replaced += delta(i, &camera::StreamStats::framesReplaced);
        missed += delta(i, &camera::StreamStats::framesMade) - delta(i, &camera::StreamStats::framesShown) -
                  delta(i, &camera::StreamStats::framesReplaced);
    }
    for (int i = 0; i < kCameras; ++i) {
        lost += delta(i, &camera::StreamStats::framesDue) - delta(i, &camera::StreamStats::framesMade);
        makeNs += delta(i, &camera::StreamStats::makeNs);
        displayNs += delta(i, &camera::StreamStats::displayNs);
    }

    // Recording, from the start to the stop: what the cameras made, what the streams wrote, what
    // ffprobe decodes from the files.
    qint64 madeRec = 0, recorded = 0, inFiles = 0, worst = 0;
    int unclean = 0;
    for (int i = 0; i < kCameras; ++i) {
        QString errors;
        const int read = bench::probeFrames(files[i], true, &errors);
        const qint64 late = settled[i].framesRecorded - atStop[i].framesRecorded;
        const qint64 m = atStop[i].framesMade - atStart[i].framesMade + late;
        madeRec += m;
        recorded += settled[i].framesRecorded - atStart[i].framesRecorded;
        inFiles += read;
        worst = std::max(worst, m - read);
        unclean += read < 0 || !errors.isEmpty() ? 1 : 0;
    }

    const double cameraSeconds = kCameras * secs;
    const double simulated = makeNs / 1e9;
    std::printf("view window, %d panes (%dx%d), %d cameras 640x480 at 30 fps, all recording; %.1f s measured\n",
                panes, pane.width(), pane.height(), kCameras, secs);
    std::printf("  made      min %.1f / avg %.1f fps per camera; frames the cameras lost (not taken in time): %.0f\n",
                made.min, made.avg, lost);
    std::printf("  shown     min %.1f / avg %.1f frames per camera per second over the %lld panes (goal 30)\n",
                shown.min, shown.avg, static_cast<long long>(onPage.size()));
    std::printf("  dropped   %.0f taken by a control but replaced before a paint (%.2f per camera per second);\n"
                "            %.0f made but never taken by the control (the stream kept the newer one)\n",
                replaced, replaced / (static_cast<double>(onPage.size()) * secs), missed);
    std::printf("  recorded  %lld written of %lld made while recording; ffprobe decodes %lld from %d files "
                "(worst camera short by %lld; files with errors: %d)%s\n",
                static_cast<long long>(recorded), static_cast<long long>(madeRec), static_cast<long long>(inFiles),
                kCameras, static_cast<long long>(worst), unclean, stopped ? "" : "; a recording did not stop");
    std::printf("  memory    peak %.1f MB (max RSS); the simulated cameras' picture makers %.1f MB of it; "
                "program's own peak %.1f MB\n",
                peakMB, simulatedMB, peakMB - simulatedMB);
    std::printf("  CPU       process            %6.1f ms per camera-second (%.0f%% of one core)\n",
                cpu * 1000 / cameraSeconds, 100 * cpu / secs);
    std::printf("  CPU       simulated cameras  %6.1f ms per camera-second (frame drawing and JPEG encoding)\n",
                simulated * 1000 / cameraSeconds);
    std::printf("  CPU       program's own      %6.1f ms per camera-second (%.0f%% of one core)\n",
                (cpu - simulated) * 1000 / cameraSeconds, 100 * (cpu - simulated) / secs);
    // Where the program's own time goes, by thread (the camera threads less their frame making).
    const auto perCameraSecond = [&](double s) { return s * 1000 / cameraSeconds; };
    std::printf(
        "            of it: user-interface thread %.1f, camera threads %.1f, live decoder %.1f (display "
        "decoding %.1f), Qt's thread pool %.1f, other threads %.1f\n",
        perCameraSecond(kinds.ui), perCameraSecond(kinds.cameras - simulated), perCameraSecond(kinds.decoder),
        perCameraSecond(displayNs / 1e9), perCameraSecond(kinds.pool), perCameraSecond(kinds.other));

    // Per frame shown: the program's own CPU (all of it: decoding, painting, recording, waking)
    // against the decode alone (the floor) and against GStreamer's decode and scale (the peer).
    double shownFrames = 0;
    for (int i : onPage) shownFrames += delta(i, &camera::StreamStats::framesShown);
    const double ownUs = shownFrames > 0 ? (cpu - simulated) * 1e6 / shownFrames : -1;
    const QSize decoded = decodeSize(pane);
    std::printf(
        "  per frame shown, CPU of one core: program's own %.1f us; floor (decode to BGRX at %dx%d, one "
        "thread) %.1f us; GStreamer (jpegdec ! videoscale to %dx%d BGRx) %.1f us\n",
        ownUs, decoded.width(), decoded.height(), floor, drawn.width(), drawn.height(), peer);
    std::printf("  picture   PSNR %.1f dB of the panes' %dx%d pictures against full decodes averaged down by area\n",
                sharpness, drawn.width(), drawn.height());
    bench::printRatio("program's own per frame shown", "floor", ownUs, floor);
    bench::printRatio("program's own per frame shown", "GStreamer", ownUs, peer);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallViewWindowHooks();  // the recording code reaches the view window's controls through it
    const QStringList args = app.arguments();
    int seconds = 30, panes = 16;
    bool ok = true;
    for (int k = 1; k < args.size() && ok; ++k) {
        if (args[k] == QLatin1String("--panes") && k + 1 < args.size()) panes = args[++k].toInt(&ok);
        else seconds = args[k].toInt(&ok);
    }
    if (!ok || seconds < 1 || (panes != 16 && panes != 4)) {
        std::printf("usage: bench_view [seconds, default 30] [--panes 16|4]\n");
        return 2;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        std::printf("bench_view paints for real and needs a display (platform \"%s\"): run it under Xvfb\n",
                    qPrintable(platform));
        return 2;
    }

    QTemporaryDir home;
    qputenv("TARNEL_HOME", home.path().toUtf8());
    if (!copyResources(QCoreApplication::applicationDirPath(), home.path()) || !bench::writeNetworkFile(home.path())) {
        std::printf("cannot set up the program folder %s\n", qPrintable(home.path()));
        return 1;
    }
    camsim::SimulatedNetwork::Reload();
    // A message box would stop the run: say what it was and answer it.
    forms::SetMsgBoxResponder([](const forms::MsgBoxRecord& box) {
        std::printf("message box: %s\n", qPrintable(box.text));
        return forms::DefaultAnswer(box.style);
    });
    CurrentLanguage = QStringLiteral("english");
    LanguageIni().SetFileName(LanguageFilePath(CurrentLanguage));
    LanguageIni().Load();
    setUpRecords(home.path() + "/rec");
    return run(seconds, panes, home.path());
}
