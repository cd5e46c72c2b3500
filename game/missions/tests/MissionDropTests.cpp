// The mission's reward budget: the wave gold schedule, the fractional item pools, the end
// rewards with the hero's bonuses, first-pass rewards and the rows Init loads.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/MissionDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/missions/MissionDropMgr.h"
#include "game/storage/PlayerDataMgr.h"

namespace {

// A fight trigger with the two mission bonuses.
class MissionBonus : public FightTriggerBase {
public:
    // Both bonuses are fractions added on top: a gold bonus of 0.25 turns 100 into 125. The
    // default 0 changes nothing.
    float gold = 0;
    float normalItem = 0;
    float OnCalcMissionGoldDrop() override { return gold; }
    float OnCheckAddMissionNormalItem() override { return normalItem; }
};

class MissionDropTest : public CombatTest {
protected:
    void TearDown() override {
        // The active hero is global and would outlast the test, so it is cleared before the base
        // class tears down.
        GamePlayer::SetActiveCharacter(nullptr);
        CombatTest::TearDown();
    }
    // A hero carrying the bonus (kept past the hero's end).
    MissionBonus& HeroWithBonus() {
        // The hero's trigger list takes the address of this object, so it must live longer than
        // this function; hence the static.
        static MissionBonus bonus;
        // Being static, it still has the values set by an earlier test, so it starts again from
        // zero.
        bonus = MissionBonus{};
        Character* hero = kit.SpawnCharacter({.name = "Hero"});
        hero->BuffMgr()->GetFightTriggers().Add(&bonus);
        GamePlayer::SetActiveCharacter(hero);
        return bonus;
    }
    static int64_t Gold(const std::vector<ItemIconData>& list) {
        for (const ItemIconData& item : list)
            if (item.ItemId == 1) return item.ItemCount;
        return 0;
    }

