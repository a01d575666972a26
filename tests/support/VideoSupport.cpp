#include "support/VideoSupport.h"

#include "platform/camera/sim/SimulatedNetwork.h"
#include "support/FreshRun.h"

#include <QProcess>

namespace testsupport {

ProbeResult Probe(const QString& file) {
    ProbeResult r;
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=codec_name,width,height,duration,nb_frames:packet=size",
             "-of", "compact=p=1:nk=0", file});
    if (!p.waitForFinished(20000)) return r;
    r.ran = true;
    r.exitCode = p.exitCode();
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        QHash<QString, QString> fields;
        const QStringList parts = line.split('|');
        for (const QString& f : parts.mid(1)) fields.insert(f.section('=', 0, 0), f.section('=', 1));
        if (parts.first() == QLatin1String("packet")) {
            if (fields.value("size").toLongLong() > 0) ++r.frames;
        } else if (parts.first() == QLatin1String("stream")) {
            r.codec = fields.value("codec_name");
            r.width = fields.value("width").toInt();
            r.height = fields.value("height").toInt();
            r.duration = fields.value("duration").toDouble();
            r.headerFrames = fields.value("nb_frames").toLongLong();
        }
    }
    return r;
}

NoticeLog::NoticeLog() {
    m_hook = std::make_unique<camera::CameraNotifyHook>(&m_window, [this](int m, qintptr w, qintptr l) {
        m_notices.append({m, w, l});
        return qintptr(0);
    });
}

QList<qintptr> NoticeLog::Codes(int message) const {
    QList<qintptr> codes;
    for (const Notice& n : m_notices)
        if (n.message == message) codes.append(n.lParam);
    return codes;
}

void ResetVideoTest(std::unique_ptr<FreshRun>& run, std::unique_ptr<NoticeLog>& notices) {
    notices.reset();
    run.reset();  // the old run gives TARNEL_HOME back before the new one takes it
    run = std::make_unique<FreshRun>(false);
    notices = std::make_unique<NoticeLog>();
}

camsim::SimulatedDevice& VideoDevice(const QString& address, int resolution) {
    camsim::SimulatedDevice* d = camsim::SimulatedNetwork::Instance().DeviceAt(address);
    Q_ASSERT(d);
    d->SetValue("ImageResolution", QVariant(static_cast<qint32>(resolution)));
    return *d;
}

}  // namespace testsupport
