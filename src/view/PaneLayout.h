#pragma once
// The arithmetic of the view window's panes and pages, without the window: which cameras a page
// of a view mode shows, where each pane lies in the client area, and the picture size each
// camera control is told. The window applies the result to its controls and buttons.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace panes {

// The view modes: 0 one pane, 1 four, 2 nine, 3 sixteen; any other value shows nothing.
// Pages of a view mode for the cameras of the profile (0 for any other mode).
int PageCount(int viewMode, int cameras);
// The page of a view mode that shows a camera slot; -1 for a mode that keeps its page.
int PageOf(int viewMode, int slot);

// One shown camera: the control (and button) index it uses, its pane in client pixels (which
// may be fractional), the picture size its control is told and its button's caption.
struct Pane {
    int ctrl;
    int slot;
    double left, top, width, height;
    int viewWidth, viewHeight;
    QString caption;
};

// The control index of a record slot: -1 when the record's index lies outside 0..15 (only an
// edited profile holds such a value; the camera then has no control to show it through).
using CtrlIndexOf = std::function<int(int slot)>;

// The panes of one page of a view mode in a client area of w x h pixels. nullopt: the layout
// must leave the previous arrangement on the screen (no camera, or a page beyond the last
// camera). Otherwise every control and button is first hidden, then the panes are shown; a mode
// outside 0..3 gives no pane (everything hidden).
std::optional<std::vector<Pane>> PanesOfPage(int viewMode, int page, double w, double h, int cameras,
                                             const CtrlIndexOf& ctrlIndexOf);

// The picture's turn after one rotation step: clockwise 0, 270, 180, 90, 0; counter-clockwise
// 0, 90, 180, 270, 0 (an angle off the steps, such as 45, comes back onto them).
int32_t NextRotateAngle(int32_t angle, bool clockwise);

}  // namespace panes
