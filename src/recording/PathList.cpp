#include "recording/PathList.h"

#include "capture/RecordingFiles.h"

#include <array>

namespace recpaths {

int PathNumber(const QString& rowName) {
    for (int n = 1; n <= kPathCount; ++n)
        if (rowName == QStringLiteral("Path%1").arg(n)) return n;
    return 0;
}

bool BlankPath(const QString& folder) {
    // The engine's own choice of paths decides what it passes over.
    return recfiles::PathOrder(1, 1, std::array<QString, 4>{folder}).isEmpty();
}

bool PathList::Checked(int n) const { return n >= 1 && n <= kPathCount && (m_sele & bit(n)); }

bool PathList::otherChecked(int n) const {
    for (int m = 1; m <= kPathCount; ++m)
        if (m != n && Checked(m)) return true;
    return false;
}

// Path n goes unchecked: the working mark moves to the first other checked path in the order
// 1..4; with none left, path n stays checked and becomes the working path.
void PathList::uncheck(int n) {
    for (int m = 1; m <= kPathCount; ++m) {
        if (m == n || !Checked(m)) continue;
        m_working = int16_t(m);
        clearBit(n);
        return;
    }
    m_working = int16_t(n);
    setBit(n);
}

void PathList::CheckChanged(int n, bool checked) {
    if (n < 1 || n > kPathCount) return;
    if (checked) setBit(n);
    else uncheck(n);
}

void PathList::ApplyDialog(int n, bool usable, bool working) {
    if (n < 1 || n > kPathCount) return;
    if (usable) {
        setBit(n);
        if (working) m_working = int16_t(n);
        return;
    }
    // An unchecked path keeps the working mark only where no other path is usable.
    if (working || m_working == n || !otherChecked(n)) uncheck(n);
    else clearBit(n);
}

}  // namespace recpaths
