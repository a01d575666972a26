#include "platform/camera/sim/PictureMaker.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <cstring>

namespace camsim {

QSize PictureSettings::Size() const {
    switch (resolution) {
    case 0: return {160, 120};
    case 1: return {320, 240};
    default: return {640, 480};
    }
}

int PictureSettings::Fps() const { return frameRate <= 0 ? 30 : qMin(frameRate, 30); }

int PictureSettings::Quality() const {
    static const int quality[] = {90, 80, 70, 55, 40};
    return quality[qBound(0, compression, 4)];
}

bool PictureSettings::SameLook(const PictureSettings& o) const {
    return resolution == o.resolution && brightness == o.brightness && contrast == o.contrast && hue == o.hue;
}

void PictureMaker::StartCrossing(int sizePercent, qint64 nowMs) {
    m_crossSize = qBound(1, sizePercent, 100);
    m_crossStartMs = nowMs;
    m_crossEndMs = nowMs + kCrossingMs;
}

// Brightness and contrast move every channel around mid-grey; hue turns the colour around the
// grey axis (64 is neutral for all three, as on the camera).
void PictureMaker::Prepare(const PictureSettings& s) {
    const double angle = (qBound(1, s.hue, 128) - 64) / 64.0 * M_PI;
    const float c = static_cast<float>(qCos(angle)), sn = static_cast<float>(qSin(angle));
    const float third = (1 - c) / 3, root = static_cast<float>(qSqrt(1.0 / 3)) * sn;
    const float m[9] = {c + third, third - root, third + root, third + root, c + third,
                        third - root, third - root, third + root, c + third};
    std::memcpy(m_matrix, m, sizeof m);
    m_gain = qBound(1, s.contrast, 128) / 64.0f;
    m_offset = (qBound(1, s.brightness, 128) - 64) * 2.0f;

    const QSize size = s.Size();
    QImage scene(size, QImage::Format_RGB32);
    QPainter p(&scene);
    const int w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(70, 120, 190));
    sky.setColorAt(1, QColor(170, 200, 230));
    p.fillRect(0, 0, w, h * 6 / 10, sky);
    QLinearGradient ground(0, h * 0.6, 0, h);
    ground.setColorAt(0, QColor(110, 130, 90));
    ground.setColorAt(1, QColor(70, 85, 60));
    p.fillRect(0, h * 6 / 10, w, h - h * 6 / 10, ground);
    const QColor walls[] = {QColor(150, 110, 90), QColor(180, 170, 150), QColor(120, 120, 135)};
    for (int i = 0; i < 3; ++i) {
        const QRect house(w * (8 + i * 30) / 100, h * (35 + i * 5) / 100, w / 5, h * (25 - i * 5) / 100);
        p.fillRect(house, walls[i]);
        for (int k = 0; k < 3; ++k)
            p.fillRect(house.x() + house.width() * (1 + k * 3) / 10, house.y() + house.height() / 4,
                       house.width() / 8, house.height() / 4, QColor(60, 70, 90));
    }
    p.end();
    // The colour adjustment once over the still scene; the moving parts are drawn in adjusted colours.
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(scene.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = Adjust(QColor(line[x])).rgb();
    }
    m_font = QFont(QStringLiteral("DejaVu Sans"));
    m_font.setPixelSize(qMax(8, h / 20));
    m_metrics = QFontMetrics(m_font);
    m_background = scene;
    m_frame = QImage(size, QImage::Format_RGB32);
    m_settings = s;
    m_prepared = true;
}

QColor PictureMaker::Adjust(const QColor& color) const {
    const float in[3] = {static_cast<float>(color.red()), static_cast<float>(color.green()),
                         static_cast<float>(color.blue())};
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const float v = m_matrix[i * 3] * in[0] + m_matrix[i * 3 + 1] * in[1] + m_matrix[i * 3 + 2] * in[2];
        out[i] = qBound(0, qRound((v - 128) * m_gain + 128 + m_offset), 255);
    }
    return QColor(out[0], out[1], out[2]);
}

QByteArray PictureMaker::MakeFrame(const PictureSettings& s, qint64 nowMs, const QDateTime& clock) {
    if (!m_prepared || !s.SameLook(m_settings)) Prepare(s);
    m_settings = s;
    std::memcpy(m_frame.bits(), m_background.constBits(), static_cast<size_t>(m_background.sizeInBytes()));
    const int w = m_frame.width(), h = m_frame.height();
    QPainter p(&m_frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A soft cloud drifting slowly over the sky.
    const double drift = std::fmod(nowMs / 1000.0 * w / 60.0, w * 1.4) - w * 0.2;
    p.setBrush(Adjust(QColor(205, 220, 240)));
    p.drawEllipse(QPointF(drift, h * 0.12), w * 0.09, h * 0.04);
    // A dial whose hand turns once a minute.
    const QPointF centre(w - h / 8.0, h / 8.0);
    const double r = h / 12.0;
    p.setBrush(Adjust(QColor(235, 235, 225)));
    p.drawEllipse(centre, r, r);
    const double a = (nowMs % 60000) / 60000.0 * 2 * M_PI;
    p.setPen(QPen(Adjust(QColor(40, 40, 40)), qMax(1.0, h / 240.0)));
    p.drawLine(centre, centre + QPointF(qSin(a) * r * 0.9, -qCos(a) * r * 0.9));
    // The crossing object: a dark upright figure walking left to right over the ground.
    if (Crossing(nowMs)) {
        const double t = static_cast<double>(nowMs - m_crossStartMs) / kCrossingMs;
        const double fh = h * m_crossSize / 100.0, fw = qMax(2.0, fh / 3);
        const double x = -fw + (w + fw) * t;
        p.setPen(Qt::NoPen);
        p.setBrush(Adjust(QColor(25, 25, 30)));
        p.drawRect(QRectF(x, h * 0.85 - fh, fw, fh));
    }
    DrawOverlay(p, clock);
    p.end();
    return m_codec.Encode(m_frame, s.Quality());
}

void PictureMaker::DrawOverlay(QPainter& p, const QDateTime& clock) {
    const int h = m_frame.height();
    const QFontMetrics& fm = m_metrics;
    p.setFont(m_font);
    p.setPen(Qt::white);
    // The name and clock end just left of the dial: the viewer puts its camera button on the
    // picture's top-left corner, which would hide the start of the name.
    const QString title = m_settings.name + QStringLiteral("  ") + clock.toString(QStringLiteral("HH:mm:ss"));
    const int margin = fm.height() / 3;
    const int dialLeft = m_frame.width() - h * 5 / 24;
    const int x = qMax(margin, dialLeft - margin - fm.horizontalAdvance(title));
    p.drawText(QPoint(x, fm.ascent() + 2), title);
    if (m_settings.dateMode != 1 && m_settings.dateMode != 2) return;
    const QString stamp = clock.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QRect box(0, h - fm.height() - 4, fm.horizontalAdvance(stamp) + fm.height(), fm.height() + 4);
    if (m_settings.dateMode == 1) p.fillRect(box, Qt::black);
    p.setPen(m_settings.dateMode == 1 ? Qt::white : Qt::yellow);
    p.drawText(box, Qt::AlignCenter, stamp);
}

}  // namespace camsim
