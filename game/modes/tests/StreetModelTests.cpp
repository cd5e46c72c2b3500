// The city map model on a three-street fixture: pass states, opening streets, the
// first-pass reward, the street records and their save, talents and offline income.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/tests/InventoryTestSupport.h"
#include "game/ui/maincity/UIStreetMapView.h"

namespace {

// Street 3 has no default hero; street 1 owns missions 1 and 2 (passed through indices 11
// and 12), street 2 mission 3, street 3 mission 4.
const char* kStreets =
    "id\tstreetId\theroId\tfinishReward\trewardTime\ttimeReward\tUpperLimitTime\r\n"
    "1\t1\t1001\t[[2,50]]\t60\t[1,10]\t600\r\n"
    "2\t2\t2001\t[[2,70],[1,5]]\t60\t[1,10]\t600\r\n"
    "3\t3\t1002\t[[2,90]]\t0\t[1,10]\t600\r\n";
// Passes are stored by MissionDataIndex, not by id, so tests pass 11 and 12 for missions 1 and 2.
// Mission 101 has street 0 and belongs to none of the three.
const char* kMissions =
    "id\tstreetId\tMissionDataIndex\ttaskId\r\n"
    "1\t1\t11\t1\r\n"
    "2\t1\t12\t2\r\n"
    "3\t2\t13\t1\r\n"
    "4\t3\t14\t1\r\n"
    "101\t0\t101\t0\r\n";
// The talents form a chain: 2 needs 1, and 3 needs 2. Talent 3 has start equal to max, so
// unlocking it also completes it.
const char* kAbilities =
    "id\tstreetId\tindex\tparentIndex\tmax\tstart\tadd\tunlockCost\tlevelUpCost\r\n"
    "1\t1\t1\t\t3\t1\t[[5,100]]\t100\t50\r\n"
    "2\t1\t2\t[1]\t5\t1\t[[1,100],[2,200]]\t100\t80\r\n"
    "3\t1\t3\t[2]\t1\t1\t[[1,100]]\t300\t80\r\n";

// Puts three small tables over the real content and fixes the time, so street progress and income
// can be computed by hand.
class StreetModelTest : public inventorytest::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        TableSource::Reader content = TableSource::Folder("content");
        // Only these three paths are replaced; all others, such as the hero and item tables, still
        // come from the content folder. The reader is captured by value because it outlives this
        // function.
        TableSource::SetReader([content](const std::string& path) -> std::optional<std::string> {
            if (path == "tables/ui/street/streetList.tab") return std::string(kStreets);
            if (path == "tables/ui/street/streetMission.tab") return std::string(kMissions);
            if (path == "tables/battle/character/ability.tab") return std::string(kAbilities);
            return content(path);
        });
        // Tables loaded earlier would hide the replaced ones, so they are dropped once the new
        // reader is in place. The stored street id is cleared for the same reason.
        TableDatabase::UnLoadAll();
        StreetDataMgr::CurrentStreetId.reset();
        // The device's clock stands still, so the server time set here is the one stamped.
        engine::WallClock::SetFixedUtc(engine::DateTime(2024, 3, 1, 10, 0, 0));
        TimeUtility::SetServerTimeStamp(100000);
    }
    void TearDown() override {
        engine::WallClock::Reset();
        InventoryFixture::TearDown();
    }
    // A battle count of 1 is what marks a mission as passed in these tests.
    static void Pass(int32_t missionDataIndex) { PlayerDataMgr::GetMissionSaveData(missionDataIndex)->BattleCount = 1; }
};

