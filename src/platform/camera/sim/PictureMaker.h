#pragma once
// The live picture of a simulated camera: a still scene (sky, ground, a few buildings) with
// moving content (a sweeping dial hand), the camera's name and clock, the date stamp when
// asked, and now and then an object crossing the scene (a motion event). Brightness, contrast
// and hue (1..128, 64 neutral) are applied to every colour. MakeFrame gives the picture as the
// camera sends it: a JPEG at the camera's resolution and compression.
//
// The ambient movement is kept small and soft on purpose: only a crossing object changes the
// picture enough for a motion detector, the clock and the dial hand do not.
#include "platform/camera/JpegCodec.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>

namespace camsim {

struct PictureSettings {
    QString name;
    int resolution = 2;   // device parameter "ImageResolution": 0 160x120, 1 320x240, 2 640x480
    int compression = 2;  // "ImageCompression": 0 very low .. 4 very high
    int frameRate = 0;    // "ImageFrameRate": frames per second, 0 = auto
    int brightness = 64;
    int contrast = 64;
    int hue = 64;
    int dateMode = 0;  // 0 none, 1 opaque, 2 transparent

    QSize Size() const;
    int Fps() const;      // the rate the camera sends at
    int Quality() const;  // JPEG quality of the compression setting
    bool SameLook(const PictureSettings& o) const;
};

class PictureMaker {
public:
    // Starts an object crossing the scene; size is its height in percent of the picture
    // (small objects of a few percent are what a sensitive detector should still see).
    void StartCrossing(int sizePercent, qint64 nowMs);
    bool Crossing(qint64 nowMs) const { return nowMs < m_crossEndMs; }
    static constexpr int kCrossingMs = 1500;

    // Renders and encodes the frame for the time nowMs (ms since the stream began) showing
    // the device clock. Empty on failure.
    QByteArray MakeFrame(const PictureSettings& settings, qint64 nowMs, const QDateTime& clock);

private:
    void Prepare(const PictureSettings& settings);
    QColor Adjust(const QColor& c) const;
    void DrawOverlay(class QPainter& p, const QDateTime& clock);

    PictureSettings m_settings;
    bool m_prepared = false;
    QImage m_background;
    QImage m_frame;
    QFont m_font;  // of the overlay texts, sized to the picture
    QFontMetrics m_metrics{m_font};
    float m_matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float m_gain = 1;
    float m_offset = 0;
    qint64 m_crossStartMs = 0;
    qint64 m_crossEndMs = -1;
    int m_crossSize = 0;
    camera::JpegCodec m_codec;
};

}  // namespace camsim
