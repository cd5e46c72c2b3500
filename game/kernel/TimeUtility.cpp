/*
 * Runs a server clock on top of the device clock, converts between Unix timestamps and dates, and
 * formats durations as text. SyncTime fetches the server's time and SetServerTimeStamp stores its
 * distance from the device clock; ServerTimeStamp adds that distance back at every reading. Dates
 * come out in the server's zone, the device's zone or UTC depending on the method, and a DateTime
 * made by one should not be read as if made by another. The text helpers are pure functions of a
 * number of seconds.
 */
#include "game/kernel/TimeUtility.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/script/Hotfix.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/Net.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

// A plain integer placeholder.
std::string N(int64_t v) { return std::to_string(v); }

// A ":00" / ":d2" placeholder: at least two digits, the sign in front.
std::string D2(int64_t v) {
    // The sign is kept out of the width: -5 gives "-05", while padding the negative number itself
    // would give "-5".
    if (v < 0) return "-" + fmt::format("{:02}", -v);
    return fmt::format("{:02}", v);
}

// The whole text as a decimal integer (white space around it allowed), in 32 bits.
std::optional<int32_t> ParseStamp(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12a" is rejected, and so is 3000000000, which does not
    // fit in 32 bits.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int32_t TimeUtility::GetCurrentSeconds() {
    HOTFIX_STATIC(TimeUtility, GetCurrentSeconds);
    return static_cast<int32_t>(GetCurrentSeconds(engine::WallClock::UtcNowTicks()));
}

int64_t TimeUtility::GetCurrentSeconds(int64_t timeTick) {
    HOTFIX_STATIC(TimeUtility, GetCurrentSeconds, timeTick);
    // Integer division drops the fraction: 1.9 seconds after the epoch gives 1.
    return (timeTick - Ticks1970) / TicksPerSecond;
}

int32_t TimeUtility::ServerTimeStamp() {
    HOTFIX_STATIC(TimeUtility, ServerTimeStamp);
    // In 64 bits, then truncated: a far-off answer wraps instead of overflowing.
    return static_cast<int32_t>(int64_t{GetCurrentSeconds()} + _delaySeconds);
}

void TimeUtility::SetServerTimeStamp(int32_t value) {
    HOTFIX_STATIC(TimeUtility, SetServerTimeStamp, value);
    // Only the difference is kept, so the clock goes on between syncs. If the server says 1000
    // while the device says 990, 10 is stored, and at device time 995 the server time reads 1005.
    // A change of the device clock shifts the result until the next sync.
    _delaySeconds = static_cast<int32_t>(int64_t{value} - GetCurrentSeconds());
}

void TimeUtility::SyncTime(std::function<void(bool)> callback) {
    HOTFIX_STATIC(TimeUtility, SyncTime, callback);
    // Stays false while a request is under way, until a usable answer arrives.
    IsSyncOK = false;
    // With the configuration not ready, no request is sent and the callback is not called.
    if (!HttpConfig::Instance()->IsReady()) return;
    Net::Rpc("tm", std::nullopt, [callback = std::move(callback)](bool success, const std::string& answer) {
        std::optional<int32_t> stamp;
        if (success && !answer.empty()) stamp = ParseStamp(answer);
        // A failure leaves the stored difference alone, so ServerTimeStamp goes on with the
        // previous one.
        if (!stamp) {
            // A failed call, an empty answer, or one that is not a decimal integer.
            FirstSynced = false;
            lastIsFailed = true;
            if (callback) callback(false);
            return;
        }
        // The clock and the flags are updated before the callback, which can therefore read the
        // new server time at once.
        SetServerTimeStamp(*stamp);
        IsSyncOK = true;
        lastIsFailed = false;
        FirstSynced = true;
        if (callback) callback(true);
    });
}

DateTime TimeUtility::Date1970() {
    HOTFIX_STATIC(TimeUtility, Date1970);
    return DateTime(Ticks1970);
}

int32_t TimeUtility::TimeZoneHour() {
    HOTFIX_STATIC(TimeUtility, TimeZoneHour);
    return engine::WallClock::UtcOffsetWholeHours();
}

DateTime TimeUtility::CurrentServerDate() {
    HOTFIX_STATIC(TimeUtility, CurrentServerDate);
    return TimeStampToServerDate(ServerTimeStamp());
}

DateTime TimeUtility::TimeStampToServerDate(int64_t timeStamp) {
    HOTFIX_STATIC(TimeUtility, TimeStampToServerDate, timeStamp);
    // The zone shift is part of the value, so the result reads as the server's wall clock and not
    // as UTC. With a zone of 8, timestamp 0 becomes 08:00 on 1970-01-01.
    return Date1970().AddTicks((timeStamp + int64_t{ServerTimeZone} * 3600) * TicksPerSecond);
}