TEST_F(StreetModelTest, PassStatesDecideTheCurrentStreet) {
    struct Case {
        const char* what;
        std::vector<int32_t> passed;
        int32_t current, passIdOf1, passedOf1;
        bool street1Passed;
    };
    // Passing only index 12 gives a pass id of 12 but a count of 1, so street 1 stays open: the
    // state needs every mission, not just the last. With all streets passed, the current one
    // remains 3.
    const Case cases[] = {
        {"new game", {}, 1, 0, 0, false},
        {"one of street 1", {12}, 1, 12, 1, false},
        {"street 1", {11, 12}, 2, 12, 2, true},
        {"every street", {11, 12, 13, 14}, 3, 12, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new profile for each case, so passes from the one before do not carry over.
        PlayerDataMgr::CreatePlayerData(7, "street-test");
        for (int32_t index : c.passed) Pass(index);
        EXPECT_EQ(StreetDataMgr::GetCurrentStreetId(), c.current);
        EXPECT_EQ(StreetDataMgr::GetStreetPassMissionId(1), c.passIdOf1);
        EXPECT_EQ(StreetDataMgr::GetStreetPassMissionNum(1), c.passedOf1);
        EXPECT_EQ(StreetDataMgr::GetStreetPassState(1), c.street1Passed);
    }
    ASSERT_NE(StreetDataMgr::GetStreetList(1), nullptr);
    EXPECT_EQ(StreetDataMgr::GetStreetList(1)->size(), 2u);
    EXPECT_EQ(StreetDataMgr::GetStreetList(9), nullptr);
}

TEST_F(StreetModelTest, OpeningStampsEachStreetOnceAndNeverStreetOne) {
    Pass(11);
    Pass(12);
    StreetDataMgr::CheckStreetPass();
    EXPECT_EQ(StreetDataMgr::GetStreetOpenTime(2), 100000);
    // Opening a street also starts its income period, so the time before the opening earns
    // nothing.
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(2)->LastRewardTime, 100000);
    EXPECT_EQ(StreetDataMgr::GetStreetOpenTime(3), 0);  // street 2 not passed
    // The clock moves on before the second check; a repeated stamp would show as 200000.
    TimeUtility::SetServerTimeStamp(200000);
    StreetDataMgr::CheckStreetPass();
    EXPECT_EQ(StreetDataMgr::GetStreetOpenTime(2), 100000);
    EXPECT_EQ(StreetDataMgr::GetStreetOpenTime(1), 0);
}

TEST_F(StreetModelTest, FirstPassRewardIsPaidOnceAndQueuesTheOpeningStep) {
    // A new game: nothing.
    StreetDataMgr::OnEnterMainView();
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());

    Pass(11);
    Pass(12);
    const int64_t money = PlayerDataMgr::Data()->Money;
    // The second visit must add nothing: neither another 50 nor more queue entries.
    StreetDataMgr::OnEnterMainView();
    StreetDataMgr::OnEnterMainView();
    EXPECT_EQ(PlayerDataMgr::Data()->Money, money + 50);
    EXPECT_TRUE(StreetDataMgr::GetStreetInfo(1)->GotReward);
    // The reward pop-up first, the opening step behind it.
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 2u);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[0].Comment, "UiRewardView.Show");
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[1].Type, EAutoRewardType::AnonymousRank);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[1].Comment, "OnEnterMainView");

    // The step runs its completion first and ends there without a main city.
    int completed = 0;
    hp::ScopedPatch openings("UIStreetMapView.StartAnim", [](hp::Call& call) { call.Body(); });
    // Runs the queued step by hand. The completion must be called even though no animation starts,
    // or the entries behind it would keep waiting.
    AutoRewardMgr::RewardGetQueue[1].Action([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(openings.calls, 0);

    // Every street passed: the last one is rewarded, and no opening step follows.
    AutoRewardMgr::ResetForTesting();
    Pass(13);
    Pass(14);
    StreetDataMgr::OnEnterMainView();
    // Only street 3's 90 is added. Street 2 was passed between the same two visits, yet its 70 is
    // not paid and its GotReward stays false.
    EXPECT_EQ(PlayerDataMgr::Data()->Money, money + 50 + 90);
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[0].Comment, "UiRewardView.Show");
    EXPECT_FALSE(StreetDataMgr::GetStreetInfo(2)->GotReward);
}

