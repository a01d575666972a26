#include "platform/camera/JpegCodec.h"

#include <libyuv/scale_argb.h>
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

QSize JpegCodec::ScaledSize(QSize full, Scale scale) {
    const tjscalingfactor f{scale.num, scale.denom};
    return {TJSCALED(full.width(), f), TJSCALED(full.height(), f)};
}

bool JpegCodec::NearFit(QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty()) return false;
    const QSize fitted = picture.scaled(area, Qt::KeepAspectRatio);
    return qAbs(fitted.width() - picture.width()) <= kNearPixels &&
           qAbs(fitted.height() - picture.height()) <= kNearPixels;
}

JpegCodec::Scale JpegCodec::DisplayScale(QSize full, QSize area) {
    if (full.isEmpty() || area.isEmpty()) return {};
    // Only 1/8, 1/4, 1/2 and 1: the library's other scales run transforms without its fast
    // paths (3/4 takes longer than the whole picture, 3/8 as long as 1/2 and a resampling).
    static constexpr Scale kScales[] = {{1, 8}, {1, 4}, {1, 2}, {1, 1}};
    // A scale that needs no resampling...
    for (const Scale s : kScales)
        if (NearFit(ScaledSize(full, s), area)) return s;
    // ...else the smallest that covers the fitted size, so that the one resampling only shrinks.
    const QSize fitted = full.scaled(area, Qt::KeepAspectRatio);
    for (const Scale s : kScales) {
        const QSize size = ScaledSize(full, s);
        if (size.width() >= fitted.width() && size.height() >= fitted.height()) return s;
    }
    return {};
}

QImage JpegCodec::Decode(const QByteArray& jpeg, QSize area) {
    const QSize full = ImageSize(jpeg);
    if (!full.isValid()) return {};
    const Scale scale = DisplayScale(full, area);
    return DecodeScaled(jpeg, full, scale.num, scale.denom, false);
}

bool JpegCodec::DecodeInto(const QByteArray& jpeg, QImage& image) {
    if (!m_decoder || jpeg.isEmpty() || image.format() != QImage::Format_RGB32) return false;
    return tjDecompress2(m_decoder, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                         static_cast<unsigned long>(jpeg.size()), image.bits(), image.width(),
                         static_cast<int>(image.bytesPerLine()), image.height(), kPixelRgb32,
                         TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE) == 0;
}

bool JpegCodec::DecodeFitted(const QByteArray& jpeg, QImage& picture, QImage& scratch, QSize full) {
    if (full.isEmpty()) full = ImageSize(jpeg);
    if (full.isEmpty() || picture.isNull()) return false;
    const QSize decoded = ScaledSize(full, DisplayScale(full, picture.size()));
    if (decoded == picture.size()) return DecodeInto(jpeg, picture);
    if (scratch.size() != decoded || scratch.format() != QImage::Format_RGB32)
        scratch = QImage(decoded, QImage::Format_RGB32);
    if (scratch.isNull() || !DecodeInto(jpeg, scratch)) return false;
    return libyuv::ARGBScale(scratch.constBits(), static_cast<int>(scratch.bytesPerLine()), scratch.width(),
                             scratch.height(), picture.bits(), static_cast<int>(picture.bytesPerLine()),
                             picture.width(), picture.height(), libyuv::kFilterBox) == 0;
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
