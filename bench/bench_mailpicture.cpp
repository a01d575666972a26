// Sixteen simulated cameras at 640x480 and their frame rate, shown in a 4x4 grid, all on motion
// with the alarm e-mail on: every motion report (once a second per camera while the motion lasts)
// rewrites the camera's e-mail picture on the window thread. A parallel writer keeps the disk
// busy with synced writes, as recordings do. The window thread's stalls are read from a 1 ms
// timer's lateness, phase by phase in the same run:
//   cameras only  motion reported, no picture written: the cameras' own cost (drawing, decoding,
//                 motion detection) and the busy disk, measured apart
//   synced        each picture synced to the disk before it replaces the old one (the peer)
//   unsynced      each picture replaced whole without waiting for the disk (the program's way)
// The synced and unsynced phases alternate, so both see the same disk and load. Last, the write
// alone: one camera's picture replaced by each routine in turn, each call timed.
// Not a test: it only reports.
//
//   bench_mailpicture [seconds per phase, default 8] [rounds, default 2] [folder, default /tmp]
//                     [MB/s of the parallel writer, default 40, far above sixteen recordings; 0: unpaced]
//
// The folder must be on a real disk (not a tmpfs, where a sync costs nothing).
#include "BenchSupport.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "platform/camera/sim/SimulatedDevice.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/files/NewFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::kCameras;
constexpr int kWritesAlone = 150;

// Counts the camera notifications that reach it, by message.
class NotifyCounter : public QObject {
public:
    int motions = 0;
    int mails = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != camera::CameraNotifyEvent::Type()) return QObject::event(e);
        const int message = static_cast<camera::CameraNotifyEvent*>(e)->message();
        if (message == camera::kNotifyMotion) ++motions;
        else if (message == camera::kNotifyAlarmMail) ++mails;
        return true;
    }
};

// Keeps the disk busy: 1 MB written and synced, over and over, in a file of at most 64 MB, at
// most megabytesPerSecond (0: as fast as the disk takes it).
class BusyDisk {
public:
    BusyDisk(const QString& file, int megabytesPerSecond)
        : m_path(QFile::encodeName(file)), m_pauseMs(megabytesPerSecond > 0 ? 1000 / megabytesPerSecond : 0) {
        m_thread = std::thread([this] { run(); });
    }
    ~BusyDisk() {
        m_stop = true;
        m_thread.join();
        ::unlink(m_path.constData());
    }
    qint64 megabytes() const { return m_written.load(); }

private:
    void run() {
        const int fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const std::vector<char> block(1 << 20, 'x');
        int inFile = 0;
        while (!m_stop) {
            if (inFile == 64) {
                if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) break;
                inFile = 0;
            }
            if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()) || ::fsync(fd) != 0) break;
            ++inFile;
            ++m_written;
            if (m_pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_pauseMs));
        }
        ::close(fd);
    }

    QByteArray m_path;
    int m_pauseMs;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_written{0};
    std::thread m_thread;
};

// The lateness of a 1 ms timer on the window thread, in ms, one sample per tick.
class StallMeter {
public:
    StallMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_last >= 0) m_samples.push_back(std::max(0.0, static_cast<double>(now - m_last) / 1e6 - 1.0));
            m_last = now;
        });
        m_clock.start();
    }
    void start() {
        m_samples.clear();
        m_last = -1;
        m_timer.start();
    }
    std::vector<double> stop() {
        m_timer.stop();
        return m_samples;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    std::vector<double> m_samples;
};

struct Phase {
    const char* name;
    std::vector<double> stalls;
    int mails = 0;
    int motions = 0;
    double seconds = 0;

    double longest() const { return stalls.empty() ? 0 : *std::max_element(stalls.begin(), stalls.end()); }
    double percentile(double p) const {
        if (stalls.empty()) return 0;
        std::vector<double> sorted = stalls;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
    }
    int over(double ms) const {
        return static_cast<int>(std::count_if(stalls.begin(), stalls.end(), [ms](double s) { return s > ms; }));
    }
};

