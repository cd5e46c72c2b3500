// The endless day state against the game server's rank lists, with a fixed server clock:
// the daily draw, filed days and their rank rewards, today's list and the rank-up view.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/modes/StreetDataMgr.h"
#include "game/modes/tests/EndlessSeasonFixture.h"

namespace {

using modestest::Asked;

class EndlessDayTest : public modestest::EndlessSeasonFixture {
protected:
    EndlessDayTest()
        : EndlessSeasonFixture({{"tables/battle/mission/endless/endless_rank_reward.tab",
                                 "id\treward\r\n1\t[[2,100]]\r\n2\t[[2,50]]\r\n12\t[[2,5]]\r\n"}}) {}

    // Answers "rank_endless_get" with these rows (JSON text), counting the asks.
    void ListAnswers(std::string rows) {
        answers["rank_endless_get"] = [rows](const Asked&) { return std::pair{true, rows}; };
        answers["rank_endless_set"] = [](const Asked&) { return std::pair{true, std::string("ok")}; };
    }
    std::vector<bool> refreshes;
    void Refresh() {
        EndlessMgr::Refresh([this](bool ok) { refreshes.push_back(ok); });
    }
};

TEST_F(EndlessDayTest, ANewDayIsDrawnOnceFromTheDateAndTheStreet) {
    ListAnswers("[]");
    StreetDataMgr::CurrentStreetId = 1;
    Refresh();
    ::EndlessData& day = *EndlessMgr::endlessData();
    EXPECT_EQ(day.maxScoreDt, "2027-01-27");
    EXPECT_EQ(day.streetId, 1) << "street 1 is the only choice";
    EXPECT_EQ(day.lastDayRefresh, now);
    EXPECT_FALSE(day.rewardBox) << "a day without a score files nothing";

    // The same day again: nothing changes, the callback still runs.
    day.maxScore = 700;
    day.lastRank = 4;
    SetClock(now + 3600);
    Refresh();
    EXPECT_EQ(day.maxScore, 700);
    EXPECT_EQ(day.lastRank, 4);
    EXPECT_EQ(refreshes, (std::vector<bool>{true, true}));

    // The same date and street always draw the same street and gun.
    StreetDataMgr::CurrentStreetId = 3;
    std::vector<std::pair<int32_t, int32_t>> draws;
    for (int i = 0; i < 2; ++i) {
        day.lastDayRefresh = 0;
        day.maxScore = 0;
        Refresh();
        draws.push_back({day.streetId, day.gunId});
        EXPECT_GE(day.streetId, 1);
        EXPECT_LE(day.streetId, 3);
        EXPECT_EQ(day.maxStreetId, 3);
    }
    EXPECT_EQ(draws[0], draws[1]);

    // A failed sync skips the day check but still calls back, with false.
    syncOk = false;
    day.lastDayRefresh = 0;
    Refresh();
    EXPECT_EQ(refreshes.back(), false);
    EXPECT_EQ(day.lastDayRefresh, 0);

    // A street without guns draws gun 0.
    engine::LogCapture log;
    EXPECT_EQ(EndlessMgr::GetLuckyGun(98, "2027-01-27"), 0);
}

TEST_F(EndlessDayTest, FiledDaysAreClaimedOneARefreshOldestFirst) {
    ::EndlessData& day = *EndlessMgr::endlessData();
    std::vector<std::string> askedDays;
    answers["rank_endless_get"] = [&](const Asked& a) {
        askedDays.push_back(a.Field("dt") + " " + a.Field("keyword"));
        return std::pair{true, std::string(R"([{"nick":"x","face":1,"score":900,"rank":1,"tm":5}])")};
    };
    Refresh();  // day 1 drawn
    day.maxScore = 800;
    day.maxScoreTime = now - 10;
    SetClock(Stamp(2027, 1, 28, 12));
    Refresh();  // day 1 filed and claimed at once
    day.maxScore = 300;
    day.maxScoreTime = now - 10;
    SetClock(Stamp(2027, 1, 29, 12));
    const int64_t money = PlayerDataMgr::Money();
    Refresh();
    EXPECT_EQ(askedDays, (std::vector<std::string>{"2027-01-27 endless_street1", "2027-01-28 endless_street1"}));
    EXPECT_EQ(PlayerDataMgr::Money(), money + 50) << "rank 2 of 2";
    EXPECT_TRUE(day.rewardBox->empty());
    EXPECT_TRUE(popups.endlessRewards.empty()) << "queued until the queue opens it";
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), 2u);

    // A rank without a reward row is claimed with no items; an unreadable answer keeps it.
    day.rewardBox->push_back({1, 50, 3, "2027-01-20"});
    answers["rank_endless_get"] = [](const Asked&) { return std::pair{true, std::string("{oops")}; };
    Refresh();
    ASSERT_EQ(day.rewardBox->size(), 1u);
    answers["rank_endless_get"] = [](const Asked&) {
        return std::pair{true, std::string(R"([{"score":99,"tm":1},{"score":98,"tm":1},{"score":97,"tm":1}])")};
    };
    Refresh();
    EXPECT_TRUE(day.rewardBox->empty());
    EXPECT_EQ(PlayerDataMgr::Money(), money + 50);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), 2u) << "no items given: no pop-up";
}

