#pragma once
// Helpers of the camera tests: a fresh run for each video test, what ffprobe (a reader that is
// not ours) finds in a recording, the notifications a control posts, and a simulated camera set
// up for a test.
#include "platform/camera/CameraNotifyEvent.h"
#include "support/FreshRun.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace camsim {
class SimulatedDevice;
}

namespace testsupport {

struct ProbeResult {
    bool ran = false;        // ffprobe could be run
    int exitCode = -1;
    QString errors;          // what ffprobe reported at level "error"
    QString codec;
    int width = 0;
    int height = 0;
    qint64 frames = 0;      // packets that hold a picture
    double duration = 0;    // seconds, from the frames' times
    qint64 headerFrames = 0;  // the frame count the file's header gives (left-out frames included)
    bool Clean() const { return ran && exitCode == 0 && errors.trimmed().isEmpty(); }
};

// Reads every packet of the first video stream of file with ffprobe.
ProbeResult Probe(const QString& file);

struct Notice {
    int message;
    qintptr wParam;
    qintptr lParam;
    bool operator==(const Notice& o) const {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

// A notification window that keeps every camera notification posted to it.
class NoticeLog {
public:
    NoticeLog();
    QObject* Window() { return &m_window; }
    const QList<Notice>& All() const { return m_notices; }
    QList<qintptr> Codes(int message) const;  // lParam of each notification of that message
    int Count(int message) const { return static_cast<int>(Codes(message).size()); }

private:
    QObject m_window;
    QList<Notice> m_notices;
    std::unique_ptr<camera::CameraNotifyHook> m_hook;
};

// Before each video test: a fresh run (its program folder holding no resources) in place of
// run's old one, and a fresh notification window.
void ResetVideoTest(std::unique_ptr<FreshRun>& run, std::unique_ptr<NoticeLog>& notices);

// The simulated device at address, set to a resolution (0 160x120, 1 320x240, 2 640x480).
camsim::SimulatedDevice& VideoDevice(const QString& address, int resolution);

}  // namespace testsupport
