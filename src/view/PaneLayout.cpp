#include "view/PaneLayout.h"

#include "util/modValue.h"

namespace panes {

int PageCount(int viewMode, int cameras) {
    switch (viewMode) {
    case 0: return cameras;
    case 1: return (cameras + 3) / 4;
    case 2: return (cameras + 8) / 9;
    case 3: return (cameras + 15) / 16;
    default: return 0;
    }
}

int PageOf(int viewMode, int slot) {
    switch (viewMode) {
    case 0: return slot;
    case 1: return slot / 4;
    case 2: return slot <= 8 ? 0 : 1;
    case 3: return 0;
    default: return -1;
    }
}

namespace {

// The grid side of a view mode, 0 for a mode that shows nothing.
int GridSide(int viewMode) { return viewMode >= 0 && viewMode <= 3 ? viewMode + 1 : 0; }

// A page beyond the last camera keeps what is on the screen; the sixteen panes ignore the page.
bool PageExists(int viewMode, int page, int cameras) {
    return viewMode < 0 || viewMode > 2 || page < PageCount(viewMode, cameras);
}

}  // namespace

std::optional<std::vector<Pane>> PanesOfPage(int viewMode, int page, double w, double h, int cameras,
                                             const CtrlIndexOf& ctrlIndexOf) {
    if (cameras <= 0 || !PageExists(viewMode, page, cameras)) return std::nullopt;
    std::vector<Pane> shown;
    const int n = GridSide(viewMode);
    if (n == 0) return shown;
    const int perPage = n * n;
    const int first = viewMode == 0 ? page : viewMode == 3 ? 0 : perPage * page;
    const double pw = w / n, ph = h / n;
    for (int p = 0; p < perPage; ++p) {
        const int slot = first + p;
        if (slot > cameras - 1) break;
        if (slot < 0) continue;
        const int ctrl = ctrlIndexOf(slot);
        if (ctrl < 0 || ctrl > 15) continue;  // no control to show it through
        const int column = p % n, row = p / n;
        shown.push_back({ctrl, slot, column * pw, row * ph, pw, ph, static_cast<int>(val::RoundHalfEven(pw)),
                         static_cast<int>(val::RoundHalfEven(ph)), QString::number(slot)});
    }
    return shown;
}

int32_t NextRotateAngle(int32_t angle, bool clockwise) {
    if (clockwise) {
        if (angle < 90) angle = 360;
        return angle - 90;
    }
    const int64_t turned = int64_t{angle} + 90;
    return turned > 359 ? 0 : static_cast<int32_t>(turned);
}

}  // namespace panes
