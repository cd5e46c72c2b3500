// The endless day and the seasons against the local game server over HTTP, with the wall
// clock fixed and moved by the test:
//   1. The endless entry's refresh draws the day; the player's best and two rivals' reach
//      the day's list on the server.
//   2. A day later the next refresh files the day, asks the server for that day's list and
//      grants the rank reward behind its pop-up.
//   3. After the sync the season refresh opens the bundled season; a triggered task
//      finishes (score, "rank_set" received); the reached box is granted behind its pop-up.
//   4. Past the season's end it moves to Over; "rank_get" answers a rank and the rank
//      reward is granted once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/TestServer.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/platform/Platform.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/storage/tests/StorageTestSupport.h"
#include "game/ui/modes/UIEndlessRewardView.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/ui/modes/UiSeasonRankGet.h"
#include "game/ui/modes/UiSeasonRewardGet.h"

namespace {

class World {
public:
    World() : engine(engine::EngineOptions{.fast = true, .frameStep = 0.1}) {}
    void Frame() {
        engine.Step();
        AutoRewardMgr::Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    bool Until(const std::function<bool()>& done, int wallMs = 30000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
        }
        return true;
    }
    engine::Engine engine;
};

// The device clock fixed at a Unix second (its zone that of the server).
void FixClock(int64_t unixSeconds) {
    engine::WallClock::SetFixedOffset(TimeUtility::ServerTimeZone * 3600);
    engine::WallClock::SetFixedUtc(engine::DateTime(TimeUtility::Ticks1970 + unixSeconds * TimeUtility::TicksPerSecond,
                                                    engine::DateTimeKind::Utc));
}

TEST(EndlessDayAndSeasonAcceptance, AgainstTheLocalServer) {
    engine::TestServer http;
    ASSERT_TRUE(http.Running());
    LocalGameServer game;
    game.Serve(http);

    storagetest::UsePersistent();
    const std::string httpTab = "id\tname__s\taddr\tlogaddr\tdata_upload\r\n1\tlocal\t" + http.Url("/config") +
                                "?channel={0}&platform={1}\t" + http.Url("/log") + "\t" + http.Url("/upload") + "\r\n";
    // The address table of the package, aimed at the test's server.
    EndlessPatch addresses("ResourcesDatabase.GetResourceText", [&httpTab](hp::Call& call) {
        if (call.Arg<std::string>(0).ends_with("system/http.tab")) call.SetResult(std::string(httpTab));
        else call.Body();
    });
    TableSource::SetReader(TableSource::Folder("content"));
    // The item lists the reward pop-ups queue behind the season pop-ups: counted (the test
    // has no views).
    EndlessPatch itemLists("UiRewardView.Show");
    TableDatabase::UnLoadAll();
    HttpConfig::ResetForTests();
    Net::Reset();
    Platform::ForceOnline = true;
    // Noon of the 27th in the server's zone.
    const int64_t day0 = TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(2027, 1, 27, 12));
    FixClock(day0);

    World world;
    PlayerDataMgr::ResetForTesting();
    PlayerDataMgr::CreatePlayerData(5001, "acceptance");
    PlayerDataMgr::SetNick("me");
    EquipDataMgr::CreateEmptyData(4);
    StreetDataMgr::CurrentStreetId = 1;
    {
        std::optional<bool> ok;
        engine::LogCapture log(true);
        HttpConfig::Instance()->InitHttpConfig([&](bool success) { ok = success; });
        ASSERT_TRUE(world.Until([&] { return ok.has_value(); }));
        ASSERT_TRUE(*ok);
        ASSERT_TRUE(world.Until([&] { return log.Contains("first sync tm "); }));
    }

