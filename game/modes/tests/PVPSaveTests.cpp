// The versus save: the period and day resets, the next match's draw and its lucky guns,
// the Fight page's box, the timed boxes, the eight pre-match offers (bounded), the rewards
// shown on return to the city and the record's place in the stored profile.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/config/BoxDeploy.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/PVPMgr.h"
#include "game/progress/tests/InventoryTestSupport.h"

namespace {

// Pool 7: eight buffs of one layer; pool 8: three stacking buffs; pool 9: three buffs of
// one layer, one of them on two rows (it cannot give eight offers).
const char* kPools =
    "id\tbuffId\tpoolId\tweight\tdieCount\tdieWeight\tmasterId\trarity\r\n"
    "71\t1\t7\t10\t0\t0\t0\t1\r\n72\t2\t7\t10\t0\t0\t0\t1\r\n73\t3\t7\t10\t0\t0\t0\t1\r\n"
    "74\t4\t7\t10\t0\t0\t0\t1\r\n75\t5\t7\t10\t0\t0\t0\t1\r\n76\t6\t7\t10\t0\t0\t0\t1\r\n"
    "77\t7\t7\t10\t0\t0\t0\t1\r\n78\t8\t7\t10\t0\t0\t0\t1\r\n"
    "81\t9\t8\t10\t0\t0\t0\t1\r\n82\t10\t8\t10\t0\t0\t0\t1\r\n83\t11\t8\t10\t0\t0\t0\t1\r\n"
    "91\t12\t9\t10\t0\t0\t0\t1\r\n92\t13\t9\t10\t0\t0\t0\t1\r\n93\t14\t9\t10\t0\t0\t0\t1\r\n"
    "94\t12\t9\t10\t0\t0\t0\t1\r\n"
    "21\t11\t2\t10\t0\t0\t0\t1\r\n22\t5\t2\t10\t0\t0\t0\t2\r\n";

// 00:00 UTC on 2023-11-14; the reset periods begin at 16:00 UTC.
constexpr int64_t kDay = 1'699'920'000;

// Fixture on top of the inventory one: it serves the bundled tables with a buff pool table of its
// own and one changed item row, and holds the wall clock and the server time at kDay. Tests change
// config rows through the pointers Cfg() and GetDeploy return, so such an edit reaches the code
// under test without another table file.
class PVPSaveTest : public inventorytest::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // The folder reader is copied into the lambda, because the installed reader is called long
        // after SetUp has returned.
        TableSource::Reader content = TableSource::Folder("content");
        TableSource::SetReader([content](const std::string& path) -> std::optional<std::string> {
            if (path == "tables/battle/rougelikeBuff/poolConf.tab") return std::string(kPools);
            std::optional<std::string> text = content(path);
            // Item 23 counts the box progress here (a countable item).
            if (text && path == "tables/battle/item/item.tab") {
                // The search starts at a line break so that 23 has to be a whole first column; id
                // 123 or a 23 in another column does not match. When the row is absent, npos is
                // passed on and the text stays as it is. The replaced length 8 is the six letters
                // of PVPBox plus both tabs.
                const size_t row = text->find("\r\n23\t");
                const size_t type = row == std::string::npos ? row : text->find("\tPVPBox\t", row);
                if (type != std::string::npos) text->replace(type, 8, "\tCommonItem\t");
            }
            return text;
        });
        // The unload comes after the new reader is in place and before the first row is fetched,
        // so the rows edited below are those built from the changed text.
        TableDatabase::UnLoadAll();
        engine::WallClock::SetFixedUtc(engine::DateTime::FromUnixSeconds(kDay));
        engine::WallClock::SetFixedOffset(0);
        TimeUtility::SetServerTimeStamp(static_cast<int32_t>(kDay));
        // The limits are written on the loaded rows: 5 for buffs 9 to 11, which makes them stack,
        // and 1 for the others up to 14. An id without a row is passed over.
        for (int32_t id = 1; id <= 14; ++id)
            if (BuffDeploy* buff = TableMgr::GetDeploy<BuffDeploy>(id)) buff->layerLimit = id >= 9 && id <= 11 ? 5 : 1;
        // The pending rewards are static and outlive a test, so what an earlier one left there has
        // to go.
        PVPMgr::_rewardDatas.clear();
    }
    // The fixed wall clock is global state; without the reset, tests that run later in the same
    // process would still see kDay.
    void TearDown() override {
        engine::WallClock::Reset();
        InventoryFixture::TearDown();
    }
    // Moves the server time alone; the wall clock stays at kDay. The stamp is stored in 32 bits,
    // so times have to stay below 2'147'483'647.
    static void Now(int64_t t) { TimeUtility::SetServerTimeStamp(static_cast<int32_t>(t)); }
    // Lets the profile's save interval pass, so the next change shows in NeedSave.
    void Saved() {
        // Call this after the preparing writes and before the step under test, so that a later
        // NeedSave can come from that step alone. A failed ASSERT in here leaves this helper, not
        // the calling test.
        StepSeconds(1.1);
        ASSERT_FALSE(PlayerDataMgr::NeedSave());
    }
    static PVPCfgDeploy* Cfg() { return TableMgr::GetDeploy<PVPCfgDeploy>(1); }
    static std::vector<RougeLikePoolDeploy*> Pool(int32_t id) { return RougeLikePoolDeploy::GetDeployList(id); }
};

