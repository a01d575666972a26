#pragma once
// Motion detection on successive pictures: the luma of each picture (at 1/8 scale, one value per
// 8x8 block of the camera picture) is cut into a grid of blocks; motion is a block whose mean
// luma moved by more than the threshold of the sensitivity since the previous picture.
// Sensitivity runs from 1 (only large, strong changes) to 30 (small changes).
#include <QImage>
#include <QList>

namespace camera {

class MotionDetector {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 6;
    static constexpr int kSampleMs = 200;

    // Mean luma difference a block must exceed at a sensitivity (clamped to 1..30).
    static int Threshold(int sensitivity);

    // Compares the picture (Grayscale8) with the previous one; true on motion. The first
    // picture, and one of another size, only becomes the reference.
    bool Feed(const QImage& luma, int sensitivity);
    void Reset() { m_previous.clear(); }

private:
    QList<int> BlockMeans(const QImage& luma) const;
    QList<int> m_previous;
    QSize m_size;
};

}  // namespace camera
