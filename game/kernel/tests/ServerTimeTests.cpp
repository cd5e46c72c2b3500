// Server time over an injected device clock and an in-memory server, the calendar at
// UTC+8, duration texts, ISO durations, test groups and the main-thread callback table.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "game/boot/GameWorld.h"
#include "game/boot/PathUtility.h"
#include "game/kernel/ABMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/MultiCaller.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/ApplicationUtility.h"
#include "game/storage/CRC32Utility.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"

namespace {

using engine::DateTime;

// Freezes the device clock at 10:00 UTC with a +8 hour offset and starts from a zero server
// offset, so the expected times are exact. The clock, the responder and HttpConfig are global
// state, which TearDown puts back for later tests.
class ServerTime : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::SetFixedUtc(DateTime(2024, 3, 1, 10, 0, 0));
        engine::WallClock::SetFixedOffset(8 * 3600);
        TimeUtility::_delaySeconds = 0;
        // SyncTime sends nothing while the server list is empty, so the tests that expect an
        // answer need an entry here.
        HttpConfig::Instance()->SetServerList({"s1"});
    }
    void TearDown() override {
        engine::WallClock::Reset();
        Net::SetResponder(nullptr);
        HttpConfig::DestroyInstance();
    }
    // The server answers "tm" with this text (or fails when null).
    static void Answer(std::optional<std::string> text, std::vector<std::string>* commands = nullptr) {
        // The text is captured by value because the responder outlives this call; commands is a
        // plain pointer and must stay valid while requests are made.
        Net::SetResponder([text, commands](const std::string& cmd, const auto&, Net::Callback cb) {
            if (commands) commands->push_back(cmd);
            // The callback runs inside the request itself, so a test can check the outcome as soon
            // as SyncTime returns.
            cb(text.has_value(), text.value_or(""));
        });
    }
};

