#include "capture/RecordingSchedule.h"

#include "util/modValue.h"

namespace recsched {
namespace {
// Schedules and stored times count in whole seconds.
QDateTime wholeSeconds(const QDateTime& t) { return t.addMSecs(-t.time().msec()); }

bool empty(const WeekSchedule& s) { return !s.start.isValid() || !s.stop.isValid() || s.start == s.stop; }
bool empty(const DateSchedule& s) { return !s.start.isValid() || !s.stop.isValid() || s.stop <= s.start; }

bool scheduledOn(const WeekSchedule& s, const QDate& day) { return (s.days & WeekdayBit(day)) != 0; }

// The latest start of the week schedule at or before now: today's once its start time has come,
// else yesterday's (a window across midnight may still be open). Invalid when neither day is one
// of the schedule's.
QDateTime lastStart(const WeekSchedule& s, const QDateTime& now) {
    const QDate today = now.date();
    if (scheduledOn(s, today) && now.time() >= s.start) return QDateTime(today, s.start);
    const QDate yesterday = today.addDays(-1);
    if (scheduledOn(s, yesterday)) return QDateTime(yesterday, s.start);
    return QDateTime();
}

bool startWindowFrom(const QDateTime& start, const QDateTime& now) {
    if (!start.isValid()) return false;
    const qint64 s = start.secsTo(now);
    return s >= 0 && s < kStartWindowSeconds;
}

QTime timeOf(const QVariant& v) { return val::ParseDateTime(val::CStr(v)).time(); }
QDate dateOf(const QVariant& v) { return val::ParseDateTime(val::CStr(v)).date(); }
}  // namespace

std::optional<qint64> SecondsSince(const QString& stored, const QDateTime& now) {
    const QDateTime then = val::ParseDateTime(stored);
    if (!then.isValid()) return std::nullopt;
    const qint64 s = then.secsTo(wholeSeconds(now));
    if (s < 0) return std::nullopt;
    return s;
}

double SizeLimitBytes(int32_t units, bool dynamicRecording) {
    if (units <= 0) return 0;
    return units * (dynamicRecording ? kDynamicSizeUnit : kSizeUnit);
}

bool SizeLimitReached(qint64 fileSize, int32_t units, bool dynamicRecording) {
    const double limit = SizeLimitBytes(units, dynamicRecording);
    return limit > 0 && static_cast<double>(fileSize) >= limit;
}

bool TimeLimitReached(const QString& openedAt, int32_t minutes, const QDateTime& now) {
    if (minutes <= 0) return false;
    const std::optional<qint64> elapsed = SecondsSince(openedAt, now);
    return !elapsed || *elapsed >= static_cast<qint64>(minutes) * 60;
}

int32_t WeekdayBit(const QDate& day) { return 1 << (day.dayOfWeek() % 7); }

WeekSchedule ReadWeekSchedule(const QVariant& startTime, const QVariant& stopTime, const QVariant& days) {
    return {timeOf(startTime), timeOf(stopTime), val::CLng(days)};
}

DateSchedule ReadDateSchedule(const QVariant& startDate, const QVariant& startTime, const QVariant& stopDate,
                              const QVariant& stopTime) {
    const QDate d1 = dateOf(startDate), d2 = dateOf(stopDate);
    const QTime t1 = timeOf(startTime), t2 = timeOf(stopTime);
    DateSchedule s;
    if (d1.isValid() && t1.isValid()) s.start = QDateTime(d1, t1);
    if (d2.isValid() && t2.isValid()) s.stop = QDateTime(d2, t2);
    return s;
}

bool InWindow(const WeekSchedule& s, const QDateTime& now) {
    if (empty(s)) return false;
    const QDateTime n = wholeSeconds(now);
    const QTime t = n.time();
    if (s.start < s.stop) return scheduledOn(s, n.date()) && t >= s.start && t <= s.stop;
    return (scheduledOn(s, n.date()) && t >= s.start) || (scheduledOn(s, n.date().addDays(-1)) && t <= s.stop);
}

bool InWindow(const DateSchedule& s, const QDateTime& now) {
    if (empty(s)) return false;
    const QDateTime n = wholeSeconds(now);
    return n >= s.start && n < s.stop;
}

bool StopReached(const WeekSchedule& s, const QDateTime& now) {
    return !InWindow(s, now) || wholeSeconds(now).time() == s.stop;
}

bool StopReached(const DateSchedule& s, const QDateTime& now) { return !InWindow(s, now); }

bool StartWindowOpen(const WeekSchedule& s, const QDateTime& now) {
    const QDateTime n = wholeSeconds(now);
    return InWindow(s, n) && startWindowFrom(lastStart(s, n), n);
}

bool StartWindowOpen(const DateSchedule& s, const QDateTime& now) {
    const QDateTime n = wholeSeconds(now);
    return InWindow(s, n) && startWindowFrom(s.start, n);
}

bool MotionRunOut(const QString& lastMotion, const QDateTime& now) {
    const std::optional<qint64> elapsed = SecondsSince(lastMotion, now);
    return !elapsed || *elapsed > kMotionRunOutSeconds;
}

CyclePhase TriggerPhase(std::optional<qint64> elapsed, int32_t onTime, int32_t interval) {
    if (!elapsed) return CyclePhase::Over;
    if (*elapsed < onTime) return CyclePhase::On;
    if (*elapsed < interval) return CyclePhase::Off;
    return CyclePhase::Over;
}

bool OnTimeOver(std::optional<qint64> elapsed, int32_t onTime) { return !elapsed || *elapsed > onTime; }

}  // namespace recsched
