#include "platform/camera/JpegCodec.h"

#include <turbojpeg.h>

namespace camera {
namespace {
// The library's pixel format that matches QImage::Format_RGB32 in memory.
constexpr int kPixelRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
}  // namespace

JpegCodec::JpegCodec() : m_encoder(tjInitCompress()), m_decoder(tjInitDecompress()) {}

JpegCodec::~JpegCodec() {
    if (m_encoder) tjDestroy(m_encoder);
    if (m_decoder) tjDestroy(m_decoder);
}

QByteArray JpegCodec::Encode(const QImage& image, int quality) {
    int pixelFormat = -1;
    switch (image.format()) {
    case QImage::Format_Grayscale8: pixelFormat = TJPF_GRAY; break;
    case QImage::Format_RGB888: pixelFormat = TJPF_RGB; break;
    case QImage::Format_RGB32: pixelFormat = kPixelRgb32; break;
    default: break;
    }
    const bool gray = pixelFormat == TJPF_GRAY;
    if (!m_encoder || image.isNull() || pixelFormat < 0) return {};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(m_encoder, image.constBits(), image.width(), static_cast<int>(image.bytesPerLine()),
                               image.height(), pixelFormat, &out, &size,
                               gray ? TJSAMP_GRAY : TJSAMP_420, qBound(1, quality, 100), TJFLAG_FASTDCT);
    QByteArray jpeg;
    if (rc == 0) jpeg = QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    tjFree(out);
    return jpeg;
}

QSize JpegCodec::ImageSize(const QByteArray& jpeg) {
    int w = 0, h = 0, sub = 0, space = 0;
    if (!m_decoder || jpeg.isEmpty() ||
        tjDecompressHeader3(m_decoder, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                            static_cast<unsigned long>(jpeg.size()), &w, &h, &sub, &space) != 0)
        return {};
    return {w, h};
}

QImage JpegCodec::Decode(const QByteArray& jpeg, QSize atLeast) {
    const QSize full = ImageSize(jpeg);
    if (!full.isValid()) return {};
    int num = 1, denom = 1;
    if (!atLeast.isEmpty()) {
        int count = 0;
        const tjscalingfactor* factors = tjGetScalingFactors(&count);
        // Factors come largest first; keep the last one that still covers the wanted size.
        for (int i = 0; i < count; ++i) {
            const tjscalingfactor f = factors[i];
            if (f.num > f.denom) continue;
            if (TJSCALED(full.width(), f) < atLeast.width() || TJSCALED(full.height(), f) < atLeast.height()) continue;
            if (f.num * denom < num * f.denom) {
                num = f.num;
                denom = f.denom;
            }
        }
    }
    return DecodeScaled(jpeg, full, num, denom, false);
}

QImage JpegCodec::DecodeLumaEighth(const QByteArray& jpeg) {
    const QSize full = ImageSize(jpeg);
    return full.isValid() ? DecodeScaled(jpeg, full, 1, 8, true) : QImage();
}

QImage JpegCodec::DecodeScaled(const QByteArray& jpeg, QSize full, int num, int denom, bool gray) {
    const tjscalingfactor f{num, denom};
    QImage image(TJSCALED(full.width(), f), TJSCALED(full.height(), f),
                 gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    const int rc = tjDecompress2(m_decoder, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                 static_cast<unsigned long>(jpeg.size()), image.bits(), image.width(),
                                 static_cast<int>(image.bytesPerLine()), image.height(), gray ? TJPF_GRAY : kPixelRgb32,
                                 TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE);
    return rc == 0 ? image : QImage();
}

}  // namespace camera