TEST_F(ServerTime, SyncLearnsTheOffsetAndFailuresKeepIt) {
    const int32_t device = TimeUtility::GetCurrentSeconds();
    EXPECT_EQ(device, DateTime(2024, 3, 1, 10, 0, 0).ToUnixSeconds());
    EXPECT_EQ(TimeUtility::ServerTimeStamp(), device);

    std::vector<std::string> commands;
    std::vector<bool> results;
    Answer(std::to_string(device + 1000), &commands);
    TimeUtility::SyncTime([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(commands, std::vector<std::string>{"tm"});
    // The stored offset is the server time minus the device time, and ServerTimeStamp() adds it to
    // the current device clock.
    EXPECT_EQ(TimeUtility::_delaySeconds, 1000);
    EXPECT_TRUE(TimeUtility::IsSyncOK);
    EXPECT_TRUE(TimeUtility::FirstSynced);
    EXPECT_EQ(TimeUtility::ServerTimeStamp(), device + 1000);

    // A failed call, an empty answer and a non-number all report false and keep the offset.
    for (std::optional<std::string> bad : {std::optional<std::string>(), std::optional<std::string>(""),
                                           std::optional<std::string>("12ab"), std::optional<std::string>("{}")}) {
        // "12ab" must be refused as a whole, not read as 12. FirstSynced also goes back to false,
        // although the sync before the loop succeeded.
        Answer(bad);
        TimeUtility::SyncTime([&](bool ok) { results.push_back(ok); });
        EXPECT_FALSE(TimeUtility::IsSyncOK);
        EXPECT_FALSE(TimeUtility::FirstSynced);
        EXPECT_TRUE(TimeUtility::lastIsFailed);
        EXPECT_EQ(TimeUtility::_delaySeconds, 1000);
    }

    // A far-off answer is stored without overflowing.
    Answer("-2147483648");
    // The device stands at 1709287200, so the offset is -3856770848, which does not fit in 32
    // bits. The sum with the device time must still come back as INT32_MIN.
    TimeUtility::SyncTime([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(TimeUtility::ServerTimeStamp(), INT32_MIN);
    // Sets the offset back to 1000 without a request, so no entry is added to results: one
    // success, four failures and the far-off answer make six.
    TimeUtility::SetServerTimeStamp(device + 1000);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, false, false, true}));

    // The device clock moves the server time with it.
    engine::WallClock::SetFixedUtc(DateTime(2024, 3, 1, 10, 0, 10));
    EXPECT_EQ(TimeUtility::ServerTimeStamp(), device + 1010);
}

TEST_F(ServerTime, NothingIsSentBeforeTheAddressesAreKnown) {
    HttpConfig::Instance()->SetServerList({});
    std::vector<std::string> commands;
    Answer("1", &commands);
    bool called = false;
    // Set to true first, so that the false expected below can only come from SyncTime. The
    // callback is not run at all in this case, so a caller cannot count on hearing back.
    TimeUtility::IsSyncOK = true;
    TimeUtility::SyncTime([&](bool) { called = true; });
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(called);
    EXPECT_FALSE(TimeUtility::IsSyncOK);
}

TEST_F(ServerTime, CalendarAtUtcPlus8) {
    // 1598889600 is midnight at UTC+8, which is 16:00 UTC. Five seconds into the next day falls
    // back to that day's start, and the line below shows that midnight itself belongs to the day
    // it opens.
    EXPECT_EQ(TimeUtility::GetDayStart(1598889600 + 86400 + 5), 1598889600 + 86400);
    EXPECT_EQ(TimeUtility::GetDayStart(1598889600), 1598889600);
    EXPECT_EQ(TimeUtility::GetWeekNo(1592150400 + 86400 * 8 - 1), 7);
    const int64_t stamp = DateTime(2024, 3, 1, 20, 0, 0).ToUnixSeconds();  // 04:00 next day at UTC+8
    EXPECT_EQ(TimeUtility::TimeStampToServerDate(stamp), DateTime(2024, 3, 2, 4, 0, 0));
    // The stamp is already 2 March at UTC+8, and that day began at 16:00 UTC on 1 March.
    EXPECT_EQ(TimeUtility::GetTodayHour0(stamp), DateTime(2024, 3, 1, 16, 0, 0).ToUnixSeconds());
    EXPECT_EQ(TimeUtility::CurrentServerDate(), DateTime(2024, 3, 1, 18, 0, 0));
    // This expects 00:00 UTC of the server date, while GetTodayHour0 gives midnight at UTC+8 as a
    // UTC stamp. The two are eight hours apart and not interchangeable.
    EXPECT_EQ(TimeUtility::GetServerToDayZeroSecond(), DateTime(2024, 3, 1).ToUnixSeconds());
    EXPECT_EQ(TimeUtility::GetTargetTime(86400), DateTime(1970, 1, 2));
}

TEST_F(ServerTime, DeviceInUtcPlus530) {
    engine::WallClock::SetFixedOffset(5 * 3600 + 1800);
    // The offset is 19800 seconds, or 5.5 hours; the half hour is dropped.
    EXPECT_EQ(TimeUtility::TimeZoneHour(), 5);
    EXPECT_EQ(TimeUtility::ServerTimestampToLocation(0), DateTime(1970, 1, 1, 5, 30, 0));
    // The whole-hour zone is taken off here: 5:30 less 5 hours leaves 1800 seconds. GetTimeStamp
    // below uses the full offset, so 5:30:10 gives 10, and GetDt turns that back into the same
    // local time.
    EXPECT_EQ(TimeUtility::LocalDateTimeToServerTimestamp(DateTime(1970, 1, 1, 5, 30, 0)), 1800);
    EXPECT_EQ(TimeUtility::GetTimeStamp(DateTime(1970, 1, 1, 5, 30, 10)), 10);
    EXPECT_EQ(TimeUtility::GetDt(10), DateTime(1970, 1, 1, 5, 30, 10));
    // 18:00 and 19:00 UTC are the same UTC day but not the same day at +5:30.
    const int64_t a = DateTime(2024, 3, 1, 18, 0, 0).ToUnixSeconds();
    const int64_t b = DateTime(2024, 3, 1, 19, 0, 0).ToUnixSeconds();
    // At +5:30 the two stamps fall at 23:30 on 1 March and 00:30 on 2 March.
    EXPECT_FALSE(TimeUtility::IsSameDay(a, b));
    EXPECT_TRUE(TimeUtility::IsSameDay(a, a + 60));
    // The DateTime form compares the dates as given. Shifted by 5:30, 23:00 would land on the next
    // day and the result would be false.
    EXPECT_TRUE(TimeUtility::IsSameDay(DateTime(2024, 3, 1, 1, 0, 0), DateTime(2024, 3, 1, 23, 0, 0)));
}

TEST(TimeUtilityTexts, DurationTexts) {
    struct Case {
        std::string got, want;
    };
    // The formats differ in which units they drop. 3725 seconds is 1 h 2 min 5 s, and
    // GetStr_HourMinute keeps the two largest units, "1H 02M". GetLeftStr leaves out whole days,
    // so 86400 + 3661 reads "1H 01M 01S". ConvertSec2HHMMSS lets hours run past two digits, and a
    // negative input to ConvertSec2HHMMSSL reads as "00:00".
    const Case cases[] = {
        {TimeUtility::ConvertSec2MMSS(59), "00:59"},
        {TimeUtility::ConvertSec2MMSS(3600), "01:00:00"},
        {TimeUtility::ConvertSec2MMSS(0), "00:00"},
        {TimeUtility::ConvertSec2HHMMSSL(61), "01M01s"},
        {TimeUtility::ConvertSec2HHMMSSL(3661), "01H01M01S"},
        {TimeUtility::ConvertSec2HHMMSSL(-1), "00:00"},
        {TimeUtility::ConvertSec2MMSSL(3661), "01H01M"},
        {TimeUtility::ConvertSec2MMSSL(61), "01M01S"},
        {TimeUtility::ConvertSec2HHMMSS(100 * 3600), "100:00:00"},
        {TimeUtility::ConvertSec2HHMMSS(0), "00:00:00"},
        {TimeUtility::GetStr_HourMinute(3725), "1H 02M"},
        {TimeUtility::GetStr_HourMinute(125), "2M 05S"},
        {TimeUtility::GetLeftStr(86400 + 3600 + 61), "1H 01M 01S"},
        {TimeUtility::GetLeftStr(86400 + 60), "1M 00S"},
        {TimeUtility::GetDayLeftStr(25 * 3600), "1D 1H"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TimeUtilityTexts, IsoDurations) {
    // A month or year has no fixed length, so the duration is measured from a start date. Days
    // that don't exist are clamped: 29 February 2020 plus a year is 28 February 2021, 365 days
    // later.
    const DateTime jan31(2021, 1, 31);
    EXPECT_EQ(TimeUtility::GetIso8601(jan31, "P1M").TotalDays(), 28.0);  // to 28 February
    EXPECT_EQ(TimeUtility::GetIso8601(jan31, "P1DT12H").TotalHours(), 36.0);
    EXPECT_EQ(TimeUtility::GetIso8601(jan31, "P2W").TotalDays(), 14.0);
    EXPECT_EQ(TimeUtility::GetIso8601(jan31, "PT30M").TotalMinutes(), 30.0);
    EXPECT_EQ(TimeUtility::GetIso8601(DateTime(2020, 2, 29), "P1Y").TotalDays(), 365.0);
    // Reads the number in front of the given letter; a missing letter, or one with no digits
    // before it, gives 0.
    EXPECT_EQ(TimeUtility::GetIsoValue("P12DT3H", "D"), 12);
    EXPECT_EQ(TimeUtility::GetIsoValue("P12D", "H"), 0);
    EXPECT_EQ(TimeUtility::GetIsoValue("PD", "D"), 0);
}

TEST(TestGroups, GroupsFollowTheDeviceHash) {
    struct Case {
        uint64_t hash;
        ABTest_III iii;
        ABTest_ab ab;
        ABTest_MN mn;
    };
    // The rows fit a split of the hash into independent digits: hash / 2 % 3 for the Roman group,
    // hash / 6 % 2 for a or b, and hash / 12 % 2 for M or N. For 17 these are 2, 0 and 1, giving
    // III, a and N.
    const Case cases[] = {
        {5, ABTest_III::III, ABTest_ab::a, ABTest_MN::M}, {17, ABTest_III::III, ABTest_ab::a, ABTest_MN::N},
        {0, ABTest_III::I, ABTest_ab::a, ABTest_MN::M},   {2, ABTest_III::II, ABTest_ab::a, ABTest_MN::M},
        {6, ABTest_III::I, ABTest_ab::b, ABTest_MN::M},
    };
    for (const Case& c : cases) {
        // The hash is set anew for each row, so the group getters must work from its current value
        // and not keep an earlier result.
        GameWorld::CRC32 = c.hash;
        EXPECT_EQ(ABMgr::GetIII(), c.iii) << c.hash;
        EXPECT_EQ(ABMgr::Get_ab(), c.ab) << c.hash;
        EXPECT_EQ(ABMgr::Get_MN(), c.mn) << c.hash;
        EXPECT_EQ(ABMgr::GetAB(), ABTest_AB::B);
    }
    // This is the standard check value of CRC-32, so it pins the exact variant; another polynomial
    // or bit order would fail.
    EXPECT_EQ(CRC32Utility::GetCRC32Str("123456789"), 0xCBF43926u);
}

TEST(TestGroups, DebugSwitchOnlyInDevelopmentBuilds) {
    // Storage is pointed at a temporary folder before PathUtility::Init(), so the device id
    // written below does not land in real user data.
    engine::Paths::SetPersistentPath(engine::testing::TempDir().string() + "/persistent");
    PathUtility::Init();
    LocalStorage::Write("device_id", std::string("original"));
    // The hash is derived from the stored id, and both must change together; the second half of
    // the test checks that they still agree after the switch.
    GameWorld::CRC32 = CRC32Utility::GetCRC32Str("original");
    const uint64_t before = GameWorld::CRC32;

    Dbg::isDebugBuild = false;
    {
        engine::LogCapture log;
        EXPECT_FALSE(ABMgr::DebugSwitchAB());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "development"));
    }
    EXPECT_EQ(ApplicationUtility::GetDeviceId(), "original");
    EXPECT_EQ(GameWorld::CRC32, before);

    Dbg::isDebugBuild = true;
    EXPECT_TRUE(ABMgr::DebugSwitchAB());
    const std::string id = ApplicationUtility::GetDeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(GameWorld::CRC32, CRC32Utility::GetCRC32Str(id));
    // The new id must flip the lowest bit of the hash; a merely different hash would not be
    // enough.
    EXPECT_NE(GameWorld::CRC32 & 1u, before & 1u);
    // The flag is static, so it is switched off again for the tests that follow.
    Dbg::isDebugBuild = false;
}

TEST(MultiCallerTable, InvokeRunsOnTheMainThreadQueue) {
    // The queue is shared by the whole process, and leftover tasks would break the Pending() check
    // below.
    engine::MainThreadQueue::Clear();
    MultiCaller caller;
    std::vector<std::string> got;
    caller.AppendCallback({{"cb", [&](const std::string& j) { got.push_back("first " + j); }}});
    // Appending under a name already present replaces the handler, so one call to "cb" reaches
    // "second" alone.
    caller.AppendCallback({{"cb", [&](const std::string& j) { got.push_back("second " + j); }}});
    {
        engine::LogCapture log;
        caller.InvokeCallBack("missing", "{}");
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "not found callback function: missing"));
        EXPECT_EQ(engine::MainThreadQueue::Pending(), 0u);
    }
    caller.InvokeCallBack("cb", "{\"a\":1}");
    EXPECT_TRUE(got.empty());  // not before the queue runs
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(got, std::vector<std::string>{"second {\"a\":1}"});

    // Replaced table after posting: the task finds nothing and skips the call.
    caller.InvokeCallBack("cb", "x");
    // The handler is looked up when the task runs, not when it is posted, so swapping the table
    // also cancels calls still waiting in the queue.
    caller.SetDicActs({});
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(got.size(), 1u);
}

}  // namespace
