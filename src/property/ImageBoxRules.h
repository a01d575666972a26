#pragma once
// The image levels (brightness, contrast and hue, 1 to 128) as their boxes and sliders show them
// and as the camera's live adjustment takes them: what leaving a level box leads to, and the
// values of a live push.
#include <QString>
#include <array>
#include <cstdint>

namespace imagebox {

constexpr int16_t kMinLevel = 1;
constexpr int16_t kMaxLevel = 128;
constexpr int16_t kResetLevel = 64;  // an empty box's level, and what a box that is no number falls back to

enum class BoxAction {
    Push,     // the level goes to the slider and the camera
    Correct,  // out of range: the operator is told, the box shows the nearer bound, nothing is pushed
    Reset,    // no 16-bit number: box and slider show 64 without a message, nothing is pushed
};

struct BoxCheck {
    BoxAction action = BoxAction::Reset;
    int16_t level = kResetLevel;  // Push: the level; Correct: the bound; Reset: 64
    QString text;                 // what the box shows afterwards
    bool operator==(const BoxCheck&) const = default;
};

// A level box's text read as the camera's 16-bit number (leniently: blanks, a fraction rounded
// half to even, "&H" hex). An empty box counts as 64.
BoxCheck CheckBoxText(const QString& text);

// The seven values of SetImageAdjustment (resolution, compression, frame rate, brightness,
// contrast, hue, light frequency) for one level at its position, counted from 1 (4 brightness,
// 5 contrast, 6 hue): the level there, -1 ("keep") at every other position.
std::array<int16_t, 7> AdjustmentValues(int position, int16_t level);

}  // namespace imagebox
