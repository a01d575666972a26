#pragma once
// JPEG encoding and decoding for the camera stand-in, through libturbojpeg. One codec object
// per thread: a handle of the library must not be shared between threads.
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace camera {

class JpegCodec {
public:
    JpegCodec();
    ~JpegCodec();
    JpegCodec(const JpegCodec&) = delete;
    JpegCodec& operator=(const JpegCodec&) = delete;

    // Encodes an RGB32, RGB888 or Grayscale8 image at quality 1..100 (4:2:0 for colour); empty on failure.
    QByteArray Encode(const QImage& image, int quality);
    // The picture size stored in a JPEG; invalid when the data is not a JPEG.
    QSize ImageSize(const QByteArray& jpeg);
    // Decodes at the smallest of the library's scales that still covers atLeast (in both
    // directions); an empty atLeast decodes at full size. RGB32; null image on failure.
    QImage Decode(const QByteArray& jpeg, QSize atLeast = {});
    // Decodes the luma only at 1/8 scale (the DC of every 8x8 block: nearly free).
    QImage DecodeLumaEighth(const QByteArray& jpeg);

private:
    // full: the size the JPEG's header gives.
    QImage DecodeScaled(const QByteArray& jpeg, QSize full, int num, int denom, bool gray);
    void* m_encoder = nullptr;
    void* m_decoder = nullptr;
};

}  // namespace camera
