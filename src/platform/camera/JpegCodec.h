#pragma once
// JPEG encoding and decoding for the camera stand-in, through libturbojpeg. One codec object
// per thread: a handle of the library must not be shared between threads.
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace camera {

class JpegCodec {
public:
    // One of the library's decode scales, num / denom.
    struct Scale {
        int num = 1;
        int denom = 1;
        bool operator==(const Scale&) const = default;
    };
    // A picture drawn within this many pixels of its fitted size (in each direction) is drawn
    // as it is: the few pixels of border or overhang cost less than resampling every frame.
    static constexpr int kNearPixels = 4;

    // The size of a picture of size full decoded at scale.
    static QSize ScaledSize(QSize full, Scale scale);
    // True when a picture of this size, fitted into area keeping its proportions, comes within
    // kNearPixels of its own size: it can be drawn without resampling.
    static bool NearFit(QSize picture, QSize area);
    // The decode scale, of 1/8, 1/4, 1/2 and 1, for showing a picture of size full in area
    // (keeping its proportions): the one that comes near the fitted size (NearFit), else the
    // smallest that covers it, to be resampled down once. An empty area: full size.
    static Scale DisplayScale(QSize full, QSize area);

    JpegCodec();
    ~JpegCodec();
    JpegCodec(const JpegCodec&) = delete;
    JpegCodec& operator=(const JpegCodec&) = delete;

    // Encodes an RGB32, RGB888 or Grayscale8 image at quality 1..100 (4:2:0 for colour); empty on failure.
    QByteArray Encode(const QImage& image, int quality);
    // The picture size stored in a JPEG; invalid when the data is not a JPEG.
    QSize ImageSize(const QByteArray& jpeg);
    // Decodes at the DisplayScale for area; an empty area decodes at full size. RGB32; null
    // image on failure.
    QImage Decode(const QByteArray& jpeg, QSize area = {});
    // Decodes into image, which must be RGB32 at one of the scaled sizes of the JPEG (its
    // pixels are reused: no allocation). False on failure.
    bool DecodeInto(const QByteArray& jpeg, QImage& image);
    // Decodes into picture, which must be RGB32 of the size the picture is shown at: at the
    // library's scale of that size (DecodeInto), else at the DisplayScale for it and resampled
    // to it once, each pixel the average of those it covers (scratch holds that decode and is
    // reused). full: the JPEG's size when the caller has it (ImageSize). False on failure.
    bool DecodeFitted(const QByteArray& jpeg, QImage& picture, QImage& scratch, QSize full = {});
    // Decodes the luma only at 1/8 scale (the DC of every 8x8 block: nearly free).
    QImage DecodeLumaEighth(const QByteArray& jpeg);

private:
    // full: the size the JPEG's header gives.
    QImage DecodeScaled(const QByteArray& jpeg, QSize full, int num, int denom, bool gray);
    void* m_encoder = nullptr;
    void* m_decoder = nullptr;
};

}  // namespace camera
