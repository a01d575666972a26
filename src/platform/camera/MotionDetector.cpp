#include "platform/camera/MotionDetector.h"

#include <cstdlib>

namespace camera {

int MotionDetector::Threshold(int sensitivity) { return 6 + (30 - qBound(1, sensitivity, 30)) * 3 / 2; }

QList<int> MotionDetector::BlockMeans(const QImage& luma) const {
    const int w = luma.width(), h = luma.height();
    const int columns = qMin(w, kColumns), rows = qMin(h, kRows);
    QList<int> sums(columns * rows, 0);
    QList<int> counts(columns * rows, 0);
    for (int y = 0; y < h; ++y) {
        const uchar* line = luma.constScanLine(y);
        const int row = y * rows / h;
        for (int x = 0; x < w; ++x) {
            const int block = row * columns + x * columns / w;
            sums[block] += line[x];
            ++counts[block];
        }
    }
    for (int i = 0; i < sums.size(); ++i) sums[i] = counts[i] ? sums[i] / counts[i] : 0;
    return sums;
}

bool MotionDetector::Feed(const QImage& luma, int sensitivity) {
    if (luma.isNull() || luma.format() != QImage::Format_Grayscale8) return false;
    const QList<int> means = BlockMeans(luma);
    const bool compare = luma.size() == m_size && m_previous.size() == means.size();
    int peak = 0;  // the largest block difference
    if (compare)
        for (int i = 0; i < means.size(); ++i) peak = qMax(peak, std::abs(means[i] - m_previous[i]));
    m_previous = means;
    m_size = luma.size();
    return compare && peak > Threshold(sensitivity);
}

}  // namespace camera