int64_t TimeUtility::GetDayStart(int64_t unixTimeStamp) {
    HOTFIX_STATIC(TimeUtility, GetDayStart, unixTimeStamp);
    // C++ % takes the sign of the dividend, as the calendar needs.
    return unixTimeStamp - (unixTimeStamp - DayReference) % DaySeconds;
}

int32_t TimeUtility::GetWeekNo(int64_t timeStamp) {
    HOTFIX_STATIC(TimeUtility, GetWeekNo, timeStamp);
    return static_cast<int32_t>((timeStamp - WeekReference) / DaySeconds);
}

int32_t TimeUtility::GetServerToDayZeroSecond() {
    HOTFIX_STATIC(TimeUtility, GetServerToDayZeroSecond);
    const int32_t now = ServerTimeStamp();
    // Days are counted from the Unix epoch, so the boundary is midnight UTC: 100000 % 86400 is
    // 13600, which leaves 86400.
    return now - now % static_cast<int32_t>(DaySeconds);
}

int32_t TimeUtility::GetTodayHour0(int64_t t) {
    HOTFIX_STATIC(TimeUtility, GetTodayHour0, t);
    return LocalDateTimeToServerTimestamp(TimeStampToServerDate(t).Date());
}

int32_t TimeUtility::LocalDateTimeToServerTimestamp(DateTime date) {
    HOTFIX_STATIC(TimeUtility, LocalDateTimeToServerTimestamp, date);
    // Takes the date as device local time and removes the device's offset. At UTC+8, 08:00 on
    // 1970-01-02 is 115200 - 28800 = 86400.
    const double seconds = (date - Date1970()).TotalSeconds() - TimeZoneHour() * 3600.0;
    return static_cast<int32_t>(std::trunc(seconds));
}

DateTime TimeUtility::ServerTimestampToLocation(int64_t ts) {
    HOTFIX_STATIC(TimeUtility, ServerTimestampToLocation, ts);
    // Unlike TimeStampToServerDate, this shifts by the device's offset, which is already in
    // seconds.
    return Date1970().AddTicks((ts + engine::WallClock::UtcOffsetRoundedTo900()) * TicksPerSecond);
}

namespace {

// The device's local time of 1970-01-01 00:00 UTC.
DateTime LocalEpoch() { return DateTime::FromUnixSeconds(0).ToLocalTime(); }

}  // namespace

int64_t TimeUtility::GetTimeStamp(DateTime dt) {
    HOTFIX_STATIC(TimeUtility, GetTimeStamp, dt);
    // GetDt adds to the same local epoch, so the two undo each other except for the fraction of a
    // second dropped here.
    return (dt - LocalEpoch()).Ticks() / TicksPerSecond;
}

DateTime TimeUtility::GetDt(int64_t timestamp) {
    HOTFIX_STATIC(TimeUtility, GetDt, timestamp);
    return LocalEpoch().AddTicks(timestamp * TicksPerSecond);
}

DateTime TimeUtility::GetTargetTime(int64_t t) {
    HOTFIX_STATIC(TimeUtility, GetTargetTime, t);
    // No zone is added, so the date is in UTC.
    return Date1970().AddTicks(t * TicksPerSecond);
}

bool TimeUtility::IsSameDay(DateTime dt1, DateTime dt2) {
    HOTFIX_STATIC(TimeUtility, IsSameDay, dt1, dt2);
    return dt1.Date() == dt2.Date();
}

bool TimeUtility::IsSameDay(int64_t t1, int64_t t2) {
    HOTFIX_STATIC(TimeUtility, IsSameDay, t1, t2);
    // Compares calendar days in the device's zone: 23:30 and 00:30 local time differ although only
    // an hour lies between them.
    return IsSameDay(ServerTimestampToLocation(t1), ServerTimestampToLocation(t2));
}

std::string TimeUtility::GetStr_HourMinute(int64_t t) {
    HOTFIX_STATIC(TimeUtility, GetStr_HourMinute, t);
    // 3725 gives "1H 02M" and 125 gives "2M 05S"; the first number is not padded.
    if (t >= 3600) return N(t / 3600) + "H " + D2(t % 3600 / 60) + "M";
    return N(t % 3600 / 60) + "M " + D2(t % 60) + "S";
}

std::string TimeUtility::GetLeftStr(int64_t t) {
    HOTFIX_STATIC(TimeUtility, GetLeftStr, t);
    // Whole days are taken off before the choice of format: 86465 gives "1M 05S" and 90000 gives
    // "1H 00M 00S". GetDayLeftStr is the one that shows days.
    if (t % DaySeconds < 3600) return N(t % 3600 / 60) + "M " + D2(t % 60) + "S";
    return N(t % DaySeconds / 3600) + "H " + D2(t % 3600 / 60) + "M " + D2(t % 60) + "S";
}

