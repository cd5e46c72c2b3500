/*
 * Checks calendar arithmetic, tick and Unix conversions, local time, text formats and range limits
 * of DateTime and TimeSpan, then dates as reflected record fields. Most tests compare a computed
 * date with its expected text, often from a table of rows. Tests that need a current time or a
 * zone set them on WallClock, which is shared by the whole process, and the fixture puts it back
 * afterwards. Bad input is expected to give a fixed fallback and a logged error, or a failed
 * result, rather than an exception.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

class DateTimeTest : public ::testing::Test {
protected:
    // WallClock settings are static and would otherwise leak into the next test, so a test that
    // sets a clock or zone must use this fixture.
    void TearDown() override { WallClock::Reset(); }
};

// Drops anything below a second, so a row compared through it says nothing about milliseconds.
std::string Ymd(DateTime d) { return d.ToString("yyyy-MM-dd HH:mm:ss"); }

TEST_F(DateTimeTest, CalendarArithmetic) {
    struct Row {
        DateTime got;
        const char* want;
    };
    const DateTime jan31(2021, 1, 31, 10, 30, 0);
    // Month and year steps clamp the day to the length of the target month, while day and smaller
    // steps carry into the next unit. Going back 13 months from January 2021 crosses two year ends
    // and lands in December 2019.
    const Row rows[] = {
        {jan31.AddMonths(1), "2021-02-28 10:30:00"},  // P1M from 31 January: day clamped
        {DateTime(2020, 1, 31).AddMonths(1), "2020-02-29 00:00:00"},
        {DateTime(2021, 3, 31).AddMonths(-1), "2021-02-28 00:00:00"},
        {DateTime(2021, 12, 15).AddMonths(1), "2022-01-15 00:00:00"},
        {DateTime(2021, 1, 15).AddMonths(-13), "2019-12-15 00:00:00"},
        {DateTime(2020, 2, 29).AddYears(1), "2021-02-28 00:00:00"},
        {DateTime(2020, 2, 29).AddYears(4), "2024-02-29 00:00:00"},
        {jan31.AddDays(1), "2021-02-01 10:30:00"},
        {jan31.AddWeeks(2), "2021-02-14 10:30:00"},
        {jan31.AddHours(14), "2021-02-01 00:30:00"},
        {jan31.AddMinutes(-31), "2021-01-31 09:59:00"},
        {jan31.AddSeconds(1.5), "2021-01-31 10:30:01"},
        {DateTime(2020, 12, 31, 23, 59, 59).AddSeconds(1), "2021-01-01 00:00:00"},
        {DateTime(2100, 2, 28).AddDays(1), "2100-03-01 00:00:00"},
        {DateTime(2000, 2, 28).AddDays(1), "2000-02-29 00:00:00"},
    };
    for (const Row& r : rows) EXPECT_EQ(Ymd(r.got), r.want);

    EXPECT_EQ((jan31.AddMonths(1) - jan31).TotalDays(), 28.0);
    // The table row for the same sum shows only :01, so the half second is checked here.
    EXPECT_EQ(jan31.AddSeconds(1.5).Millisecond(), 500);
    EXPECT_EQ(jan31.AddMonths(1).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime(2020, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime().DayOfWeek(), 1);             // 0001-01-01 was a Monday
    EXPECT_EQ(DateTime(2021, 1, 31).DayOfWeek(), 0);  // a Sunday
    // The last millisecond of the range still holds 10,000 ticks, numbered 0 to 9999, so adding
    // 9999 reaches the last valid tick.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    // Century years are leap years only when divisible by 400, which is why 1900 and 2100 are here
    // and 2000 is in the next list.
    for (int y : {1900, 2100, 2021}) EXPECT_FALSE(DateTime::IsLeapYear(y)) << y;
    for (int y : {2000, 2020, 2024}) EXPECT_TRUE(DateTime::IsLeapYear(y)) << y;
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // A month outside 1 to 12 gives 0 days.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

TEST_F(DateTimeTest, EveryDayRoundTripsThroughItsParts) {
    int64_t ticks = DateTime(1899, 1, 1).Ticks();
    // 203 * 366 is 74,298 days, which runs from 1899 into 2102 and so passes 1900, 2000 and 2100,
    // where the century rule matters.
    for (int i = 0; i < 203 * 366; ++i, ticks += TimeSpan::TicksPerDay) {
        const DateTime d(ticks);
        const DateTime back(d.Year(), d.Month(), d.Day());
        // An assertion that stops the test, so one wrong day does not produce thousands of
        // failures.
        ASSERT_EQ(back.Ticks(), ticks) << Ymd(d);
    }
    EXPECT_EQ(Ymd(DateTime(0)), "0001-01-01 00:00:00");
    EXPECT_EQ(Ymd(DateTime(DateTime::MaxTicks)), "9999-12-31 23:59:59");
}

TEST_F(DateTimeTest, TicksAndUnixSeconds) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    // 2020-09-01 00:00 at UTC+8 and Monday 2020-06-15 00:00 at UTC+8.
    EXPECT_EQ(Ymd(DateTime::FromUnixSeconds(1598889600)), "2020-08-31 16:00:00");
    EXPECT_EQ(Ymd(DateTime::FromUnixSeconds(1598889600).AddHours(8)), "2020-09-01 00:00:00");
    EXPECT_EQ(DateTime::FromUnixSeconds(1592150400).AddHours(8).DayOfWeek(), 1);
    // Midnight UTC is 28,800 seconds later than midnight of the same date at UTC+8, used above as
    // 1598889600.
    EXPECT_EQ(DateTime(2020, 9, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToUnixSeconds(), 1598918400);
    // One tick short of two seconds still counts as 1.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks + 19'999'999).ToUnixSeconds(), 1);
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1).ToUnixSeconds(), -1);  // whole seconds, rounded down
    EXPECT_EQ(DateTime::FromUnixSeconds(2'000'000'000).ToUnixSeconds(), 2'000'000'000);
}

TEST_F(DateTimeTest, ServerCalendarAtUtcPlus8) {
    // The offset is in seconds east of UTC.
    WallClock::SetFixedOffset(8 * 3600);
    // The day boundary of UTC+8 is 16:00 UTC.
    WallClock::SetFixedUtc(DateTime(2021, 3, 7, 15, 59, 59, 0, DateTimeKind::Utc));
    EXPECT_EQ(Ymd(DateTime::Now()), "2021-03-07 23:59:59");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    WallClock::SetFixedUtc(DateTime(2021, 3, 7, 16, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Ymd(DateTime::Now()), "2021-03-08 00:00:00");
    EXPECT_EQ(Ymd(DateTime::UtcNow()), "2021-03-07 16:00:00");
    EXPECT_EQ(Ymd(DateTime::Today()), "2021-03-08 00:00:00");
    // Equality alone would not show which kind the result carries, so the kind is checked
    // separately on the next line.
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
    EXPECT_EQ(DateTime::Now().ToUniversalTime().Kind(), DateTimeKind::Utc);
    // An unspecified date is read as local by ToUniversalTime and as UTC by ToLocalTime.
    EXPECT_EQ(Ymd(DateTime(2021, 3, 8).ToUniversalTime()), "2021-03-07 16:00:00");
    EXPECT_EQ(Ymd(DateTime(2021, 3, 7, 16, 0, 0).ToLocalTime()), "2021-03-08 00:00:00");
    EXPECT_EQ(WallClock::UtcOffsetWholeHours(), 8);
}

TEST_F(DateTimeTest, ZoneOffsets) {
    WallClock::SetFixedUtc(DateTime(2021, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    WallClock::SetFixedOffset(5 * 3600 + 1800);
    // Whole hours drop the fraction toward zero: 5.5 hours gives 5, and -3.5 hours below gives -3,
    // not -4.
    EXPECT_EQ(WallClock::UtcOffsetWholeHours(), 5);
    EXPECT_EQ(WallClock::UtcOffsetRoundedTo900(), 19800);
    WallClock::SetFixedOffset(-(3 * 3600 + 1800));
    EXPECT_EQ(WallClock::UtcOffsetWholeHours(), -3);
    EXPECT_EQ(WallClock::UtcOffsetRoundedTo900(), -12600);
    // A zone that changes its offset: the instant decides.
    const int64_t change = DateTime(2021, 6, 1, 0, 0, 0).Ticks();
    // The zone function takes an instant in UTC ticks and returns the offset in seconds, here one
    // hour before the change and two from then on.
    WallClock::SetZone([change](int64_t utc) { return utc < change ? 3600 : 7200; });
    EXPECT_EQ(Ymd(DateTime(2021, 5, 31, 22, 0, 0, 0, DateTimeKind::Utc).ToLocalTime()), "2021-05-31 23:00:00");
    EXPECT_EQ(Ymd(DateTime(2021, 6, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToLocalTime()), "2021-06-01 03:00:00");
    // Going back from local time has to find the offset that fits: 03:00 less two hours is 01:00
    // UTC, which lies after the change, so two hours is right.
    EXPECT_EQ(Ymd(DateTime(2021, 6, 1, 3, 0, 0, 0, DateTimeKind::Local).ToUniversalTime()), "2021-06-01 01:00:00");

    struct Row {
        double seconds;
        int64_t rounded;
    };
    // Rounds to the nearest multiple of 900, with halves going up: 450 becomes 900, but -450
    // becomes 0 and only -451 reaches -900.
    const Row rows[] = {{19799.6, 19800}, {449, 0}, {450, 900}, {-450, 0}, {-451, -900}, {28800.0004, 28800}};
    for (const Row& r : rows) EXPECT_EQ(WallClock::RoundOffsetTo900(r.seconds), r.rounded) << r.seconds;
}

TEST_F(DateTimeTest, FormatsAndParses) {
    const DateTime d = DateTime(2021, 3, 8, 7, 5, 9, 42);
    EXPECT_EQ(d.ToString("yyyy-MM-dd"), "2021-03-08");
    EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm:ss"), "2021-03-08 07:05:09");
    EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2021-03-08 07:05:09.042");
    EXPECT_EQ(d.ToString("yyyyMMddHHmmss"), "20210308070509");
    // Twelve hours later it is 19:05, which h prints as 7. Single letters print without padding,
    // and quoted or backslashed text is copied as it stands.
    EXPECT_EQ(d.AddHours(12).ToString("yy/M/d h:m 'at' \\H"), "21/3/8 7:5 at H");

    struct Row {
        const char* text;
        const char* pattern;
        const char* want;  // null: not a date
    };
    // Outer spaces and one-digit months or days are accepted, but separators must match, the year
    // needs four digits, nothing may follow the date, and the day and hour must exist.
    const Row rows[] = {
        {"2021-03-01", "yyyy-MM-dd", "2021-03-01 00:00:00"},
        {"2021/03/01", "yyyy/MM/dd", "2021-03-01 00:00:00"},
        {" 2021-3-1 ", "yyyy-MM-dd", "2021-03-01 00:00:00"},
        {"2024-02-29", "yyyy-MM-dd", "2024-02-29 00:00:00"},
        {"2021-03-08 23:59:07", "yyyy-MM-dd HH:mm:ss", "2021-03-08 23:59:07"},
        {"20210308070509", "yyyyMMddHHmmss", "2021-03-08 07:05:09"},
        {"2021/03/01", "yyyy-MM-dd", nullptr},
        {"2021-02-29", "yyyy-MM-dd", nullptr},
        {"2021-13-01", "yyyy-MM-dd", nullptr},
        {"21-03-01", "yyyy-MM-dd", nullptr},
        {"2021-03-01x", "yyyy-MM-dd", nullptr},
        {"2021-03", "yyyy-MM-dd", nullptr},
        {"-", "yyyy-MM-dd", nullptr},
        {"", "yyyy-MM-dd", nullptr},
        {"2021-03-08 24:00:00", "yyyy-MM-dd HH:mm:ss", nullptr},
    };
    for (const Row& r : rows) {
        auto got = DateTime::ParseExact(r.text, r.pattern);
        if (!r.want) {
            EXPECT_FALSE(got.has_value()) << r.text;
        } else {
            // Must stop the test on failure, since the next line dereferences the result.
            ASSERT_TRUE(got.has_value()) << r.text;
            EXPECT_EQ(Ymd(*got), r.want) << r.text;
        }
    }
    auto ms = DateTime::ParseExact("2021-03-08 07:05:09.042", "yyyy-MM-dd HH:mm:ss.fff");
    ASSERT_TRUE(ms.has_value());
    // Equal to the date built from parts, so the .042 was read as 42 milliseconds.
    EXPECT_EQ(*ms, d);
    // A sign-in window: the end day itself is outside.
    const DateTime end = *DateTime::ParseExact("2021-03-08", "yyyy-MM-dd");
    EXPECT_LT(DateTime(2021, 3, 7, 23, 59, 0), end);
    EXPECT_FALSE(DateTime(2021, 3, 8) < end);
}

TEST_F(DateTimeTest, InvalidPartsAndOverflowAreLoggedNotFatal) {
    engine::LogCapture log;
    // Impossible parts give tick 0, the same value as a default DateTime, so callers cannot tell
    // the two apart by value.
    EXPECT_EQ(DateTime(2021, 2, 30).Ticks(), 0);
    EXPECT_EQ(DateTime(2021, 1, 1, 24).Ticks(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "invalid date"));
    // Arithmetic that leaves the range stops at its nearest end: tick 0 below, MaxTicks above,
    // even for 1e300 seconds.
    EXPECT_EQ(DateTime().AddDays(-1).Ticks(), 0);
    EXPECT_EQ(DateTime(9999, 12, 31).AddMonths(1).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(2021, 1, 1).AddSeconds(1e300).Ticks(), DateTime::MaxTicks);
    // One error for each of the six bad calls above, so a clamped result is never silent here.
    EXPECT_EQ(log.Count(engine::LogType::Error), 6u);
}

TEST_F(DateTimeTest, TimeSpanParts) {
    // 25.5 hours is 1 day, 1 hour and 30 minutes; 1234 ms adds 1 second and 234 ms. Each part is
    // what remains after the larger units.
    const TimeSpan s = TimeSpan::FromHours(25.5) + TimeSpan::FromMilliseconds(1234);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 1);
    EXPECT_EQ(s.Minutes(), 30);
    EXPECT_EQ(s.Seconds(), 1);
    EXPECT_EQ(s.Milliseconds(), 234);
    EXPECT_DOUBLE_EQ(TimeSpan(1, 30, 0).TotalMinutes(), 90.0);
    // Parts of a negative span are negative and cut toward zero: -90 seconds is -1 minute, not -2.
    EXPECT_EQ((-TimeSpan::FromSeconds(90)).Minutes(), -1);
}

}  // namespace

// Dates as fields: table cells in the accepted forms, JSON texts or ticks, and
// the text written back.
struct DatedRow {
    ENGINE_RECORD(DatedRow)
public:
    engine::DateTime start;
};
// The registered name is the key for the text setter, the field lookup and the JSON member alike.
ENGINE_REGISTER(DatedRow) { r.Field("start", &DatedRow::start); }

// Uses no fixture because nothing here reads or sets WallClock.
TEST(DateTime, FieldsReadCellsAndJsonAndWriteTextBack) {
    const auto& t = DatedRow::StaticType();
    struct Case {
        const char* cell;
        const char* text;
    };
    // Slashes, outer spaces and a T separator are accepted on input, but the text written back has
    // one form. A fraction is written with seven digits, and only when there is one.
    const Case cases[] = {
        {"2021-01-31", "2021-01-31 00:00:00"},
        {"2021/01/31", "2021-01-31 00:00:00"},
        {" 2021-01-31 16:05:09 ", "2021-01-31 16:05:09"},
        {"2021-01-31T16:05:09", "2021-01-31 16:05:09"},
        {"2021-01-31 16:05:09.5000000", "2021-01-31 16:05:09.5000000"},
    };
    for (const Case& c : cases) {
        DatedRow row;
        std::string error;
        ASSERT_TRUE(engine::SetFieldFromText(t, &row, "start", c.cell, &error)) << c.cell << ": " << error;
        EXPECT_EQ(engine::FieldToText(&row, *t.FindField("start")), c.text) << c.cell;
    }
    DatedRow row;
    std::string error;
    // A failed cell reports through the return value and the error text, so the caller can say
    // which cell was wrong.
    EXPECT_FALSE(engine::SetFieldFromText(t, &row, "start", "2021-02-30", &error));
    EXPECT_NE(error.find("not a date"), std::string::npos) << error;

    ASSERT_TRUE(engine::JsonRead(R"({"start":"2021-02-28 08:00:00"})", row, &error)) << error;
    EXPECT_EQ(row.start, engine::DateTime(2021, 2, 28, 8));
    EXPECT_EQ(engine::JsonWrite(row), R"({"start":"2021-02-28 08:00:00"})");
    // A JSON number is read as ticks, not as Unix seconds; this one is the start of 1970.
    ASSERT_TRUE(engine::JsonRead(R"({"start":621355968000000000})", row, &error)) << error;
    EXPECT_EQ(row.start, engine::DateTime::FromUnixSeconds(0));
    // A boolean is neither text nor ticks, so the read fails.
    EXPECT_FALSE(engine::JsonRead(R"({"start":true})", row, &error));
}