    // The tests fill these rows by hand and point the manager at them. They are declared before
    // the manager, so they are destroyed after it and its pointers stay valid.
    MissionGoldDropDeploy gold;
    MissionItemDropDeploy items;
    MissionDropMgr drops;
};

TEST_F(MissionDropTest, WaveGoldSpreadsTheTotalAndStepsUpEveryFewWaves) {
    // 1000 gold over 10 waves is a base of 100 a wave. Each 3 full waves add a step of 20: wave 3
    // gives 120, wave 6 gives 140, and wave 10, with three full steps, gives 160.
    gold.TotalGoldCount = 1000;
    gold.IncreaseWaveCount = 3;
    gold.IncreaseGold = 20;
    EXPECT_EQ(drops.GetTotalGoldByWaveCount(1, 10), 0) << "no gold row";
    drops._goldDropDeploy = &gold;
    // The last three cases have no valid share: wave 0, a mission of no waves and a negative wave
    // count all give 0, with no division by the wave count.
    const struct {
        int32_t wave, waves;
        int64_t expected;
    } cases[] = {{1, 10, 100},  {2, 10, 100}, {3, 10, 120}, {6, 10, 140},
                 {10, 10, 160}, {0, 10, 0},   {1, 0, 0},    {3, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(drops.GetTotalGoldByWaveCount(c.wave, c.waves), c.expected) << c.wave << " of " << c.waves;
    // A step length of 0 behaves like 1, so wave 2 has taken two steps: 100 + 2 * 20 = 140.
    gold.IncreaseWaveCount = 0;  // every wave steps up
    EXPECT_EQ(drops.GetTotalGoldByWaveCount(2, 10), 140);

    gold.IncreaseWaveCount = 3;
    // The manager is not handed the hero; the bonus counts because its owner is made the active
    // character.
    HeroWithBonus().gold = 0.25f;
    EXPECT_EQ(drops.GetTotalGoldByWaveCount(1, 10), 125);
}

TEST_F(MissionDropTest, WaveEndsAccumulateGoldAndFractionalItemsWhichTheEndDrawsInPoolOrder) {
    gold.TotalGoldCount = 300;
    // Longer than the three waves played, so no step is reached and each wave gives 300 / 3 = 100.
    gold.IncreaseWaveCount = 10;
    items.ItemIdPool = {{20001, 50}, {20002, 50}};
    items.BaseItemCount = {1, 2};
    items.WaveItemCount = {0.4f, 0.5f};
    items.ItemIdPool2 = {{1, 100}};
    items.BaseItemCount2 = {1};
    items.WaveItemCount2 = {0.6f};
    drops._goldDropDeploy = &gold;
    drops._itemDropDeploy = &items;
    MissionBonus& bonus = HeroWithBonus();
    bonus.normalItem = 0.5f;

    // Every wave end adds the increments to the stored fractions: 3 * 0.4 = 1.2 and 3 * 0.5 = 1.5.
    // Rounding happens only when the rewards are drawn, or the 0.4 of a single wave would be lost
    // each time.
    for (int32_t wave : {1, 2, 3}) drops.OnWaveEnd(wave, 3);
    EXPECT_EQ(drops.TotalAddGold, 300);
    ASSERT_TRUE(drops.ItemWaveGiveCount && drops.ItemWaveGiveCount->size() == 2u);
    EXPECT_NEAR((*drops.ItemWaveGiveCount)[0], 1.2f, 1e-5f);
    EXPECT_NEAR((*drops.ItemWaveGiveCount)[1], 1.5f, 1e-5f);
    EXPECT_FALSE(drops.ItemWaveGiveCount3) << "no increments for pool 3";
    drops.AddMonsterGold(20);

    // Gold total first; then pool 2 (gold 1 + floor(1.8) = 2, plus half of it), then pool 1.
    const std::vector<ItemIconData> rewards = drops.GetNormalRewards();
    // One entry for the gold total, one from pool 2 and two from pool 1.
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0].ItemId, 1);
    EXPECT_EQ(rewards[0].ItemCount, 320);
    EXPECT_EQ(rewards[1].ItemId, 1);
    EXPECT_EQ(rewards[1].ItemCount, 3);
    // Which item is drawn first is left open, so the test asks only that the two differ. The
    // counts belong to the position of the draw: 1 + floor(1.2) = 2 for the first and 2 +
    // floor(1.5) = 3 for the second.
    EXPECT_NE(rewards[2].ItemId, rewards[3].ItemId) << "distinct draws";
    EXPECT_EQ(rewards[2].ItemCount, 2);
    EXPECT_EQ(rewards[3].ItemCount, 3) << "an item other than gold keeps its count";

    // Just below a whole number adds the lower one; gold 3 with bonus 0.5 gives 4.
    items.BaseItemCount2 = {2};
    // Replaces the accumulated fraction. The count is 2 + floor(1.9999) = 3, and half as much
    // again is 4.5, which is cut to 4.
    drops.SetItemGiveCount2({1.9999f});
    drops.TotalAddGold = 0;
    drops.MonsterGold = 0;
    const std::vector<ItemIconData> again = drops.GetNormalRewards();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0].ItemId, 1) << "no gold entry of totals: the pool's gold comes first";
    EXPECT_EQ(again[0].ItemCount, 4);
}

TEST_F(MissionDropTest, AccumulatedArraysOfOtherTablesGrowOrAreAddedWhereBothHaveEntries) {
    // The gold row is left empty but must be set, because a wave end accumulates nothing without
    // one.
    drops._goldDropDeploy = &gold;
    drops._itemDropDeploy = &items;
    items.ItemIdPool = {{20001, 50}, {20002, 50}, {20003, 50}};
    items.BaseItemCount = {1, 1, 1};
    items.WaveItemCount = {1.0f, 1.0f, 1.0f};
    // A saved game may hold fewer entries than the row has now. The wave end adds where both have
    // an entry, 2 + 1 = 3, and takes over the increments for the two missing ones.
    drops.SetItemGiveCount({2.0f});  // saved with one entry
    drops.OnWaveEnd(1, 3);
    EXPECT_EQ(drops.ItemWaveGiveCount.value_or(std::vector<float>{}), (std::vector<float>{3.0f, 1.0f, 1.0f}));

    // This time no wave end fills up the array before the draw. The first count is 1 + 5 = 6, and
    // the draws with no saved entry keep their base of 1.
    drops.SetItemGiveCount({5.0f});
    const std::vector<ItemIconData> rewards = drops.GetNormalRewards();
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].ItemCount, 6);
    EXPECT_EQ(rewards[1].ItemCount, 1);
    EXPECT_EQ(rewards[2].ItemCount, 1);
}

