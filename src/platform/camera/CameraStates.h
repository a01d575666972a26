#pragma once
// The values of the camera control's ViewState.
namespace camera {
enum ViewStateValue : int {
    NotConnected = 0,
    Connected = 1,
    Recording = 2,
};
}  // namespace camera