void printPhase(const Phase& p) {
    std::printf("  %-13s %6.1f s  %5d motion reports  %5d pictures written  ticks %6zu  stall p99 %6.2f ms  "
                "longest %7.2f ms  over 16 ms %4d\n",
                p.name, p.seconds, p.motions, p.mails, p.stalls.size(), p.percentile(0.99), p.longest(), p.over(16));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = args.size() > 1 ? qMax(2, args[1].toInt()) : 8;
    const int rounds = args.size() > 2 ? qMax(1, args[2].toInt()) : 2;
    const int busyRate = args.size() > 4 ? qMax(0, args[4].toInt()) : 40;
    QTemporaryDir dir((args.size() > 3 ? args[3] : QStringLiteral("/tmp")) + "/bench_mailpicture-XXXXXX");
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_mailpicture: no folder for the run: %s\n", qPrintable(dir.errorString()));
        return 1;
    }
    qputenv("TARNEL_HOME", dir.path().toUtf8());
    if (!bench::writeNetworkFile(dir.path())) {
        std::fprintf(stderr, "bench_mailpicture: camnet.ini cannot be written in %s\n", qPrintable(dir.path()));
        return 1;
    }
    camsim::SimulatedNetwork& net = camsim::SimulatedNetwork::Reload();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Tarnel mail picture benchmark"));
    auto* grid = new QGridLayout(&window);
    grid->setSpacing(2);
    grid->setContentsMargins(2, 2, 2, 2);
    NotifyCounter counter;
    QList<camera::CameraControl*> cams;
    QStringList pictures;
    for (int i = 0; i < kCameras; ++i) {
        auto* c = new camera::CameraControl(&window);
        c->setMinimumSize(160, 120);
        grid->addWidget(c, i / 4, i % 4);
        c->SetRemoteHost(QStringLiteral("127.0.1.%1").arg(i + 1));
        c->SetNotifyWindow(&counter);
        c->SetNotifyId(i);
        c->SetMotionMode(8);  // the e-mail picture at every motion report, no beep
        c->SetMotionSensitivity(30);
        c->Connect();
        cams.append(c);
        pictures << QStringLiteral("%1/Email %2.jpg").arg(dir.path()).arg(i);
    }
    window.resize(4 * 160 + 10, 4 * 120 + 10);
    window.show();

    // Motion all along: a new crossing on every camera before the last one has left the scene.
    const auto moveAll = [&] {
        for (camera::CameraControl* c : cams)
            if (camsim::SimulatedDevice* d = net.DeviceAt(c->RemoteHost())) d->StartMotionEvent(60);
    };
    moveAll();
    QTimer mover;
    QObject::connect(&mover, &QTimer::timeout, moveAll);
    mover.start(1500);

    BusyDisk disk(dir.path() + "/busy.bin", busyRate);
    bench::waitMs(2000);  // the cameras' streams and the disk's load settle

    Phase none{"cameras only", {}}, synced{"synced", {}}, unsynced{"unsynced", {}};
    StallMeter meter;
    const auto run = [&](Phase& phase, bool write, files::Sync sync) {
        camera::CameraControl::SetPictureSync(sync);
        for (int i = 0; i < kCameras; ++i) cams[i]->SetSnapshotFile(write ? pictures[i] : QString());
        const int mails0 = counter.mails, motions0 = counter.motions;
        QElapsedTimer wall;
        wall.start();
        meter.start();
        bench::waitMs(seconds * 1000);
        const std::vector<double> stalls = meter.stop();
        phase.stalls.insert(phase.stalls.end(), stalls.begin(), stalls.end());
        phase.seconds += static_cast<double>(wall.elapsed()) / 1000.0;
        phase.mails += counter.mails - mails0;
        phase.motions += counter.motions - motions0;
    };
    const qint64 busy0 = disk.megabytes();
    run(none, false, files::Sync::NoWait);
    for (int r = 0; r < rounds; ++r) {
        run(synced, true, files::Sync::Durable);
        run(unsynced, true, files::Sync::NoWait);
    }
    // The write alone, as the control makes it, on the same busy disk with the cameras running:
    // the synced and the unsynced routine in turn, each call timed.
    Phase syncedWrite{"synced", {}}, unsyncedWrite{"unsynced", {}};
    const QByteArray jpeg = cams[0]->CurrentJpeg();
    for (int i = 0; i < 2 * kWritesAlone; ++i) {
        const bool durable = i % 2 == 0;
        QElapsedTimer t;
        t.start();
        files::ReplaceFile(pictures[0], jpeg, 0600, nullptr, durable ? files::Sync::Durable : files::Sync::NoWait);
        (durable ? syncedWrite : unsyncedWrite).stalls.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        bench::waitMs(20);
    }
    const qint64 busy = disk.megabytes() - busy0;
    camera::CameraControl::SetPictureSync(files::Sync::NoWait);
    mover.stop();
    for (camera::CameraControl* c : cams) c->Disconnect();

    std::printf("16 cameras, 640x480, shown (160x120 panes), all on motion with the alarm e-mail picture; "
                "a parallel writer syncing 1 MB at a time (%lld MB in the run, pace %s); folder %s;\n"
                "window thread stalls = lateness of a 1 ms timer, %d s per phase, %d rounds of synced and unsynced:\n",
                static_cast<long long>(busy),
                busyRate > 0 ? qPrintable(QStringLiteral("%1 MB/s at most").arg(busyRate)) : "none",
                qPrintable(dir.path()), seconds, rounds);
    printPhase(none);
    printPhase(synced);
    printPhase(unsynced);
    bench::printRatio("unsynced, longest stall", "the synced routine", unsynced.longest(), synced.longest());
    bench::printRatio("unsynced, p99 stall", "the synced routine", unsynced.percentile(0.99), synced.percentile(0.99));
    std::printf("the picture write alone (%.1f KB), %d calls of each routine in turn on the window thread:\n",
                jpeg.size() / 1024.0, kWritesAlone);
    for (const Phase* p : {&syncedWrite, &unsyncedWrite})
        std::printf("  %-9s median %7.3f ms  p99 %7.2f ms  longest %7.2f ms\n", p->name, p->percentile(0.5),
                    p->percentile(0.99), p->longest());
    bench::printRatio("unsynced write, median", "the synced routine", unsyncedWrite.percentile(0.5),
                      syncedWrite.percentile(0.5));
    bench::printRatio("unsynced write, longest", "the synced routine", unsyncedWrite.longest(), syncedWrite.longest());
    if (synced.mails == 0 || unsynced.mails == 0) {
        std::fprintf(stderr, "bench_mailpicture: no e-mail picture was written in a phase: no motion was reported\n");
        return 1;
    }
    return 0;
}