std::string TimeUtility::GetDayLeftStr(int64_t t) {
    HOTFIX_STATIC(TimeUtility, GetDayLeftStr, t);
    // 90000 gives "1D 1H"; minutes and seconds are dropped.
    return N(t / DaySeconds) + "D " + N(t % DaySeconds / 3600) + "H";
}

std::string TimeUtility::ConvertSec2HHMMSS(int64_t totalSec) {
    HOTFIX_STATIC(TimeUtility, ConvertSec2HHMMSS, totalSec);
    if (totalSec <= 0) return "00:00:00";
    // Hours do not wrap at 24: 90061 gives "25:01:01".
    return D2(totalSec / 3600) + ":" + D2(totalSec / 60 % 60) + ":" + D2(totalSec % 60);
}

std::string TimeUtility::ConvertSec2MMSS(int64_t totalSec) {
    HOTFIX_STATIC(TimeUtility, ConvertSec2MMSS, totalSec);
    if (totalSec <= 0) return "00:00";
    // The hour field appears only when needed: 3599 gives "59:59" and 3600 gives "01:00:00".
    if (totalSec >= 3600) return D2(totalSec / 3600) + ":" + D2(totalSec / 60 % 60) + ":" + D2(totalSec % 60);
    return D2(totalSec / 60 % 60) + ":" + D2(totalSec % 60);
}

std::string TimeUtility::ConvertSec2HHMMSSL(int64_t totalSec) {
    HOTFIX_STATIC(TimeUtility, ConvertSec2HHMMSSL, totalSec);
    if (totalSec <= 0) return "00:00";
    // 3725 gives "01H02M05S".
    if (totalSec >= 3600) return D2(totalSec / 3600) + "H" + D2(totalSec / 60 % 60) + "M" + D2(totalSec % 60) + "S";
    return D2(totalSec / 60 % 60) + "M" + D2(totalSec % 60) + "s";
}

std::string TimeUtility::ConvertSec2MMSSL(int64_t totalSec) {
    HOTFIX_STATIC(TimeUtility, ConvertSec2MMSSL, totalSec);
    if (totalSec <= 0) return "00:00";
    // From one hour upwards the seconds are left out: 3725 gives "01H02M".
    if (totalSec >= 3600) return D2(totalSec / 3600) + "H" + D2(totalSec / 60 % 60) + "M";
    return D2(totalSec / 60 % 60) + "M" + D2(totalSec % 60) + "S";
}

// Applies the duration to the date and returns the distance, because years and months have no
// fixed length: "P1M" is 31 days from 1 March but 30 from 1 April.
TimeSpan TimeUtility::GetIso8601(DateTime date, std::string_view iso) {
    HOTFIX_STATIC(TimeUtility, GetIso8601, date, iso);
    std::string_view datePart = iso;
    std::string_view timePart;
    // The split at T is needed because M means months before it and minutes after it. Without a T
    // the time part stays empty and its lookups all give 0.
    if (const size_t t = iso.find('T'); t != std::string_view::npos) {
        datePart = iso.substr(0, t);
        timePart = iso.substr(t + 1);
    }
    DateTime end = date;
    // An absent unit comes back as 0 and is skipped. Larger calendar units go first, so days are
    // counted from the month already reached.
    if (int32_t v = GetIsoValue(datePart, "Y")) end = end.AddYears(v);
    if (int32_t v = GetIsoValue(datePart, "M")) end = end.AddMonths(v);
    if (int32_t v = GetIsoValue(datePart, "D")) end = end.AddDays(v);
    if (int32_t v = GetIsoValue(datePart, "W")) end = end.AddDays(7.0 * v);
    if (int32_t v = GetIsoValue(timePart, "H")) end = end.AddHours(v);
    if (int32_t v = GetIsoValue(timePart, "M")) end = end.AddMinutes(v);
    if (int32_t v = GetIsoValue(timePart, "S")) end = end.AddSeconds(v);
    return end - date;
}

int32_t TimeUtility::GetIsoValue(std::string_view str, std::string_view split) {
    HOTFIX_STATIC(TimeUtility, GetIsoValue, str, split);
    // An empty unit would match at position 0, so it is treated as not found.
    const size_t at = split.empty() ? std::string_view::npos : str.find(split);
    if (at == std::string_view::npos) return 0;
    // Walks back from the unit letter over the digits before it: for "P1Y2M" and "M" it stops at
    // the 2, so the Y and its number play no part.
    size_t begin = at;
    while (begin > 0 && str[begin - 1] >= '0' && str[begin - 1] <= '9') --begin;
    if (begin == at) return 0;
    int64_t value = 0;
    for (size_t i = begin; i < at; ++i) {
        value = value * 10 + (str[i] - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the number is;
        // a count beyond 32 bits becomes 0 and GetIso8601 skips that unit.
        if (value > std::numeric_limits<int32_t>::max()) return 0;  // not a usable count
    }
    return static_cast<int32_t>(value);
}