TEST_F(StreetModelTest, StreetRecordsAreMadeOnFirstReadWithTheirDefaultHero) {
    std::vector<HeroDataInfo>* heroes = HeroDataMgr::UnlockHeros();
    const size_t before = heroes->size();
    auto listed = [&](int32_t id) {
        size_t n = 0;
        for (const HeroDataInfo& h : *heroes) n += h.HeroId == id ? 1 : 0;
        return n;
    };
    // The starting profile may already own hero 1001, so the expected size depends on it: one new
    // hero if it does, two if not.
    const bool jackListed = listed(1001) > 0;
    StreetInfo* street2 = StreetDataMgr::GetStreetInfo(2);
    EXPECT_EQ(street2->HeroId, 2001);
    ASSERT_EQ(street2->LevelUpInfo.Size(), 1u);
    // A new record starts with talent 1 at level 1, so the root of the talent chain never has to
    // be unlocked.
    EXPECT_EQ(*street2->LevelUpInfo.Find(1), 1);
    EXPECT_EQ(heroes->back().HeroId, 2001);

    // No default hero (no hero row names street 9): logged, hero 0, and nothing added; a
    // listed hero is not added twice.
    engine::LogCapture log;
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(9)->HeroId, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "character.tab表 没配默认英雄 streetId:9"));
    StreetDataMgr::GetStreetInfo(1);
    EXPECT_EQ(listed(1001), 1u);
    EXPECT_EQ(heroes->size(), before + (jackListed ? 1 : 2));
    // Records for streets 9 and 1 were made in between, and the pointer is still the same, so
    // callers may hold on to it.
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(2), street2);  // read again, the same record
}

TEST_F(StreetModelTest, SelectionAndPreBattlePickAndTheirSave) {
    // Static because the listener becomes a plain function pointer and cannot capture a local. It
    // keeps its value, hence the reset on the next line.
    static int sent;
    sent = 0;
    const GameEventCenter::EventListener listener(+[](const EventArg&) { ++sent; });
    GameEventCenter::AddListener(GameEventName::OnChangeSelectStreetId, listener);
    StreetDataMgr::SetSelectStreetId(2);
    StreetDataMgr::SetSelectStreetId(2);
    // Selecting the same street again still sends the event, so listeners must cope with an id
    // that did not change.
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(StreetDataMgr::SelectStreetId(), 2);
    GameEventCenter::RemoveListener(GameEventName::OnChangeSelectStreetId, listener);

    EXPECT_TRUE(StreetDataMgr::GetBeforeFightSelect().empty());
    // Reading an absent pick gives an empty list and leaves the member unset.
    EXPECT_FALSE(StreetDataMgr::StreetData()->BeforeFight.has_value());
    StreetDataMgr::SaveBeforeFightItem({30001, 30002});
    StreetDataMgr::GetStreetInfo(2)->LevelUpInfo[4] = 2;

    // Through the profile's text and back: int-keyed objects, absent members null.
    const jsonfields::Json j = StreetDataMgr::StreetData()->ToJson();
    EXPECT_EQ(j["BeforeFight"], jsonfields::Json::parse("[30001,30002]"));
    EXPECT_EQ(j["StreetInfos"]["2"]["LevelUpInfo"], jsonfields::Json::parse(R"({"1":1,"4":2})"));
    EXPECT_TRUE(StreetData().ToJson()["StreetInfos"].is_null());
    const StreetData back = StreetData::FromJson(j);
    EXPECT_EQ(back.ToJson(), j);
    // Street ids are object keys, so a key that is not a number is rejected with an exception, not
    // skipped.
    EXPECT_THROW(StreetData::FromJson(jsonfields::Json::parse(R"({"StreetInfos":{"x":{}}})")), std::runtime_error);
}

