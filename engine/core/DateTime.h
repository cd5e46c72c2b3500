#pragma once
// Dates and times: 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian),
// with a kind that says whether a date is UTC, local, or unspecified.
//
// The wall clock and the local zone are injected (WallClock): the system clock and the
// system's zone by default, fixed values in tests. Nothing here reads the TZ variable or
// <chrono>'s zone database.
//
//   DateTime d(2021, 1, 31);
//   d.AddMonths(1).ToString("yyyy-MM-dd")          -> "2021-02-28"
//   DateTime::FromUnixSeconds(0).Ticks()            -> 621355968000000000
//
// Out-of-range results (before 0001-01-01, after 9999-12-31) are logged and clamped.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    // From a count of units; fractions are rounded to the nearest tick.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double ms);

    constexpr int64_t Ticks() const { return ticks_; }
    // Components, truncated toward zero: 1 day 2 h 3 min -> Days 1, Hours 2, Minutes 3.
    constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
    constexpr int32_t Hours() const { return static_cast<int32_t>(ticks_ / TicksPerHour % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks_ / TicksPerMinute % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks_ / TicksPerSecond % 60); }
    constexpr int32_t Milliseconds() const { return static_cast<int32_t>(ticks_ / TicksPerMillisecond % 1000); }
    // Totals in fractional units.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Ticks outside 0 .. MaxTicks are clamped.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0          ? 0
                 : ticks > MaxTicks ? MaxTicks
                                    : ticks),
          kind_(kind) {}
    // A calendar date and time; invalid parts (month 13, 30 February, hour 24) are
    // logged and give 0001-01-01.
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0,
             int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    // The wall clock (WallClock): now in UTC, now in the local zone, today's local midnight.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);  // 0 for an invalid month
    static bool IsValid(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                        int32_t second = 0, int32_t millisecond = 0);

    // Unix seconds <-> dates. FromUnixSeconds gives a UTC date; ToUnixSeconds reads the
    // ticks as they are (call ToUniversalTime first for a local date) and rounds down.
    static DateTime FromUnixSeconds(int64_t seconds);
    int64_t ToUnixSeconds() const;

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int32_t Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int32_t Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int32_t Millisecond() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    int32_t DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int32_t DayOfYear() const;  // 1 ..
    DateTime Date() const;      // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // Arithmetic keeps the kind. Months and years are calendar steps with the day
    // clamped to the end of the target month: 31 January + 1 month = 28 (29) February.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    DateTime AddWeeks(int32_t weeks) const { return AddDays(7.0 * weeks); }
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;

    // Local <-> UTC through the injected zone. An unspecified date counts as UTC for
    // ToLocalTime and as local for ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // Custom pattern: yyyy yy MM M dd d HH H hh h mm m ss s f..fffffff (fraction digits),
    // 'quoted' and \escaped literals; every other character is copied.
    // E.g. "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.fff", "yyyyMMddHHmmss".
    std::string ToString(std::string_view pattern) const;
    // Reads a text written with such a pattern ("yyyy-MM-dd", "yyyy/MM/dd", ...): yyyy
    // takes four digits, f..f exactly one digit per letter, the other fields one or two,
    // separators must match, white space around the text is ignored. Missing fields are
    // 0 (the year 1, month and day 1). Null on any mismatch or an invalid date; the
    // result is unspecified.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);

    // Comparisons look at the ticks only, as the platform's dates did.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(DateTime a, TimeSpan s) { return a.Add(s); }
    friend DateTime operator-(DateTime a, TimeSpan s) { return a.Add(-s); }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The device's clock and zone, replaceable for tests. Safe on any thread.
class WallClock {
public:
    using Source = std::function<int64_t()>;                // UTC now, in ticks
    using Zone = std::function<int32_t(int64_t utcTicks)>;  // seconds east of UTC at that instant

    // Null restores the system clock / the system's zone.
    static void SetSource(Source source);
    static void SetZone(Zone zone);
    // Shorthands: a clock standing still at the given instant (read as UTC), a fixed offset.
    static void SetFixedUtc(DateTime utc);
    static void SetFixedOffset(int32_t offsetSeconds);
    static void Reset();  // both back to the system

    static int64_t UtcNowTicks();
    static int32_t OffsetAt(int64_t utcTicks);

    // The current offset from UTC: in seconds; its whole hours truncated toward zero
    // (+5:30 gives 5, -3:30 gives -3); and (local now - UTC now) in seconds rounded to the
    // nearest multiple of 900 (floor(x / 900 + 0.5) * 900).
    static int32_t UtcOffsetSeconds();
    static int32_t UtcOffsetWholeHours();
    static int64_t UtcOffsetRoundedTo900();
    static int64_t RoundOffsetTo900(double seconds);
};

}  // namespace engine