TEST_F(MissionDropTest, NegativeGoldStopsAtZeroAndNoGoldMeansNoGoldEntry) {
    drops.AddMonsterGold(30);
    // 30 - 50 would be -20; the sum is held at 0, so a later gain does not first have to pay off a
    // debt.
    drops.AddMonsterGold(-50);
    EXPECT_EQ(drops.MonsterGold, 0);
    drops.AddTotalGold(-5);
    EXPECT_EQ(drops.TotalAddGold, 0);
    EXPECT_TRUE(drops.GetNormalRewards().empty());
    // The item row is set only now, because the check for empty rewards above needs both rows
    // missing. The gold row stays unset for the next check.
    drops._itemDropDeploy = &items;
    drops.OnWaveEnd(1, 3);
    EXPECT_FALSE(drops.ItemWaveGiveCount) << "without a gold row nothing accumulates";
}

TEST_F(MissionDropTest, InitLoadsTheStreetMissionsRowsAndLeavesOtherModesEmpty) {
    // The save data is shared by the tests, and a completed mission left in it would take away the
    // first-pass reward expected below.
    PlayerDataMgr::ClearMissionSaveData();
    drops.Init(1);
    EXPECT_TRUE(drops._itemDropDeploy && drops._goldDropDeploy && drops._expDropDeploy);
    EXPECT_EQ(drops.GetPassPlayerExp(), 40);
    const std::optional<std::vector<ItemIconData>> first = drops.GetFirstPassReward();
    ASSERT_TRUE(first);
    // Gold, the sniper rifle and a full set of rifle debris, in cell order.
    ASSERT_EQ(first->size(), 3u);
    const std::pair<int32_t, int64_t> cells[] = {{1, 100}, {10003, 1}, {20002, 20}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*first)[i].ItemId, cells[i].first) << i;
        EXPECT_EQ((*first)[i].ItemCount, cells[i].second) << i;
    }
    drops.OnDestroy();
    EXPECT_FALSE(drops._goldDropDeploy);

    // Street mission 2 completed before: no first-pass reward, whatever happens now.
    PlayerDataMgr::GetMissionSaveData(TableMgr::GetDeploy<StreetMissionDeploy>(2)->MissionDataIndex)->BattleCount = 1;
    // A new manager is used after the save data says "completed", so that its Init sees the
    // earlier completion.
    MissionDropMgr played;
    played.Init(2);
    EXPECT_FALSE(played.GetFirstPassReward());

    // These ids belong to other modes: Init must succeed for them and leave all three rows unset.
    for (int32_t streetMission : {101, 102, 103}) {
        MissionDropMgr other;
        other.Init(streetMission);
        EXPECT_FALSE(other._itemDropDeploy || other._goldDropDeploy || other._expDropDeploy) << streetMission;
    }

    engine::LogCapture log;
    MissionDropMgr development;
    // An id without a row is a warning and not a failure. The manager stays usable, and its
    // queries answer 0.
    development.Init(0);
    EXPECT_FALSE(development._itemDropDeploy);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "street mission 0 has no row"));
    EXPECT_EQ(development.GetTotalGoldByWaveCount(1, 3), 0);
    EXPECT_EQ(development.GetPassPlayerExp(), 0);
}

}  // namespace
