/*
 * Converts between tick counts from 0001-01-01 and calendar dates, formats and parses them, and
 * supplies the current time through a replaceable clock and zone. A date is held as one tick count
 * plus a kind, so calendar parts are recomputed by CivilFromDays on demand and month arithmetic
 * returns through DaysFromCivil. Date arithmetic that leaves years 1 to 9999 is logged and
 * clamped, whereas unreadable text gives an empty result. Now takes UTC from WallClock and adds
 * the zone's offset, so both injected functions affect it. Codecs registered at start-up let text
 * and JSON fields share the same patterns.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
// Entry m - 1 holds the days before month m in a common year; leap days are added by the users of
// the table. The thirteenth entry lets DaysInMonth subtract neighbours for December too: 365 - 334
// = 31.
constexpr int32_t DaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Days from 0001-01-01 to the given valid date.
int64_t DaysFromCivil(int32_t y, int32_t m, int32_t d) {
    // Counts the leap days of the finished years only; this year's own is added below once
    // February has passed. For 2024-03-01: 2023 * 365 + 505 - 20 + 5 = 738885, plus 59 days before
    // March, plus 1 leap day, gives 738945.
    const int64_t py = y - 1;
    int64_t days = py * 365 + py / 4 - py / 100 + py / 400 + DaysBeforeMonth[m - 1] + d - 1;
    if (m > 2 && DateTime::IsLeapYear(y)) ++days;
    return days;
}

struct Civil {
    int32_t year, month, day;
};

// The date of a day count from 0001-01-01 (days >= 0), by 400-, 100-, 4- and 1-year cycles.
Civil CivilFromDays(int64_t days) {
    int64_t n = days;
    // The divisors are the days in 400, 100, 4 and 1 years. The shorter cycles do not fill the
    // longer ones exactly, hence the two corrections from 4 to 3. Day 146096 shows both: y100
    // becomes 3, y4 is 24, y1 becomes 3, and n ends at 365, which is 0400-12-31. Without them the
    // result would slip into the following year.
    const int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    if (y100 == 4) y100 = 3;  // last day of a 400-year cycle
    n -= y100 * 36524;
    const int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // last day of a leap year
    n -= y1 * 365;
    const int32_t year = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const bool leap = DateTime::IsLeapYear(year);
    int32_t month = 1;
    for (; month < 12; ++month) {
        // First day index of the following month. From February on it includes the leap day, so in
        // a leap year index 59 is still February 29 and index 60 is March 1.
        int32_t next = DaysBeforeMonth[month] + (leap && month >= 2 ? 1 : 0);
        if (n < next) break;
    }
    const int32_t before = DaysBeforeMonth[month - 1] + (leap && month > 2 ? 1 : 0);
    return {year, month, static_cast<int32_t>(n - before + 1)};
}

int64_t ClampTicks(long double ticks, const char* what) {
    // Takes long double so that callers can pass sums that would overflow int64_t. The negated
    // test below also catches NaN, which ends up as 0 like a negative count.
    if (ticks < 0 || ticks > DateTime::MaxTicks || std::isnan(static_cast<double>(ticks))) {
        Log::Errorf("DateTime: {} leaves the range 0001-01-01 .. 9999-12-31; clamped", what);
        if (!(ticks >= 0)) return 0;
        return DateTime::MaxTicks;
    }
    return static_cast<int64_t>(ticks);
}

int64_t RoundToTicks(double value, int64_t scale) {
    // Halves round away from zero. Converting a double outside the int64_t range is undefined, so
    // values near or past the limits are saturated first; NaN fails both comparisons and gives
    // INT64_MIN.
    const double t = std::round(value * static_cast<double>(scale));
    if (!(t > -9.2e18 && t < 9.2e18)) return t > 0 ? INT64_MAX : INT64_MIN;
    return static_cast<int64_t>(t);
}

// --- the injected clock and zone -------------------------------------------------

int64_t SystemUtcTicks() {
    using namespace std::chrono;
    // One tick is 100 nanoseconds, so the system clock's time since 1970 is converted to that unit
    // before the epoch offset is added.
    const auto since = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(
        system_clock::now().time_since_epoch());
    return DateTime::UnixEpochTicks + since.count();
}

int32_t SystemOffset(int64_t utcTicks) {
    // Drops the part below a second, as time_t needs. The result is in seconds, positive east of
    // UTC, and a failed lookup counts as UTC.
    const std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int32_t>(local.tm_gmtoff);
}

// The functions are held by shared pointer so that a reader can keep one alive after releasing the
// mutex. A null pointer selects the system clock or zone.
struct ClockState {
    std::mutex mutex;
    std::shared_ptr<const WallClock::Source> source;
    std::shared_ptr<const WallClock::Zone> zone;
};

ClockState& Clock() {
    // Created on first use, so the state is ready even when another file's start-up code asks for
    // the time.
    static ClockState state;
    return state;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double v) { return TimeSpan(RoundToTicks(v, TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double v) { return TimeSpan(RoundToTicks(v, TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double v) { return TimeSpan(RoundToTicks(v, TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double v) { return TimeSpan(RoundToTicks(v, TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return TimeSpan(RoundToTicks(v, TicksPerMillisecond)); }

void WallClock::SetSource(Source source) {
    // An empty function becomes a null pointer, which is how Reset returns to the system clock.
    // The allocation happens before the lock is taken.
    auto p = source ? std::make_shared<const Source>(std::move(source)) : nullptr;
    std::lock_guard lock(Clock().mutex);
    Clock().source = std::move(p);
}

void WallClock::SetZone(Zone zone) {
    auto p = zone ? std::make_shared<const Zone>(std::move(zone)) : nullptr;
    std::lock_guard lock(Clock().mutex);
    Clock().zone = std::move(p);
}

void WallClock::SetFixedUtc(DateTime utc) {
    // Only the ticks are captured and the kind is ignored: the value is taken as UTC as it stands.
    // The clock then stands still until the source is changed again.
    const int64_t ticks = utc.Ticks();
    SetSource([ticks] { return ticks; });
}

void WallClock::SetFixedOffset(int32_t offsetSeconds) {
    SetZone([offsetSeconds](int64_t) { return offsetSeconds; });
}

void WallClock::Reset() {
    SetSource(nullptr);
    SetZone(nullptr);
}

int64_t WallClock::UtcNowTicks() {
    std::shared_ptr<const Source> source;
    {
        // The lock covers only the pointer copy. Calling the source outside it lets the source use
        // WallClock itself without deadlocking, and the copy keeps it alive if another thread
        // replaces it meanwhile. OffsetAt follows the same pattern.
        std::lock_guard lock(Clock().mutex);
        source = Clock().source;
    }
    return source ? (*source)() : SystemUtcTicks();
}

int32_t WallClock::OffsetAt(int64_t utcTicks) {
    std::shared_ptr<const Zone> zone;
    {
        std::lock_guard lock(Clock().mutex);
        zone = Clock().zone;
    }
    return zone ? (*zone)(utcTicks) : SystemOffset(utcTicks);
}

int32_t WallClock::UtcOffsetSeconds() { return OffsetAt(UtcNowTicks()); }

// Division truncates toward zero, so +5:30 (19800 s) gives 5 and -3:30 (-12600 s) gives -3.
int32_t WallClock::UtcOffsetWholeHours() { return UtcOffsetSeconds() / 3600; }

int64_t WallClock::RoundOffsetTo900(double seconds) {
    // Rounds to the nearest quarter of an hour, with halves going up: 3599.9 / 900 + 0.5 is just
    // under 4.5, so the floor is 4 and the result 3600.
    return static_cast<int64_t>(std::floor(seconds / 900.0 + 0.5)) * 900;
}

int64_t WallClock::UtcOffsetRoundedTo900() {
    // The clock is read twice, so the difference can miss the real offset by the time that passes
    // in between. Rounding to 900 seconds absorbs that small error.
    const DateTime local = DateTime::Now();
    const DateTime utc = DateTime::UtcNow();
    return RoundOffsetTo900((local - utc).TotalSeconds());
}

// --- DateTime --------------------------------------------------------------------

bool DateTime::IsLeapYear(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    // The table is indexed with month and month - 1, so the range check must come first.
    if (month < 1 || month > 12) return 0;
    return DaysBeforeMonth[month] - DaysBeforeMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool DateTime::IsValid(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                       int32_t millisecond) {
    // The month is tested before DaysInMonth is asked for the day limit. Hour 24 and second 60 are
    // rejected.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : kind_(kind) {
    // An invalid date is logged and returns before ticks_ is computed, though kind_ is already
    // set. Callers with unchecked input should test IsValid first, as ParseExact does.
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        Log::Errorf("DateTime: invalid date {}-{}-{} {}:{}:{}.{}", year, month, day, hour, minute, second, millisecond);
        return;
    }
    ticks_ = DaysFromCivil(year, month, day) * TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() { return DateTime(WallClock::UtcNowTicks(), DateTimeKind::Utc); }
// Reads the clock once and shifts that instant, so the date and time parts belong together.
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The range is tested in long double because seconds * TicksPerSecond could overflow int64_t.
    // Once it is known to fit, the value is computed again in integers.
    const long double ticks = static_cast<long double>(UnixEpochTicks) +
                              static_cast<long double>(seconds) * TimeSpan::TicksPerSecond;
    if (ticks < 0 || ticks > MaxTicks) return DateTime(ClampTicks(ticks, "FromUnixSeconds"), DateTimeKind::Utc);
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t d = ticks_ - UnixEpochTicks;
    int64_t s = d / TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so times before 1970 with a fraction need one less to round
    // down: one tick before the epoch gives 0, then -1.
    if (d % TimeSpan::TicksPerSecond < 0) --s;
    return s;
}

int32_t DateTime::Year() const { return CivilFromDays(ticks_ / TicksPerDay).year; }
int32_t DateTime::Month() const { return CivilFromDays(ticks_ / TicksPerDay).month; }
int32_t DateTime::Day() const { return CivilFromDays(ticks_ / TicksPerDay).day; }
int32_t DateTime::DayOfWeek() const {
    // Sunday is 0. Day 0 gives 1 for Monday, and day 6 gives 7 % 7 = 0.
    return static_cast<int32_t>((ticks_ / TicksPerDay + 1) % 7);
}  // 0001-01-01 was a Monday

int32_t DateTime::DayOfYear() const {
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    return static_cast<int32_t>(ticks_ / TicksPerDay - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Added in long double, so even the saturated values from RoundToTicks cannot overflow before
    // they are clamped. The kind is kept.
    return DateTime(ClampTicks(static_cast<long double>(ticks_) + static_cast<long double>(ticks), "Add"), kind_);
}

DateTime DateTime::AddMilliseconds(double v) const { return AddTicks(RoundToTicks(v, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double v) const { return AddTicks(RoundToTicks(v, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double v) const { return AddTicks(RoundToTicks(v, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double v) const { return AddTicks(RoundToTicks(v, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double v) const { return AddTicks(RoundToTicks(v, TicksPerDay)); }

DateTime DateTime::AddMonths(int32_t months) const {
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    // Counts months from year 0 with January as 0, so a carry across years is plain division. The
    // negative branch rounds down: a total of -1 gives year -1 and month 12, keeping the month
    // within 1 to 12.
    const int64_t total = int64_t{c.year} * 12 + (c.month - 1) + months;
    const int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int32_t month = static_cast<int32_t>(total - year * 12) + 1;
    if (year < 1 || year > 9999) {
        Log::Errorf("DateTime: adding {} months leaves the range 0001-01-01 .. 9999-12-31; clamped", months);
        return DateTime(year < 1 ? 0 : MaxTicks, kind_);
    }
    const int32_t y = static_cast<int32_t>(year);
    // A day the target month lacks becomes its last day: 2024-01-31 plus one month is 2024-02-29.
    // The time of day is carried over unchanged.
    const int32_t day = std::min(c.day, DaysInMonth(y, month));
    return DateTime(DaysFromCivil(y, month, day) * TicksPerDay + ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int32_t years) const {
    // Keeps years * 12 from overflowing. A shift of 120000 months is 10000 years, which leaves the
    // range from any valid date, so AddMonths clamps it.
    if (years > 10000 || years < -10000) return AddMonths(years > 0 ? 120000 : -120000);
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const {
    // Only the Local kind is left alone; every other kind is read as UTC and shifted. The result
    // is marked Local, so a second call changes nothing.
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(static_cast<long double>(ticks_) +
                                   WallClock::OffsetAt(ticks_) * static_cast<long double>(TimeSpan::TicksPerSecond),
                               "ToLocalTime"),
                    DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset belongs to the UTC instant: guess it from the local ticks, then correct
    // once (zones whose offset changes near the date).
    const auto utcFor = [this](int32_t offset) {
        return static_cast<long double>(ticks_) - offset * static_cast<long double>(TimeSpan::TicksPerSecond);
    };
    // Suppose the offset goes from +1 to +2 hours at 01:00 UTC and the local time is 01:30. Looked
    // up as if it were UTC, 01:30 gives +2 and a guess of 23:30 the day before; the offset there
    // is +1, so the second pass gives 00:30 UTC.
    const int64_t guess = ClampTicks(utcFor(WallClock::OffsetAt(ticks_)), "ToUniversalTime");
    return DateTime(ClampTicks(utcFor(WallClock::OffsetAt(guess)), "ToUniversalTime"), DateTimeKind::Utc);
}

namespace {

// The length of the run of the same letter at pattern[i].
size_t RunLength(std::string_view p, size_t i) {
    // Starts at 1 for the letter at i itself, so callers must pass i < p.size() and then move
    // forward by at least one.
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == p[i]) ++n;
    return n;
}

void AppendNumber(std::string& out, int64_t value, size_t minDigits) {
    std::string s = std::to_string(value);
    // Pads with zeros but never cuts: 7 with two digits gives 07, and 2024 with three stays 2024.
    if (s.size() < minDigits) out.append(minDigits - s.size(), '0');
    out += s;
}

}  // namespace

std::string DateTime::ToString(std::string_view p) const {
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    std::string out;
    out.reserve(p.size() + 8);
    // Each turn handles a run of one repeated letter, whose length selects the width. Quotes and
    // backslashes set i themselves and continue, so they skip the shared advance at the bottom.
    for (size_t i = 0; i < p.size();) {
        const char ch = p[i];
        const size_t n = RunLength(p, i);
        switch (ch) {
            case 'y':
                // One or two letters give the year within its century: for 2005, y prints 5 and yy
                // prints 05.
                if (n <= 2) AppendNumber(out, c.year % 100, n);
                else AppendNumber(out, c.year, n);
                break;
            case 'M': AppendNumber(out, c.month, std::min<size_t>(n, 2)); break;
            case 'd': AppendNumber(out, c.day, std::min<size_t>(n, 2)); break;
            case 'H': AppendNumber(out, Hour(), std::min<size_t>(n, 2)); break;
            // On the 12-hour clock both midnight and noon print as 12, and 13 prints as 1.
            case 'h': AppendNumber(out, Hour() % 12 == 0 ? 12 : Hour() % 12, std::min<size_t>(n, 2)); break;
            case 'm': AppendNumber(out, Minute(), std::min<size_t>(n, 2)); break;
            case 's': AppendNumber(out, Second(), std::min<size_t>(n, 2)); break;
            case 'f': {
                const size_t digits = std::min<size_t>(n, 7);
                int64_t frac = ticks_ % TimeSpan::TicksPerSecond;
                // Cuts the seven-digit fraction rather than rounding it: 1234567 ticks with fff is
                // divided by 10 four times and prints 123. The zero padding keeps leading zeros,
                // so 50000 ticks print as 005.
                for (size_t k = digits; k < 7; ++k) frac /= 10;
                AppendNumber(out, frac, digits);
                break;
            }
            case '\'':
            case '"': {
                // Copies the quoted text as it is, without the quotes. A quote that is never
                // closed runs to the end of the pattern.
                size_t end = p.find(ch, i + 1);
                if (end == std::string_view::npos) end = p.size();
                out.append(p.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case '\\':
                // Escapes just the next character, whatever the run length. A backslash at the
                // very end prints nothing.
                if (i + 1 < p.size()) out.push_back(p[i + 1]);
                i += 2;
                continue;
            default: out.append(n, ch); break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view p) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);

    // Fields the pattern does not mention keep these values, so a pattern with only a time gives
    // that time on 0001-01-01.
    int32_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fracTicks = 0;
    size_t t = 0;
    // Reads between minDigits and maxDigits decimal digits.
    const auto readNumber = [&](size_t minDigits, size_t maxDigits, int64_t& value) {
        // Takes as many digits as it can, up to maxDigits, and moves t only on success. Signs and
        // spaces are not accepted.
        size_t k = 0;
        value = 0;
        while (k < maxDigits && t + k < text.size() && text[t + k] >= '0' && text[t + k] <= '9') {
            value = value * 10 + (text[t + k] - '0');
            ++k;
        }
        if (k < minDigits) return false;
        t += k;
        return true;
    };
    const auto literal = [&](char c) {
        if (t >= text.size() || text[t] != c) return false;
        ++t;
        return true;
    };

    for (size_t i = 0; i < p.size();) {
        const char ch = p[i];
        const size_t n = RunLength(p, i);
        int64_t v = 0;
        bool ok = true;
        switch (ch) {
            case 'y':
                // A short year must have one or two digits and falls in 2000 to 2099, so 24 is
                // 2024. A longer run needs exactly four digits.
                ok = n <= 2 ? readNumber(1, 2, v) : readNumber(4, 4, v);
                year = static_cast<int32_t>(n <= 2 ? 2000 + v : v);
                break;
            case 'M':
                // One or two digits are accepted whether the pattern has M or MM, and likewise for
                // the day and time fields, so 2024-3-5 matches yyyy-MM-dd. Runs longer than two
                // fail.
                ok = n <= 2 && readNumber(1, 2, v);
                month = static_cast<int32_t>(v);
                break;
            case 'd':
                ok = n <= 2 && readNumber(1, 2, v);
                day = static_cast<int32_t>(v);
                break;
            case 'H':
                ok = n <= 2 && readNumber(1, 2, v);
                hour = static_cast<int32_t>(v);
                break;
            case 'm':
                ok = n <= 2 && readNumber(1, 2, v);
                minute = static_cast<int32_t>(v);
                break;
            case 's':
                ok = n <= 2 && readNumber(1, 2, v);
                second = static_cast<int32_t>(v);
                break;
            case 'f':
                // Needs exactly as many digits as the pattern has letters, then scales them to
                // ticks: 5 read with a single f is multiplied by 10 six times, giving 5000000
                // ticks, half a second.
                ok = n <= 7 && readNumber(n, n, v);
                fracTicks = v;
                for (size_t k = n; k < 7; ++k) fracTicks *= 10;
                break;
            case '\'':
            case '"': {
                size_t end = p.find(ch, i + 1);
                if (end == std::string_view::npos) end = p.size();
                // Once a character differs, ok stays false and no more text is consumed.
                for (char lc : p.substr(i + 1, end - i - 1)) ok = ok && literal(lc);
                if (!ok) return std::nullopt;
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < p.size() && !literal(p[i + 1])) return std::nullopt;
                i += 2;
                continue;
            default:
                for (size_t k = 0; k < n && ok; ++k) ok = literal(ch);
                break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // Leftover text means no match. Checking the fields here turns a date such as February 30 into
    // an empty result without the error the constructor would log.
    if (t != text.size() || !IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    DateTime d(year, month, day, hour, minute, second);
    // The fraction is added as ticks because the constructor takes nothing finer than
    // milliseconds.
    return DateTime(d.Ticks() + fracTicks);
}

// ---- dates as fields of tables, JSON and templates ----

namespace {

std::optional<DateTime> DateFromText(std::string_view text) {
    // Each pattern must match the whole text, so a shorter one cannot accept the start of a longer
    // date. A fraction needs exactly seven digits; a text ending in .5 matches none of them.
    static constexpr std::string_view patterns[] = {"yyyy-MM-dd HH:mm:ss.fffffff",
                                                    "yyyy-MM-dd HH:mm:ss",
                                                    "yyyy-MM-ddTHH:mm:ss.fffffff",
                                                    "yyyy-MM-ddTHH:mm:ss",
                                                    "yyyy/MM/dd HH:mm:ss",
                                                    "yyyy-MM-dd",
                                                    "yyyy/MM/dd"};
    for (std::string_view pattern : patterns)
        if (auto d = DateTime::ParseExact(text, pattern)) return d;
    return std::nullopt;
}

std::string DateToText(const DateTime& d) {
    // Whole seconds are written without a fraction. Both forms are among the patterns of
    // DateFromText, so a written date reads back to the same ticks.
    return d.Ticks() % TimeSpan::TicksPerSecond == 0 ? d.ToString("yyyy-MM-dd HH:mm:ss")
                                                     : d.ToString("yyyy-MM-dd HH:mm:ss.fffffff");
}

bool ReadDateText(const ValueType&, void* value, std::string_view text, std::string* error) {
    // The value is written only after a successful parse, so a bad text leaves the field as it
    // was. The error pointer may be null.
    auto d = DateFromText(text);
    if (!d) {
        if (error) *error = "\"" + std::string(text) + "\" is not a date";
        return false;
    }
    *static_cast<DateTime*>(value) = *d;
    return true;
}

std::string WriteDateText(const ValueType&, const void* value) {
    return DateToText(*static_cast<const DateTime*>(value));
}

bool ReadDateJson(const ValueType& type, void* value, const nlohmann::json& json, std::string& error) {
    if (json.is_number_integer()) {
        // An unsigned number too large for int64_t turns negative here and is rejected by the
        // range check. Numbers with a decimal point do not reach this branch and fail as non-text
        // below.
        const int64_t ticks = json.get<int64_t>();
        if (ticks < 0 || ticks > DateTime::MaxTicks) {
            error = "date ticks out of range";
            return false;
        }
        *static_cast<DateTime*>(value) = DateTime(ticks);
        return true;
    }
    if (!json.is_string()) {
        error = "a date must be a text or a number of ticks";
        return false;
    }
    return ReadDateText(type, value, json.get_ref<const std::string&>(), &error);
}

void WriteDateJson(const ValueType&, const void* value, JsonWriter& writer) {
    writer.String(DateToText(*static_cast<const DateTime*>(value)));
}

// The lambda runs during static initialisation, and the constant exists only to trigger it.
[[maybe_unused]] const bool dateCodecsRegistered = [] {
    RegisterTextCodec(FieldKind::DateTime, &ReadDateText, &WriteDateText);
    RegisterJsonCodec(FieldKind::DateTime, &ReadDateJson, &WriteDateJson);
    return true;
}();

}  // namespace

namespace detail {
void DescribeDateTime(ValueType& v) {
    // This kind is the key under which the text and JSON codecs above are registered.
    v.kind = FieldKind::DateTime;
    v.name = "DateTime";
}
}  // namespace detail

}  // namespace engine