// The steps run on one profile and build on each other: the period and the day stored by one step
// decide what the next one counts as new, so their order matters. Cups follow the period and the
// allowance follows the day, which is why the cases let one change without the other.
TEST_F(PVPSaveTest, CupsResetEachPeriodAndTheAllowanceEachLocalDay) {
    ASSERT_TRUE(Cfg());
    const int32_t full = Cfg()->boxMaxProcess;
    PlayerDataMgr::SetCup(70);
    struct Step {
        const char* what;
        int64_t now;
        int32_t cupsBefore;
        int32_t cupsAfter;
        bool dayReset;
    };
    // With the offset at 0 local time is UTC. 54'000 s is 15:00 and 61'200 s is 17:00 of the first
    // day, so 16:00 lies between them. 90'000 s is 01:00 of the next day, past midnight but before
    // its 16:00, and 86'400 s more passes both a 16:00 and a midnight.
    const Step steps[] = {
        {"a new profile resets both", kDay + 54'000, 70, 0, true},
        {"same period, same day", kDay + 55'000, 50, 50, false},
        {"next period (16:00 UTC), same day", kDay + 61'200, 50, 0, false},
        {"same period, next day", kDay + 90'000, 40, 40, true},
        {"next period, next day", kDay + 90'000 + 86'400, 40, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Now(s.now);
        PlayerDataMgr::SetCup(s.cupsBefore);
        // The 3 and the 0 are marks: if they are still there after the check, no day reset took
        // place. They are written before Saved() so that their own change is no longer pending.
        PVPMgr::PVPData().leftTimes = 3;
        PVPMgr::PVPData().missionId = 0;
        Saved();
        PVPMgr::OnCheckReset();
        EXPECT_EQ(PlayerDataMgr::Cup(), s.cupsAfter);
        EXPECT_EQ(PVPMgr::PVPData().lastResetWeek, TimeUtility::GetWeekNo(s.now));
        EXPECT_EQ(PVPMgr::PVPData().leftTimes, s.dayReset ? full : 3);
        EXPECT_EQ(PVPMgr::PVPData().missionId, s.dayReset ? 2001 : 0) << "a day reset draws the next mission";
        // This holds in steps without a day reset too, because the first step has drawn the guns
        // and nothing clears them afterwards.
        EXPECT_EQ(PVPMgr::PVPData().gunIdList.size(), 3u);
        if (s.dayReset) EXPECT_EQ(PVPMgr::PVPData().lastPvpBoxRewardTime, s.now);
        // A check that changes nothing must not ask for a save. The third step still needs one
        // although the day is the same, because its cups fall from 50 to 0.
        EXPECT_EQ(PlayerDataMgr::NeedSave(), s.dayReset || s.cupsBefore != s.cupsAfter);
    }
}

// The guns have to come out the same for every player on a date, so the list may depend neither on
// the street nor on the state of the shared random generator.
TEST_F(PVPSaveTest, LuckyGunsDependOnTheDateOnly) {
    const std::vector<int32_t> guns = PVPMgr::GetLuckyGunList(1, "2024-05-01");
    ASSERT_EQ(guns.size(), 3u);
    EXPECT_EQ(std::set<int32_t>(guns.begin(), guns.end()).size(), 3u);
    for (int32_t id : guns) EXPECT_EQ(TableMgr::GetDeploy<ItemDeploy>(id)->type, EItemType::Gun) << id;
    EXPECT_EQ(PVPMgr::GetLuckyGunList(3, "2024-05-01"), guns) << "any street, any device";
    // The repeated call shows that a draw leaves nothing behind that would change the next one for
    // the same date.
    EXPECT_EQ(PVPMgr::GetLuckyGunList(1, "2024-05-01"), guns);

    // The draw stores today's guns of the server date.
    StreetDataMgr::CurrentStreetId = 1;
    for (int i = 0; i < 20; ++i) {
        PVPMgr::RandomStreetAndMission();
        EXPECT_EQ(PVPMgr::PVPData().streetId, 1) << "a player on street 1 always gets street 1";
    }
    // Street 2 is passed although street 1 was drawn, since the street makes no difference. The
    // date text has to have this exact format, because the list follows from the string.
    EXPECT_EQ(PVPMgr::PVPData().gunIdList,
              PVPMgr::GetLuckyGunList(2, TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd")));
    StreetDataMgr::CurrentStreetId = 3;
    std::set<int32_t> streets;
    for (int i = 0; i < 60; ++i) {
        // A seed of its own for each round makes the sixty draws the same in every run, so the
        // expectation on the whole set cannot fail by chance. The set also shows that no street
        // above the player's own comes out.
        engine::Random::InitState(i);
        PVPMgr::RandomStreetAndMission();
        streets.insert(PVPMgr::PVPData().streetId);
    }
    EXPECT_EQ(streets, (std::set<int32_t>{1, 2, 3}));
}

// Follows timed boxes from the item to their removal: adding, the two logged complaints, starting,
// speeding up and taking one out of the list.
TEST_F(PVPSaveTest, TimedBoxes) {
    engine::LogCapture log;
    // Through the inventory: a timed box item becomes a waiting box.
    EXPECT_EQ(ItemMgr::AddItem(65100, 1, "test").Ret, 1);
    EXPECT_EQ(PVPMgr::AddDelayBox(65101, 2), 65101);
    EXPECT_TRUE(log.Contains("AddDelayBox count必须为1 itemId:65101"));
    // A reference to the live list, so the sizes and elements read below follow every later change
    // to the record.
    std::vector<PVPBoxData>& boxes = PVPMgr::PVPData().rewardBoxesList;
    ASSERT_EQ(boxes.size(), 2u) << "a count of 2 still adds one box";
    EXPECT_EQ(boxes[0].boxID, 1);
    EXPECT_EQ(boxes[1].boxID, 2);
    // A new box carries -1 until its start time is set, so it waits without counting down.
    EXPECT_EQ(boxes[1].unlockStartTime, -1);

    // Box 1 is the one item 65100 stands for. With no unlock time the box is refused, yet the call
    // still returns the item id, so the return value does not tell a caller whether a box was
    // added.
    TableMgr::GetDeploy<PVPBoxDeploy>(1)->unlockTime = 0;
    EXPECT_EQ(PVPMgr::AddDelayBox(65100, 1), 65100);
    EXPECT_TRUE(log.Contains("宝箱的延迟时间不能为0 itemId:65100 boxid:1"));
    EXPECT_EQ(boxes.size(), 2u);

    Now(1'700'000'000);
    PVPMgr::RefreshDelayedBoxStartTime(boxes[0]);
    EXPECT_EQ(boxes[0].unlockStartTime, 1'700'000'000);
    TableMgr::GetDeploy<DelayedBoxSpeedUpDeploy>(1)->timeAmount = 3600;
    // Speeding up moves the start back instead of shortening the wait: 1'700'000'000 less 3'600 is
    // 1'699'996'400.
    PVPMgr::SpeedUpDelayedBox(boxes[0]);
    EXPECT_EQ(boxes[0].unlockStartTime, 1'699'996'400);
    // 3'000 less 3'600 would be -600, and the result is held at 0. Without that limit a start of
    // 3'599 would end at -1, the value of a box that was never started.
    boxes[1].unlockStartTime = 3000;
    PVPMgr::SpeedUpDelayedBox(boxes[1]);
    EXPECT_EQ(boxes[1].unlockStartTime, 0) << "never below 1: 0";

    Saved();
    // The argument refers to an element of the list it is removed from. Afterwards boxes[0] is the
    // former second box, as the id 2 shows.
    PVPMgr::RemoveDelayedBoxData(boxes[0]);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].boxID, 2);
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
}

// The page can ask for the reward at any time, so GetBoxReward has to check the progress itself:
// one short of full it returns nothing and takes nothing.
TEST_F(PVPSaveTest, TheFightPageBoxNeedsFullProgress) {
    const int32_t full = Cfg()->boxMaxProcess;
    ASSERT_EQ(ItemMgr::AddItem(23, full - 1, "test").Ret, 1);
    const int64_t gold = PlayerDataMgr::Gold();
    EXPECT_FALSE(PVPMgr::CanGetBox());
    EXPECT_FALSE(PVPMgr::GetBoxReward().has_value());
    EXPECT_EQ(ItemMgr::GetItemCount(23), full - 1) << "nothing removed";

    ItemMgr::AddItem(23, 1, "test");
    ASSERT_TRUE(PVPMgr::CanGetBox());
    // At exactly full progress the claim uses all of it up, so the count ends at 0. The returned
    // list mirrors boxReward, whose entries are an item id and a count.
    std::optional<std::vector<ItemIconData>> given = PVPMgr::GetBoxReward();
    ASSERT_TRUE(given);
    ASSERT_EQ(given->size(), Cfg()->boxReward.size());
    EXPECT_EQ((*given)[0].ItemId, Cfg()->boxReward[0][0]);
    EXPECT_EQ(ItemMgr::GetItemCount(23), 0);
    // This relies on the first configured entry being gold; a config with another item in front
    // would need a different balance here.
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + Cfg()->boxReward[0][1]);
}

// A buff of one layer may fill one card, while a stacking buff may come again. The three pools
// cover a draw with exactly enough rows, one that has to repeat and one that can never reach
// eight.
TEST_F(PVPSaveTest, EightOffersFollowTheAttemptRuleAndStop) {
    // Eight rows of one layer: each once, in some order.
    std::vector<RougeLikePoolDeploy*> offers = PVPMgr::Draw8Buff(Pool(7));
    ASSERT_EQ(offers.size(), 8u);
    EXPECT_EQ(std::set<RougeLikePoolDeploy*>(offers.begin(), offers.end()).size(), 8u);

    // Three stacking rows: three different offers first, then repeats.
    for (int round = 0; round < 5; ++round) {
        offers = PVPMgr::Draw8Buff(Pool(8));
        ASSERT_EQ(offers.size(), 8u);
        EXPECT_EQ(std::set<RougeLikePoolDeploy*>(offers.begin(), offers.begin() + 3).size(), 3u);
    }

    // Rows that cannot give eight (three buffs of one layer, one of them on two rows): the
    // draw ends with what it has, each buff on one card at most, logged.
    engine::LogCapture log;
    offers = PVPMgr::Draw8Buff(Pool(9));
    std::set<int32_t> buffs;
    // Buff ids are compared here and not row pointers: rows 91 and 94 are different rows with the
    // same buff 12, so a set of pointers would miss a repeated buff.
    for (const RougeLikePoolDeploy* row : offers) buffs.insert(row->buffId);
    EXPECT_EQ(buffs.size(), offers.size());
    // An upper bound, because the limited number of attempts may end before each of the three
    // buffs has come up.
    EXPECT_LE(offers.size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot give 8 offers"));
    EXPECT_TRUE(PVPMgr::Draw8Buff({}).empty());
}

// With no battle counted on the versus mission the offers come from firstPVPBuffPool; after that
// they come from the pool that the missionPool table gives the mission. An entry of pvpMission is
// a mission id and a weight.
TEST_F(PVPSaveTest, TheOffersComeFromTheVersusMissionsPool) {
    PVPCfgDeploy* cfg = Cfg();
    cfg->pvpMission = {{2001, 100}};
    cfg->firstPVPBuffPool = 7;
    engine::LogCapture log;
    std::vector<RougeLikePoolDeploy*> offers = PVPMgr::Get8Buff();
    EXPECT_TRUE(log.Contains("first pvp, pool:7"));
    EXPECT_EQ(PVPMgr::_buffRandomPools, Pool(7));
    EXPECT_EQ(offers.size(), 8u);

    PlayerDataMgr::GetMissionSaveData(2001)->BattleCount = 1;
    offers = PVPMgr::Get8Buff();
    EXPECT_EQ(PVPMgr::_buffRandomPools, Pool(2)) << "missionPool row 2001";
    // Pool 2 has just two buffs, and buff 5 with its one layer can fill one card. Buff 11
    // therefore fills at least seven, more than its limit of 5, so the limit does not cap how
    // often a stacking buff is offered.
    EXPECT_EQ(offers.size(), 8u) << "buff 11 stacks";
    for (RougeLikePoolDeploy* row : offers) EXPECT_EQ(row->poolId, 2);

    // Two possible missions with different pools leave no single pool to draw from, so the answer
    // is an empty list and a log line instead of a guess.
    cfg->pvpMission = {{2001, 100}, {1, 50}};  // mission 1 draws from pool 1
    EXPECT_TRUE(PVPMgr::Get8Buff().empty());
    EXPECT_TRUE(log.Contains("missionPool.tab中给PVP任务配置了不同的Buff池，因此不能获取Buff池"));
}

// The counters are declared before the patches because the handlers refer to them; destruction
// runs in reverse, so the patches are gone before the counters.
TEST_F(PVPSaveTest, ReturningToTheCityQueuesTheBoxAnimations) {
    std::vector<int64_t> minus;
    int refreshes = 0;
    hp::ScopedPatch minusPatch("UIPVPFightBind.MinusProgress",
                               [&](hp::Call& call) { minus.push_back(call.Arg<int64_t>(0)); });
    hp::ScopedPatch refreshPatch("UIPVPFightBind.RefreshProgress", [&](hp::Call&) { ++refreshes; });
    PVPMgr::TryShowPvpReward();
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty()) << "nothing pending";

    // One reward of each kind: gold, box progress and a timed box. The 5 of item 23 goes to
    // MinusProgress at once, before either queued action runs, and the pending list is emptied so
    // that a second return shows nothing again.
    PVPMgr::_rewardDatas = {{1, 100}, {23, 5}, {65100, 1}};
    PVPMgr::TryShowPvpReward();
    EXPECT_TRUE(PVPMgr::_rewardDatas.empty());
    EXPECT_EQ(minus, std::vector<int64_t>{5});
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 2u);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[0].Comment, "PVP box1");
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[1].Comment, "PVP box2");
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[0].Type, EAutoRewardType::AnonymousRank);
    // Without the Fight page's panel the animations finish at once.
    int closed = 0;
    // An action gets a callback that it has to call when it is done. Both must call it even
    // without a panel, or whoever waits for the close would not go on.
    AutoRewardMgr::RewardGetQueue[0].Action([&] { ++closed; });
    AutoRewardMgr::RewardGetQueue[1].Action([&] { ++closed; });
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(refreshes, 1);
}

// Writes the profile as text, adds a member the code does not know and reads it back, then gives
// one member the wrong kind of value.
TEST_F(PVPSaveTest, TheRecordTravelsWithTheProfile) {
    ::PVPData& d = PVPMgr::PVPData();
    d.lastResetWeek = 1247;
    // The number is above the 32-bit range, so it would come back changed if any step of the way
    // stored it in 32 bits.
    d.delayedBoxNumEver = 5'000'000'000;
    d.rewardBoxesList = {PVPBoxData{65100, 1, 123, {}}};
    d.RandomBuffAndSelectInfo = RandomBuffAndSelectInfo{{71, 72, 73}, {0, 2}, true, {}};
    d.gunIdList = {10001, 10002, 10003};
    std::string text = PlayerDataMgr::Data()->ToJson();
    const std::string marker = "\"gunIdList\":[10001,10002,10003]";
    ASSERT_NE(text.find(marker), std::string::npos);
    // The marker sits inside the versus record, so the unknown member lands in that record and not
    // at the top of the profile. The search depends on the writer putting no spaces between key
    // and value.
    text.insert(text.find(marker), "\"laterField\":7,");
    std::string error;
    std::unique_ptr<PlayerData> back = PlayerData::FromJson(text, &error);
    ASSERT_TRUE(back && back->PVPData) << error;
    const ::PVPData& b = *back->PVPData;
    EXPECT_EQ(b.lastResetWeek, 1247);
    EXPECT_EQ(b.delayedBoxNumEver, 5'000'000'000);
    ASSERT_EQ(b.rewardBoxesList.size(), 1u);
    EXPECT_EQ(b.rewardBoxesList[0].unlockStartTime, 123);
    ASSERT_TRUE(b.RandomBuffAndSelectInfo);
    EXPECT_EQ(b.RandomBuffAndSelectInfo->selectedBuffIndexes, (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(b.RandomBuffAndSelectInfo->haveSeenAD);
    EXPECT_EQ(b.gunIdList, d.gunIdList);
    EXPECT_NE(back->ToJson().find("\"laterField\":7"), std::string::npos) << "unknown members are kept";

    // A record of the wrong kind makes the profile unreadable rather than half read.
    std::string bad = text;
    // The 19 characters are the quoted key, the colon and the opening bracket. The list becomes an
    // object holding a list, and the brace added below closes it, so the text stays well-formed
    // JSON and the kind of the value is what makes the read fail.
    bad.replace(bad.find("\"rewardBoxesList\":["), 19, "\"rewardBoxesList\":{\"x\":[");
    bad.insert(bad.find("]", bad.find("\"rewardBoxesList\"")) + 1, "}");
    EXPECT_FALSE(PlayerData::FromJson(bad, &error));
}

}  // namespace