    // 1. The entry screen refreshes: today's day is drawn.
    std::optional<bool> refreshed;
    EndlessMgr::Refresh([&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(world.Until([&] { return refreshed.has_value(); }));
    EXPECT_TRUE(*refreshed);
    ::EndlessData& day = *EndlessMgr::endlessData();
    EXPECT_EQ(day.maxScoreDt, "2027-01-27");
    EXPECT_EQ(day.streetId, 1);
    // A run's best, uploaded by the end screen; two rivals, one above and one below.
    day.maxScore = 1500;
    day.maxScoreTime = static_cast<int32_t>(day0);
    bool uploaded = false;
    EndlessMgr::SubmitRankScore([&] { uploaded = true; });
    ASSERT_TRUE(world.Until([&] { return uploaded; }));
    for (auto [pid, score] : {std::pair{"7001", "2000"}, std::pair{"7002", "900"}})
        game.Call("rank_endless_set", {{"pid", pid},
                                       {"face", "1"},
                                       {"nick", pid},
                                       {"dt", "2027-01-27"},
                                       {"keyword", "endless_street1"},
                                       {"score", score}});
    std::optional<int32_t> rank;
    EndlessMgr::GetRankList([&](bool ok, std::vector<RankListItemData>* rows, RankListItemData* own) {
        ASSERT_TRUE(ok && rows && own);
        EXPECT_EQ(rows->size(), 3u) << "the rivals and the own row";
        rank = own->rank;
    });
    ASSERT_TRUE(world.Until([&] { return rank.has_value(); }));
    EXPECT_EQ(*rank, 2);
    EXPECT_EQ(day.lastRank, 2);
    ASSERT_TRUE(world.Until([] { return UIRankChangedView::Opened.size() == 1; })) << "100 -> 2 announced";
    EXPECT_EQ(UIRankChangedView::Opened[0].rank, 2);
    UIRankChangedView::Opened[0].onClose();

    // 2. A day later: the day is filed and its rank reward (rank 2) granted behind its pop-up.
    FixClock(day0 + 86400);
    const int64_t money = PlayerDataMgr::Money();
    const int32_t asks = game.CommandCount("rank_endless_get");
    refreshed.reset();
    EndlessMgr::Refresh([&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(world.Until([&] { return refreshed.has_value() && UIEndlessRewardView::Opened.size() == 1; }));
    EXPECT_EQ(day.maxScoreDt, "2027-01-28");
    EXPECT_EQ(day.maxScore, 0);
    EXPECT_GT(game.CommandCount("rank_endless_get"), asks);
    EXPECT_EQ(UIEndlessRewardView::Opened[0].row.rank, 2);
    EXPECT_GT(PlayerDataMgr::Money(), money);
    ASSERT_TRUE(day.rewardBox);
    EXPECT_TRUE(day.rewardBox->empty());
    UIEndlessRewardView::Opened[0].onClose();

    // 3. The season refresh opens the bundled season; two endless entries finish its task
    //    twice (20 each), the score reaches the box at 30; the day loop's task of its second
    //    group (days 4 to 7) finishes once.
    SeasonDataMgr::Refresh();
    ASSERT_TRUE(world.Until([] { return SeasonDataMgr::SeasonInited; }));
    SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(1);
    ASSERT_NE(season, nullptr);
    const int32_t sets = game.CommandCount("rank_set");
    TaskTrigger::Trigger_OnEnterMission(0, EndlessMgr::ENDLESS_MISSION_ID);
    TaskTrigger::Trigger_OnEnterMission(0, EndlessMgr::ENDLESS_MISSION_ID);
    EXPECT_EQ(season->Score, 40);
    ASSERT_NE(SeasonDataMgr::GetSeasonInfo(66001), nullptr);
    EXPECT_EQ(SeasonDataMgr::GetSeasonInfo(66001)->Score, 50);
    ASSERT_TRUE(world.Until([&] { return game.CommandCount("rank_set") == sets + 3; }));
    const int64_t gold = PlayerDataMgr::Gold();
    SeasonDataMgr::OnEnterMainView();
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 300);
    ASSERT_TRUE(world.Until([] { return UiSeasonRewardGet::Opened.size() == 1; }));
    EXPECT_EQ(UiSeasonRewardGet::Opened[0].seasonId, 1);
    EXPECT_EQ(itemLists.calls, 1) << "its item list queued behind it";
    UiSeasonRewardGet::Opened[0].onClose();

    // 4. Past the ends both seasons are over; the server ranks the player first in each;
    //    each rank reward is granted once (100 and 200), behind its pop-up.
    FixClock(season->End + 60);
    const int64_t moneyBefore = PlayerDataMgr::Money();
    SeasonDataMgr::Refresh();
    ASSERT_TRUE(world.Until(
        [&] { return UiSeasonRankGet::Opened.size() == 1 && PlayerDataMgr::Money() == moneyBefore + 300; }));
    EXPECT_TRUE(SeasonDataMgr::SeasonData()->Over.empty());
    EXPECT_EQ(UiSeasonRankGet::Opened[0].rank, 1);
    SeasonDataMgr::OnEnterMainView();
    world.Until([] { return false; }, 300);
    EXPECT_EQ(PlayerDataMgr::Money(), moneyBefore + 300) << "granted once";
    const std::vector<int32_t>& fin = SeasonDataMgr::SeasonData()->Fin;
    EXPECT_EQ(std::count(fin.begin(), fin.end(), 1), 1) << "the once-only season never opens again";

    SeasonDataMgr::ResetForTesting();
    engine::WallClock::Reset();
    Net::Reset();
}

}  // namespace