TEST_F(StreetModelTest, TalentStatesUnlockAndLevelUp) {
    using S = StreetDataMgr::AbilityState;
    // Talent 1 is at level 1 of 3. Talent 2 can be unlocked because its parent 1 has a level, 3
    // waits for 2, and 9 has no row.
    EXPECT_EQ(StreetDataMgr::GetAbilityState(1, 1), S::CAN_LEVEL_UP);
    EXPECT_EQ(StreetDataMgr::GetAbilityState(1, 2), S::CAN_UNLOCK);
    EXPECT_EQ(StreetDataMgr::GetAbilityState(1, 3), S::LOCKED);
    EXPECT_EQ(StreetDataMgr::GetAbilityState(1, 9), S::UNKNOWN);

    engine::LogCapture log;
    EXPECT_FALSE(StreetDataMgr::AbilityLevelUp(1, 3).has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "条件不满足,不能升级 1 3 LOCKED"));

    // Unlocking fires the trigger and gives `start`; a level-up past max stops at max.
    EXPECT_EQ(StreetDataMgr::AbilityLevelUp(1, 2), (std::pair{0, 1}));
    // The pair is the level before and after. Talent 1 adds 5 per step, and 1 + 5 = 6 is cut to
    // its max of 3.
    EXPECT_EQ(StreetDataMgr::AbilityLevelUp(1, 1), (std::pair{1, 3}));
    EXPECT_EQ(StreetDataMgr::GetAbilityState(1, 1), S::FULL);
    EXPECT_EQ(LogMgr::Events.back().name, "log_talent_level");
    EXPECT_EQ(SDKUtils::Calls.back().prefix, "OnTalentReport");

    // A refusal is an empty optional, with the state's name in the log, and the level stays as it
    // was.
    EXPECT_FALSE(StreetDataMgr::AbilityLevelUp(1, 1).has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "条件不满足,不能升级 1 1 FULL"));
    // A talent whose start is its max goes from unlockable to full at once.
    EXPECT_EQ(StreetDataMgr::AbilityLevelUp(1, 3), (std::pair{0, 1}));
    EXPECT_EQ(StreetDataMgr::GetAbilityState(1, 3), S::FULL);
}

TEST_F(StreetModelTest, TalentRedDotNeedsMoreThanTheCost) {
    // 100 points equal talent 2's unlock cost and do not raise the dot; 101 do. Talent 1's
    // level-up at 50 was affordable all along, so only unlocks count here.
    ItemMgr::AddItem(6, 100, "test");
    StreetDataMgr::EnoughAbilityPointUnlock();
    EXPECT_FALSE(StreetDataMgr::CanShowHeroViewLvUpRedDot());
    ItemMgr::AddItem(6, 1, "test");
    StreetDataMgr::EnoughAbilityPointUnlock();
    EXPECT_TRUE(StreetDataMgr::CanShowHeroViewLvUpRedDot());
    // The click clears the dot by itself: no points are spent and the talent is still locked.
    StreetDataMgr::OnClickHeroViewLvUpRedDot();
    EXPECT_FALSE(StreetDataMgr::CanShowHeroViewLvUpRedDot());
}

TEST_F(StreetModelTest, IncomeCountsWholePeriodsUpToTheCap) {
    Pass(11);
    Pass(12);
    // Street 1 starts its period at the first read.
    EXPECT_EQ(StreetDataMgr::GetStreetRewardMoneyCount(1).second, 0);
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(1)->LastRewardTime, 100000);
    EXPECT_FALSE(StreetDataMgr::GetStreetRewardMoney(1));

    // 210 seconds at 60 a period are three whole periods of 10, so 30 gold.
    TimeUtility::SetServerTimeStamp(100000 + 210);  // 3.5 periods
    const int64_t gold = PlayerDataMgr::Data()->Gold;
    EXPECT_TRUE(StreetDataMgr::GetStreetRewardMoney(1));
    EXPECT_EQ(PlayerDataMgr::Data()->Gold, gold + 30);
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(1)->LastRewardTime, 100210);  // the half period is gone

    // The dot compares strictly: 600 seconds waiting, the upper limit itself, leaves it off, and
    // 601 turns it on.
    TimeUtility::SetServerTimeStamp(100210 + 600);
    EXPECT_FALSE(StreetDataMgr::CheckRedDotStreetRewardMoney());  // the cap, not beyond
    TimeUtility::SetServerTimeStamp(100210 + 601);
    EXPECT_TRUE(StreetDataMgr::CheckRedDotStreetRewardMoney());
    TimeUtility::SetServerTimeStamp(100210 + 5000);
    // 5000 seconds are cut to the limit of 600: ten periods of 10 make 100 of item 1.
    EXPECT_EQ(StreetDataMgr::GetStreetRewardMoneyCount(1), (std::pair<int32_t, int64_t>{1, 100}));

    // A period of length 0 earns nothing, reported once.
    StreetDataMgr::GetStreetInfo(3);  // its own error (no default hero) before the capture
    engine::LogCapture log;
    // Street 3 has a rewardTime of 0. Both calls return false, but only the first one logs, so
    // repeated polling does not fill the log.
    EXPECT_FALSE(StreetDataMgr::GetStreetRewardMoney(3));
    EXPECT_FALSE(StreetDataMgr::GetStreetRewardMoney(3));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
