#pragma once
// The value rules of the recording settings that need no window: the Recording tab's limit boxes
// and their arrows, the schedule's weekday bits, and the motion dialog's boxes with their
// minutes and seconds.
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>

namespace recrules {

// ---- the Recording tab's limit boxes ------------------------------------------------------

// A limit box's range and the value its arrows put in place of no number or one out of range.
struct LimitBox {
    int min;
    int max;
    int fallback;
};
inline constexpr LimitBox kTimeLimit{10, 30, 20};      // txtLimitTime, minutes
inline constexpr LimitBox kFileSizeLimit{10, 50, 30};  // txtLimitFileSize, megabytes

// The value an arrow click (direction +1 up, -1 down) gives the box, from the number the box
// shows (rounded half to even): one step within the range, the range's end stays where it is;
// a text that is no number, or a number out of range, gives the fallback.
int StepLimit(const QString& shown, int direction, const LimitBox& box);

// The two-character rule of the limit boxes: a longer text keeps its last two characters.
QString LastTwoCharacters(const QString& text);

// ---- the schedule's weekdays --------------------------------------------------------------

constexpr int kDaysOfWeek = 7;  // day 0 is Sunday, 6 Saturday
using WeekDays = std::array<bool, kDaysOfWeek>;

// The bit of day 0..6 in AVIRecordingWeek, numbered as the recording supervisor reads it.
int32_t DayBit(int day);
WeekDays DaysOf(int32_t week);
int32_t WeekOf(const WeekDays& days);

// ---- the motion dialog ---------------------------------------------------------------------

// The reactions of MotionDetectMode that the motion dialog owns: bit value 1 the alarm beep,
// bit value 8 the alarm e-mail. The other bits (record on motion, dynamic) belong to the
// Recording tab and are kept.
inline constexpr int kAlarmBeepBit = 0;
inline constexpr int kAlarmMailBit = 3;
int16_t MotionModeWith(int16_t mode, bool alarmBeep, bool alarmMail);

// ---- the motion dialog's boxes ------------------------------------------------------------

// A box of the motion dialog: what replaces a text that is no number, the highest value it
// takes and the message (section "frmProperty") of a value above it.
struct MotionBox {
    const char* fallback;
    int limit;
    const char* messageKey;
};
inline constexpr MotionBox kNextTimeBox{"0", 60, "str_frmProperty_Msg73"};  // seconds between mails
inline constexpr MotionBox kOnTimeBox{"1", 300, "str_frmProperty_Msg74"};   // seconds on
inline constexpr MotionBox kIntervalBox{"5", 60, "str_frmProperty_Msg75"};  // minutes per cycle

enum class BoxCheck { Passes, NoNumber, AboveLimit };
// The change rule's verdict on a box's text: its number rounded half to even is compared with
// the limit; a number too large for 16 bits either way counts as above it. No lower limit.
BoxCheck CheckMotionBox(const QString& text, int limit);

// A trigger interval of seconds as the minutes its box shows (90 shows "1.5"). Raises Type
// mismatch (13) for a value that is no number.
QString MinutesText(const QVariant& seconds);

// The seconds a trigger box stores: its number times unitSeconds (1 for the on-time, 60 for the
// interval in minutes), rounded half to even, so a shown value comes back unchanged. A result
// below one second gives fallbackSeconds (an output cycle needs time to run); no value for a
// text that is no number or a result beyond 32 bits (the setting is then left as it is).
std::optional<int32_t> StoredSeconds(const QString& text, int unitSeconds, int32_t fallbackSeconds);
inline constexpr int32_t kOnTimeFallback = 1;      // seconds
inline constexpr int32_t kIntervalFallback = 300;  // seconds: the box's 5 minutes

// The sensitivity slider's range and the position a stored MotionSensitivity takes (clamped into
// the range). Raises as the 32-bit conversion does for a value that is no number.
inline constexpr int kSensitivityMin = 1;
inline constexpr int kSensitivityMax = 30;
int SensitivityPosition(const QVariant& stored);

}  // namespace recrules