TEST_F(EndlessDayTest, TodaysListRanksByScoreThenTimeAndAnnouncesARise) {
    ::EndlessData& day = *EndlessMgr::endlessData();
    Refresh();
    // An empty first answer: one upload of today's best, one more fetch, the own row alone.
    ListAnswers("[]");
    day.maxScore = 10;
    std::vector<RankListItemData> got;
    RankListItemData mine;
    EndlessMgr::GetRankList([&](bool ok, std::vector<RankListItemData>* rows, RankListItemData* own) {
        ASSERT_TRUE(ok && rows && own);
        got = *rows;
        mine = *own;
    });
    EXPECT_EQ(Count("rank_endless_set"), 1u);
    EXPECT_EQ(Count("rank_endless_get"), 2u);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(mine.rank, 1);
    EXPECT_EQ(rankUps.shown.size() + AutoRewardMgr::RewardGetQueue.size(), 1u) << "100 -> 1";

    // 500, 800 (tm 30), 800 (tm 20) and the own 600: 800/20, 800/30, 600, 500.
    ListAnswers(R"([{"score":500,"tm":1},{"score":800,"tm":30},{"score":800,"tm":20}])");
    day.maxScore = 600;
    day.lastRank = 12;
    EndlessMgr::GetRankList([&](bool, std::vector<RankListItemData>* rows, RankListItemData* own) {
        got = *rows;
        mine = *own;
    });
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].tm, 20);
    EXPECT_EQ(got[1].tm, 30);
    EXPECT_EQ(got[2].score, 600);
    EXPECT_EQ(got[3].rank, 4);
    EXPECT_EQ(mine.rank, 3);
    EXPECT_EQ(day.lastRank, 3);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), 2u) << "12 -> 3 announced";
    EndlessMgr::GetRankList(nullptr);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), 2u) << "3 -> 3 not";

    // A failed list: no rows, nothing changes.
    answers.erase("rank_endless_get");
    bool answered = false;
    EndlessMgr::GetRankList([&](bool ok, std::vector<RankListItemData>* rows, RankListItemData* own) {
        answered = true;
        EXPECT_FALSE(ok);
        EXPECT_EQ(rows, nullptr);
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(day.lastRank, 3);
}

TEST_F(EndlessDayTest, TheDayStateSurvivesTheProfile) {
    ::EndlessData& day = *EndlessMgr::endlessData();
    day.rewardBox.emplace();
    day.rewardBox->push_back({2, 900, 33, "2027-01-26"});
    day.maxScore = 5;
    day.heroID = 1002;
    std::string error;
    std::unique_ptr<PlayerData> back = PlayerData::FromJson(PlayerDataMgr::Data()->ToJson(), &error);
    ASSERT_TRUE(back && back->EndlessData) << error;
    EXPECT_EQ(back->EndlessData->rewardBox->front().score, 900);
    EXPECT_EQ(back->EndlessData->heroID, 1002);
    EXPECT_EQ(back->EndlessData->lastRank, 100);
    EXPECT_FALSE(PlayerData::FromJson(R"({"EndlessData":{"rewardBox":{}}})", &error));
}

}  // namespace
