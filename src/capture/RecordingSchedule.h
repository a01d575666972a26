#pragma once
// The time rules of unattended recording, as plain functions of the stored values and the
// clock: when a recording file has reached its size or time limit, when a schedule opens its
// start window and when its recording window is over, when a motion recording has run out, and
// where a trigger output stands in its on/off cycle.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace recsched {

constexpr qint64 kStartWindowSeconds = 300;    // a schedule start is due 0 to 299 s after the start time
constexpr qint64 kMotionRunOutSeconds = 30;    // a motion recording ends when no motion came for longer
constexpr double kSizeUnit = 1048576.0;        // AVIFileSize unit
constexpr double kDynamicSizeUnit = 792576.0;  // AVIFileSize unit of dynamic recording (774 KB)

// Whole seconds from a stored date and time to now. No value when the text is no date and time,
// or when it lies after now (the clock was put back since it was written).
std::optional<qint64> SecondsSince(const QString& stored, const QDateTime& now);

// The size limit in bytes of AVIFileSize units; 0 for a limit that is not positive (no limit).
double SizeLimitBytes(int32_t units, bool dynamicRecording);
bool SizeLimitReached(qint64 fileSize, int32_t units, bool dynamicRecording);

// The time limit of AVIFileTime minutes, counted from AVIOpenFileDate: reached once the elapsed
// time reaches it, or at once when the opening time cannot be read or lies ahead. A limit that
// is not positive is no limit.
bool TimeLimitReached(const QString& openedAt, int32_t minutes, const QDateTime& now);

// The bit of a day in AVIRecordingWeek: 1 Sunday, 2 Monday, ... 64 Saturday.
int32_t WeekdayBit(const QDate& day);

// A week schedule: the same daily window on the days of the week's bits. A stop earlier than the
// start runs across midnight into the next day; a start equal to the stop is an empty window.
struct WeekSchedule {
    QTime start;  // invalid: unreadable, the schedule is empty
    QTime stop;
    int32_t days = 0;
};

// A date schedule: one window from a start date and time to a stop date and time.
struct DateSchedule {
    QDateTime start;  // invalid: unreadable, the schedule is empty
    QDateTime stop;
};

// Reads the stored texts leniently (a time "HH:mm:ss", a date "yyyy-MM-dd").
WeekSchedule ReadWeekSchedule(const QVariant& startTime, const QVariant& stopTime, const QVariant& days);
DateSchedule ReadDateSchedule(const QVariant& startDate, const QVariant& startTime, const QVariant& stopDate,
                              const QVariant& stopTime);

// Inside the recording window: a week window holds its stop second (it ends from the next one),
// a date window ends at its stop date and time.
bool InWindow(const WeekSchedule& s, const QDateTime& now);
bool InWindow(const DateSchedule& s, const QDateTime& now);

// The stop time has come: now lies outside the recording window or in its stop second (which a
// week window still holds).
bool StopReached(const WeekSchedule& s, const QDateTime& now);
bool StopReached(const DateSchedule& s, const QDateTime& now);

// Inside the start window: the first 300 seconds of a recording window, also across midnight.
bool StartWindowOpen(const WeekSchedule& s, const QDateTime& now);
bool StartWindowOpen(const DateSchedule& s, const QDateTime& now);

// A motion recording has run out: more than 30 whole seconds since the last motion (a last
// motion that cannot be read, or lies ahead, counts as long ago).
bool MotionRunOut(const QString& lastMotion, const QDateTime& now);

// Where a trigger output stands in its cycle, from the seconds since the cycle began: on during
// the on-time, off until the interval, then the cycle is over. A start that cannot be read (or
// lies ahead) counts as a cycle that is over.
enum class CyclePhase { On, Off, Over };
CyclePhase TriggerPhase(std::optional<qint64> elapsed, int32_t onTime, int32_t interval);
// Outside a motion recording an output goes off once its on-time is over.
bool OnTimeOver(std::optional<qint64> elapsed, int32_t onTime);

}  // namespace recsched
