#pragma once
// Server time and the calendar. The server's clock is the authority for everything that
// resets daily or weekly: a sync ("tm") learns the difference to the device's clock, and
// from then on the server time stamp is the device's plus that difference. The server's
// calendar runs at UTC+8.
//
//   TimeUtility::SyncTime([](bool ok) { ... });
//   int32_t now = TimeUtility::ServerTimeStamp();
//   int64_t midnight = TimeUtility::GetDayStart(now);          // 00:00 UTC+8 of that day
//   TimeUtility::ConvertSec2MMSS(59)                          // "00:59"
//
// A time stamp counts whole seconds since 1970-01-01 00:00:00 UTC. Dates carry no zone;
// each operation says which zone it means. The device's clock and zone come from
// engine::WallClock.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

class TimeUtility {
public:
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t Ticks1970 = 621355968000000000;
    static constexpr int64_t DaySeconds = 86400;
    // 2020-09-01 00:00 at UTC+8, and Monday 2020-06-15 00:00 at UTC+8.
    static constexpr int64_t DayReference = 1598889600;
    static constexpr int64_t WeekReference = 1592150400;

    // The server calendar's offset from UTC in hours.
    static inline int32_t ServerTimeZone = 8;
    // Server stamp minus device stamp, learned at the last successful sync.
    static inline int32_t _delaySeconds = 0;
    // The last sync succeeded; cleared when a sync starts.
    static inline bool IsSyncOK = false;
    // Set by a successful sync, cleared by a failed one.
    static inline bool FirstSynced = false;
    static inline bool lastIsFailed = false;

    // ---- Clock and server time ----
    // The device's time stamp (its clock in UTC), truncated to 32 bits.
    static int32_t GetCurrentSeconds();
    static int64_t GetCurrentSeconds(int64_t timeTick);
    static int32_t ServerTimeStamp();
    // Stores the difference to the device's clock.
    static void SetServerTimeStamp(int32_t value);
    // Asks the server for its time with "tm". Nothing is sent (and the callback is not
    // called) while the address configuration is not ready. An answer that is not a
    // decimal integer counts as a failed call.
    static void SyncTime(std::function<void(bool)> callback);
    static engine::DateTime Date1970();
    // The hours part of the device's offset from UTC (+5:30 gives 5).
    static int32_t TimeZoneHour();

    // ---- Server calendar (UTC+8) ----
    static engine::DateTime CurrentServerDate();
    static engine::DateTime TimeStampToServerDate(int64_t timeStamp);
    // 00:00 UTC+8 of the day holding the stamp (from the day reference on).
    static int64_t GetDayStart(int64_t unixTimeStamp);
    // Whole days since the week reference (a day count despite its name).
    static int32_t GetWeekNo(int64_t timeStamp);
    // 00:00 UTC of the current server day.
    static int32_t GetServerToDayZeroSecond();
    // 00:00 of t's server-calendar date, read on the device's clock.
    static int32_t GetTodayHour0(int64_t t);

    // ---- Device zone ----
    // The stamp of a date on the device's clock, its offset taken in whole hours.
    static int32_t LocalDateTimeToServerTimestamp(engine::DateTime date);
    // The date on the device's clock; the offset rounded to a multiple of 15 minutes.
    static engine::DateTime ServerTimestampToLocation(int64_t ts);
    static int64_t GetTimeStamp(engine::DateTime dt);
    static engine::DateTime GetDt(int64_t timestamp);
    // 1970 plus t seconds, no zone shift.
    static engine::DateTime GetTargetTime(int64_t t);
    // The same calendar date; the time of day does not count.
    static bool IsSameDay(engine::DateTime dt1, engine::DateTime dt2);
    // The same calendar day on the device's clock.
    static bool IsSameDay(int64_t t1, int64_t t2);

    // ---- Duration texts (seconds) ----
    static std::string GetStr_HourMinute(int64_t t);
    static std::string GetLeftStr(int64_t t);
    static std::string GetDayLeftStr(int64_t t);
    static std::string ConvertSec2HHMMSS(int64_t totalSec);
    static std::string ConvertSec2MMSS(int64_t totalSec);
    static std::string ConvertSec2HHMMSSL(int64_t totalSec);
    static std::string ConvertSec2MMSSL(int64_t totalSec);

    // ---- ISO 8601 durations ----
    // The span from date to date plus the duration (calendar months and years).
    static engine::TimeSpan GetIso8601(engine::DateTime date, std::string_view iso);
    // The number written directly before the first split in str; 0 when none.
    static int32_t GetIsoValue(std::string_view str, std::string_view split);
};
