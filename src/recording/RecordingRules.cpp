#include "recording/RecordingRules.h"

#include "capture/RecordingSchedule.h"
#include "util/modBitOps.h"
#include "util/modValue.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace recrules {

int StepLimit(const QString& shown, int direction, const LimitBox& box) {
    double number = 0;
    if (!val::ParseNumber(shown, number)) return box.fallback;
    const double whole = val::RoundHalfEven(number);
    if (whole < box.min || whole > box.max) return box.fallback;
    return std::clamp(static_cast<int>(whole) + (direction > 0 ? 1 : -1), box.min, box.max);
}

QString LastTwoCharacters(const QString& text) { return text.size() > 2 ? text.right(2) : text; }

int32_t DayBit(int day) {
    // Any Sunday: the days that follow it are Monday to Saturday.
    static const QDate aSunday(2023, 1, 1);
    return recsched::WeekdayBit(aSunday.addDays(day));
}

WeekDays DaysOf(int32_t week) {
    WeekDays days{};
    for (int i = 0; i < kDaysOfWeek; ++i) days[i] = (week & DayBit(i)) != 0;
    return days;
}

int32_t WeekOf(const WeekDays& days) {
    int32_t week = 0;
    for (int i = 0; i < kDaysOfWeek; ++i)
        if (days[i]) week |= DayBit(i);
    return week;
}

int16_t MotionModeWith(int16_t mode, bool alarmBeep, bool alarmMail) {
    for (auto [bit, on] : {std::pair{kAlarmBeepBit, alarmBeep}, std::pair{kAlarmMailBit, alarmMail}}) {
        if (on) BitSetInteger(mode, bit);
        else BitClearInteger(mode, bit);
    }
    return mode;
}

BoxCheck CheckMotionBox(const QString& text, int limit) {
    double number = 0;
    if (!val::ParseNumber(text, number)) return BoxCheck::NoNumber;
    const double whole = val::RoundHalfEven(number);
    if (whole > std::numeric_limits<int16_t>::max() || whole < std::numeric_limits<int16_t>::min())
        return BoxCheck::AboveLimit;
    return whole > limit ? BoxCheck::AboveLimit : BoxCheck::Passes;
}

QString MinutesText(const QVariant& seconds) { return QString::number(val::CDbl(seconds) / 60.0, 'g', 15); }

std::optional<int32_t> StoredSeconds(const QString& text, int unitSeconds, int32_t fallbackSeconds) {
    double number = 0;
    if (!val::ParseNumber(text, number)) return std::nullopt;
    const double seconds = val::RoundHalfEven(number * unitSeconds);
    if (!std::isfinite(seconds) || seconds > std::numeric_limits<int32_t>::max() ||
        seconds < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return seconds < 1 ? fallbackSeconds : static_cast<int32_t>(seconds);
}

int SensitivityPosition(const QVariant& stored) {
    return std::clamp(static_cast<int>(val::CLng(stored)), kSensitivityMin, kSensitivityMax);
}

}  // namespace recrules
