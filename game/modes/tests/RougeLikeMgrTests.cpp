// The rogue-like buff picks between waves: the rarity plans (the weight column of the ad
// re-rolls, the run of one-star plans), the batch (masters and deaths weighting the rows, no
// buff twice, a rarity without candidates), the pick and its refusals, and the queries of
// the automatic pick.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/platform/testing/BattleLogLines.h"

namespace {

// Plans: id, pool, three rarities, weight, ad, ad2, ad3.
std::string Plans(const std::vector<std::string>& rows) {
    // The rows are joined under the header in the tab-separated form of the real table, so they
    // pass through the same loading as bundled data.
    std::string text =
        "id\tpool_id\tbuff_rarity_1\tbuff_rarity_2\tbuff_rarity_3\tweight\tad_weight\tad2_weight\tad3_weight\r\n";
    for (const std::string& r : rows) text += r + "\r\n";
    return text;
}
// Pool rows: id, buff, pool, weight, dieCount, dieWeight, master, rarity.
std::string Pool(const std::vector<std::string>& rows) {
    std::string text = "id\tbuffId\tpoolId\tweight\tdieCount\tdieWeight\tmasterId\trarity\r\n";
    for (const std::string& r : rows) text += r + "\r\n";
    return text;
}

// Bundled buffs: 8, 10, 12 and 24 stack, 13 and 32 (a one-time cure) do not.
const std::vector<std::string> PoolRows = {
    "1\t26\t7\t10\t0\t0\t1\t1", "2\t35\t7\t10\t0\t0\t1\t1", "3\t43\t7\t10\t0\t0\t1\t1",
    "4\t8\t7\t10\t0\t0\t1\t2",  "5\t10\t7\t10\t0\t0\t1\t2", "6\t12\t7\t10\t0\t0\t1\t2",
    "7\t13\t7\t10\t0\t0\t1\t3", "8\t24\t7\t10\t0\t0\t1\t3", "9\t25\t7\t10\t0\t0\t1\t3",
};

// Fixture whose tests call Start() themselves, because each one needs its own plans and pool rows
// in place before the mission begins. The pick logic is then driven directly through the mission's
// manager.
class RougeLikeMgrTest : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& plans, const std::vector<std::string>& pool = PoolRows,
               int32_t missionId = 1) {
        // The map replaces three tables by path. Missions 1 and 2 both use pool 7; mission 3 has
        // no row on purpose, which one test relies on.
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/rougelikeBuff/missionPool", "id\tpoolId\r\n1\t7\r\n2\t7\r\n"},
                                               {"battle/rougelikeBuff/buffRarityPool", Plans(plans)},
                                               {"battle/rougelikeBuff/poolConf", Pool(pool)}});
        mission = kit->StartMission({.id = missionId});
        // The tutorial's scripted batch (mission 1's first wave) stays out of the draws here.
        hp::InstallPatch("GuideMgr.CustomBuffRows", [](hp::Call& call) { call.SetResult(false); });
        hero = kit->SpawnCreature({.name = "Hero", .team = TeamType::Self});
        GamePlayer::SetActiveCharacter(hero);
        // Master 1 owns all the default rows, so with this list they keep equal weights among
        // themselves.
        MissionDataMgr::Data().MasterList = std::vector<int32_t>{1};
        mgr = mission->RougeLikeMgr();
        mgr->ClearAdCount();
        // Seeded last, so the draws of a test do not depend on how many random numbers the setup
        // has used.
        engine::Random::InitState(65);
    }
    // The patches are global, so all three are removed here even if the test did not install them.
    // The active character is cleared before the kit that owns it is destroyed.
    void TearDown() override {
        GamePlayer::SetActiveCharacter(nullptr);
        hp::InstallPatch("PlayerDataMgr.GetDieCount", nullptr);
        hp::InstallPatch("Mission.AddMissionBuffs", nullptr);
        hp::InstallPatch("GuideMgr.CustomBuffRows", nullptr);
        kit.reset();
    }
    // The rarities of the batch on show.
    std::vector<int32_t> Rarities() {
        std::vector<int32_t> r;
        if (!mgr->BuffsCache.empty())
            for (const RougeLikePoolDeploy* row : mgr->BuffsCache.front().Buffs) r.push_back(row->rarity);
        return r;
    }
    // A missing plan becomes an empty list, which equals none of the expected triples.
    std::vector<int32_t> PlanOf(const RougeLikeBuffRarityPoolDeploy* p) {
        return p ? std::vector<int32_t>{p->buff_rarity_1, p->buff_rarity_2, p->buff_rarity_3} : std::vector<int32_t>{};
    }
    // The share of batches whose first offer is that buff.
    float ShareFirst(int32_t buffId, int draws = 400) {
        int hits = 0;
        for (int i = 0; i < draws; ++i) {
            mgr->RandomBatchBuffs(false);
            if (!mgr->BuffsCache.empty() && !mgr->BuffsCache.front().Buffs.empty() &&
                mgr->BuffsCache.front().Buffs[0]->buffId == buffId)
                ++hits;
        }
        return static_cast<float>(hits) / static_cast<float>(draws);
    }
    void Deaths(int32_t count) {
        // Static, so that the handler can read the number without a capture and after this call
        // has returned; a later call just changes it.
        static int32_t deaths;
        deaths = count;
        hp::InstallPatch("PlayerDataMgr.GetDieCount", [](hp::Call& call) { call.SetResult(deaths); });
    }

    std::unique_ptr<CombatTestKit> kit;
    Mission* mission = nullptr;
    Creature* hero = nullptr;
    RougeLikeMgr* mgr = nullptr;
};

// An ad re-roll is counted first and then drawn from the column for that count: the first from
// ad_weight, the second from ad2_weight, the third from ad3_weight.
TEST_F(RougeLikeMgrTest, EachAdReRollMovesToTheNextWeightColumnUntilTheWaveEnds) {
    // One plan per column, told apart by their rarities.
    Start({"1\t7\t2\t2\t2\t10\t0\t0\t0", "2\t7\t2\t2\t3\t0\t10\t0\t0", "3\t7\t2\t3\t3\t0\t0\t10\t0",
           "4\t7\t3\t3\t3\t0\t0\t0\t10"});
    mgr->RandomBatchBuffs(false);
    EXPECT_EQ(Rarities(), (std::vector<int32_t>{2, 2, 2}));
    // The fourth entry repeats the third, because further re-rolls stay on the last column while
    // the count goes on rising.
    const std::vector<std::vector<int32_t>> reRolls = {{2, 2, 3}, {2, 3, 3}, {3, 3, 3}, {3, 3, 3}};
    for (size_t i = 0; i < reRolls.size(); ++i) {
        mgr->RandomBatchBuffs(true);
        EXPECT_EQ(mgr->GetAdCound(), static_cast<int32_t>(i + 1));
        EXPECT_EQ(Rarities(), reRolls[i]) << "re-roll " << i + 1;
    }
    // Without this the next draw, although not an ad re-roll, would still follow a count of 4.
    mgr->ClearAdCount();
    mgr->RandomBatchBuffs(false);
    EXPECT_EQ(Rarities(), (std::vector<int32_t>{2, 2, 2})) << "the next wave starts again with weight";
}

// A run of plans with nothing but one-star slots is limited to four. The fifth is drawn again
// without such plans and the count begins anew.
TEST_F(RougeLikeMgrTest, FourOneStarPlansInARowAreKeptTheFifthIsRedrawnAndTheCountRestarts) {
    // The three-star plan comes first in the table: with every weight 0 the first is taken.
    Start({"1\t7\t1\t2\t3\t0\t10\t0\t0", "2\t7\t1\t1\t1\t10\t0\t0\t0"});
    // The run outlives a manager and a mission, so an earlier test may have left it part of the
    // way. Drawing a plan that is not all one-star brings it to 0.
    mgr->RandomBatchBuffs(true);  // an ad re-roll draws the three-star plan: the run is at 0
    // Back to the plain weight column, where just the plan of three one-star slots has a weight.
    mgr->ClearAdCount();
    engine::LogCapture log;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PlanOf(mgr->PickBuffRarity(7)), (std::vector<int32_t>{1, 1, 1})) << i;
    EXPECT_FALSE(log.Contains("buff修正"));
    // The redraw leaves out the one-star plan. What remains has weight 0 in this column, and the
    // first row is taken.
    EXPECT_EQ(PlanOf(mgr->PickBuffRarity(7)), (std::vector<int32_t>{1, 2, 3})) << "the fifth is redrawn";
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "buff修正"));
    // Four more are kept, so the redraw has set the run back to 0; the next plan, drawn by the
    // other manager, is again the fifth.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PlanOf(mgr->PickBuffRarity(7)), (std::vector<int32_t>{1, 1, 1})) << i;

    // A second manager shares the run (it spans missions).
    RougeLikeMgr other(mission);
    EXPECT_EQ(PlanOf(other.PickBuffRarity(7)), (std::vector<int32_t>{1, 2, 3}));
}

// Two causes raise a row's weight: its master is among the chosen ones, or the player has died
// more often than dieCount. Just the first slot asks for rarity 1, so counting the first offer
// compares the two rows in question.
TEST_F(RougeLikeMgrTest, MastersAndDeathsWeighTheRows) {
    // Rarity 1: buff 26 of master 1 against buff 35 of master 2, equal weights; buff 43
    // weighs 500 once the player died more than twice on the mission.
    Start({"1\t7\t1\t2\t3\t10\t0\t0\t0"}, {"1\t26\t7\t5\t9\t5\t1\t1", "2\t35\t7\t5\t9\t5\t2\t1",
                                           "4\t8\t7\t10\t0\t0\t1\t2", "7\t13\t7\t10\t0\t0\t1\t3"});
    // The chosen master lifts the row's 5 to 500, so the expected share is 500 of 505, about 0.99.
    EXPECT_GT(ShareFirst(26), 0.97f) << "500 against 5";
    // With both masters chosen both rows weigh 500, and the share falls back to about a half.
    MissionDataMgr::Data().MasterList = std::vector<int32_t>{1, 2};
    const float both = ShareFirst(26);
    EXPECT_GT(both, 0.4f);
    EXPECT_LT(both, 0.6f);

    // Destroyed here by hand, because the assignment in Start() would build the new kit while the
    // old one still exists.
    kit.reset();
    // Both rows belong to master 3, which is not chosen, so deaths alone decide. Up to two deaths
    // they weigh 5 and 5; from the third on dieWeight counts, 500 against 5.
    Start({"1\t7\t1\t2\t3\t10\t0\t0\t0"}, {"1\t26\t7\t5\t2\t500\t3\t1", "2\t35\t7\t5\t2\t5\t3\t1",
                                           "4\t8\t7\t10\t0\t0\t1\t2", "7\t13\t7\t10\t0\t0\t1\t3"});
    Deaths(2);
    const float notYet = ShareFirst(26);
    EXPECT_GT(notYet, 0.4f) << "two deaths are not more than dieCount 2";
    EXPECT_LT(notYet, 0.6f);
    Deaths(3);
    EXPECT_GT(ShareFirst(26), 0.97f);
}

// With three rows of rarity 2 for three slots, a batch without repeats has to hold exactly buffs
// 8, 10 and 12.
TEST_F(RougeLikeMgrTest, ABatchNeverRepeatsABuffAndASlotWithoutCandidatesIsLeftOutAndLogged) {
    Start({"1\t7\t2\t2\t2\t10\t0\t0\t0"});
    for (int i = 0; i < 20; ++i) {
        mgr->RandomBatchBuffs(false);
        ASSERT_EQ(mgr->BuffsCache.size(), 1u);
        const auto& offers = mgr->BuffsCache.front().Buffs;
        ASSERT_EQ(offers.size(), 3u);
        EXPECT_NE(offers[0]->buffId, offers[1]->buffId);
        EXPECT_NE(offers[0]->buffId, offers[2]->buffId);
        EXPECT_NE(offers[1]->buffId, offers[2]->buffId);
        // Still 1 after twenty draws: the count covers the batch on show and does not add up over
        // batches that were replaced.
        for (int32_t id : {8, 10, 12}) EXPECT_EQ(mgr->GetSelectedBuffCount(id), 1);
    }

    kit.reset();
    // Two rows for three slots. The third slot is left out instead of repeating a buff or falling
    // back to another rarity, so callers must accept a batch of fewer than three.
    Start({"1\t7\t2\t2\t2\t10\t0\t0\t0"}, {"4\t8\t7\t10\t0\t0\t1\t2", "5\t10\t7\t10\t0\t0\t1\t2"});
    engine::LogCapture log;
    mgr->RandomBatchBuffs(false);
    ASSERT_EQ(mgr->BuffsCache.size(), 1u);
    EXPECT_EQ(mgr->BuffsCache.front().Buffs.size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "无法随出2星buff, mission: 1 已有buff: 选中流派:1 "));
}

// Three reasons for having no batch. The first two are logged with what is missing in the tables,
// and in each case the cache ends up empty.
TEST_F(RougeLikeMgrTest, NoHeroNoPoolOrNoPlansGiveNoBatch) {
    Start({"1\t9\t2\t2\t2\t10\t0\t0\t0"});  // the plans are of another pool
    engine::LogCapture log;
    mgr->RandomBatchBuffs(false);
    EXPECT_TRUE(mgr->BuffsCache.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no rarity plans"));

    kit.reset();
    Start({"1\t7\t2\t2\t2\t10\t0\t0\t0"}, PoolRows, 3);  // mission 3 has no pool row
    log.Clear();
    mgr->RandomBatchBuffs(false);
    EXPECT_TRUE(mgr->BuffsCache.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "mission 3 has no buff pool"));

    GamePlayer::SetActiveCharacter(nullptr);
    // An empty batch is put in by hand so that there is something to drop. It has to go, or the
    // player would be shown offers that belong to no hero.
    mgr->BuffsCache.push_back({});
    mgr->RandomBatchBuffs(true);
    EXPECT_TRUE(mgr->BuffsCache.empty()) << "no hero: the pending batches are dropped";
    EXPECT_EQ(mgr->GetAdCound(), 0) << "and no re-roll is counted";
}

// An unset MasterList means the masters are still to be drawn; a set one is kept when the mission
// is resumed.
TEST_F(RougeLikeMgrTest, MastersAreDrawnOnceAndKeptThroughAResume) {
    Start({"1\t7\t2\t2\t2\t10\t0\t0\t0"});
    // The entries are a master id and a weight. Master 6 has weight 0 and cannot be drawn, so two
    // masters out of this pool can only be 4 and 5.
    kit->MissionRow()->masterPool = {{4, 10}, {5, 10}, {6, 0}};
    kit->MissionRow()->masterCount = 2;
    MissionDataMgr::Data().MasterList.reset();
    engine::LogCapture log;
    mgr->InitRougelikeInfo(1, false);
    ASSERT_TRUE(MissionDataMgr::Data().MasterList);
    std::vector<int32_t> masters = *MissionDataMgr::Data().MasterList;
    // Sorted because the order of the draw is random and does not matter here.
    std::sort(masters.begin(), masters.end());
    EXPECT_EQ(masters, (std::vector<int32_t>{4, 5}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "选定流派:"));

    // Master 6 could not come from a draw, so finding it afterwards shows that the saved list was
    // left alone.
    MissionDataMgr::Data().MasterList = std::vector<int32_t>{6};
    mgr->InitRougelikeInfo(1, true);
    EXPECT_EQ(*MissionDataMgr::Data().MasterList, std::vector<int32_t>{6}) << "a resume keeps the saved masters";

    // A mission without a master pool has none, logged; its batches still come.
    kit->MissionRow()->masterPool.clear();
    MissionDataMgr::Data().MasterList.reset();
    log.Clear();
    // The batch draw itself looks for masters when none are set, which is where the missing pool
    // is logged. Masters only change weights, so three offers still come.
    mgr->RandomBatchBuffs(false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no masterPool"));
    ASSERT_EQ(mgr->BuffsCache.size(), 1u);
    EXPECT_EQ(mgr->BuffsCache.front().Buffs.size(), 3u);
}

// A pick takes effect in one go: the buff is applied, one pick is used up and the batch is closed.
// A refused pick does none of this.
TEST_F(RougeLikeMgrTest, APickIsRefusedWithoutAnOfferAtItsIndexAndAnAdPickAppliesTwoLayers) {
    Start({"1\t7\t2\t2\t2\t10\t0\t0\t0"});
    // Static, because the handler captures nothing; it therefore outlives the test and is cleared
    // before use.
    static std::vector<std::pair<int32_t, int32_t>> applied;
    applied.clear();
    hp::InstallPatch("Mission.AddMissionBuffs", [](hp::Call& call) {
        applied.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(1)});
        call.SetVoidResult();
    });
    mgr->LeftBuff = 2;
    EXPECT_FALSE(mgr->AddBuff(0, false)) << "no batch on show";
    mgr->RandomBatchBuffs(false);
    struct Case {
        int32_t index;
        int32_t left;
    };
    // The indexes lie just before the first offer, just after the last one and far outside. The
    // last case has a valid index but no pick left.
    for (const Case c : {Case{-1, 2}, Case{3, 2}, Case{7, 2}, Case{0, 0}}) {
        mgr->LeftBuff = c.left;
        EXPECT_FALSE(mgr->AddBuff(c.index, false)) << c.index << " with " << c.left << " picks";
        // The batch stays on show after a refusal, so the player can still choose from it.
        EXPECT_EQ(mgr->BuffsCache.size(), 1u);
    }
    EXPECT_TRUE(applied.empty());

    mgr->LeftBuff = 2;
    battlelog::Record();
    // Read before the pick, since a successful one drops the batch and the row would no longer be
    // reachable through it.
    const int32_t buffId = mgr->BuffsCache.front().Buffs[2]->buffId;
    EXPECT_TRUE(mgr->AddBuff(2, true));
    EXPECT_EQ(mgr->LeftBuff, 1) << "an ad pick costs one pick";
    EXPECT_TRUE(mgr->BuffsCache.empty());
    // One entry with two layers, not two entries with one: an ad pick applies both layers in a
    // single call.
    EXPECT_EQ(applied, (std::vector<std::pair<int32_t, int32_t>>{{buffId, 2}}));
    EXPECT_EQ(battlelog::BuffEvents(), (std::vector<battlelog::BuffEvent>{{"log_buff", buffId, "RougeLikeBuffAD"}}));

    mgr->RandomBatchBuffs(false);
    const int32_t plain = mgr->BuffsCache.front().Buffs[0]->buffId;
    EXPECT_TRUE(mgr->AddBuff(0, false));
    EXPECT_EQ(applied.back(), (std::pair<int32_t, int32_t>{plain, 1}));
    EXPECT_FALSE(mgr->AddBuff(0, false)) << "no pick left";
}

// Decides which cards the automatic pick may take. A cure that works once is worth its rarity when
// hit points are missing, but it must not push the other offers out of the choice.
TEST_F(RougeLikeMgrTest, TheBestRarityOnShowCountsAOneTimeCureOnlyForAHurtHero) {
    Start({"1\t7\t2\t2\t2\t10\t0\t0\t0"});
    auto row = [](int32_t buffId, int32_t rarity) {
        auto* r = new RougeLikePoolDeploy;
        r->buffId = buffId, r->rarity = rarity;
        return std::unique_ptr<RougeLikePoolDeploy>(r);
    };
    const int32_t cure = 32;  // CureOnce
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> offers;  // buff, rarity
        bool hurt;
        std::vector<bool> best;
    };
    // With a hurt hero the cure is held against the best rarity on show, so two stars lose to
    // three. The other cards leave the cure out of their comparison: beside a three-star cure a
    // two-star card still counts as best. Next to one-star cards alone the cure counts even at
    // full hit points.
    const std::vector<Case> cases = {
        {"rarities 1 2 2", {{8, 1}, {10, 2}, {12, 2}}, false, {false, true, true}},
        {"a three-star cure at full hit points", {{cure, 3}, {10, 2}, {12, 1}}, false, {false, true, false}},
        // The cure competes; the other offers are still judged among themselves.
        {"a three-star cure for a hurt hero", {{cure, 3}, {10, 2}, {12, 1}}, true, {true, true, false}},
        {"one-star offers and a cure", {{cure, 1}, {10, 1}, {12, 1}}, true, {true, true, true}},
        {"a two-star cure at full hit points among one-stars", {{cure, 2}, {10, 1}}, false, {true, true}},
        {"a hurt hero, a two-star cure and a three-star", {{cure, 2}, {10, 3}}, true, {false, true}},
    };
    for (const Case& c : cases) {
        hero->AttrMgr()->SetHp(c.hurt ? hero->AttrMgr()->GetFullHp() / 2 : hero->AttrMgr()->GetFullHp());
        std::vector<std::unique_ptr<RougeLikePoolDeploy>> owned;
        std::vector<RougeLikePoolDeploy*> offers;
        // The owned list keeps the rows alive while the offers hold plain pointers to them, in the
        // same order.
        for (const auto& [buff, rarity] : c.offers) offers.push_back(owned.emplace_back(row(buff, rarity)).get());
        std::vector<bool> best;
        for (int32_t i = 0; i < static_cast<int32_t>(offers.size()); ++i) best.push_back(mgr->IsBestRarity(i, offers));
        EXPECT_EQ(best, c.best) << c.name;
        // The index one past the last offer is answered with false instead of reading outside the
        // list.
        EXPECT_FALSE(mgr->IsBestRarity(static_cast<int32_t>(offers.size()), offers)) << c.name << ": no such offer";
    }
}

// Buff 8 holds three layers. With one held two are still free, and another is worth taking; with
// two held just one is free, and the answer turns to true. A buff of a single layer is never
// counted this way.
TEST_F(RougeLikeMgrTest, ALayerHasLittleValueOnlyOutsideMissionOneWhenFewerThanTwoAreLeft) {
    // Mission 2, because the rule does not apply in mission 1, where the same two layers give
    // false at the end.
    Start({"1\t7\t2\t2\t2\t10\t0\t0\t0"}, PoolRows, 2);
    EXPECT_FALSE(mgr->NoValueBuff(8)) << "not held";
    hero->BuffMgr()->Add(13, hero, 0, nullptr);
    EXPECT_FALSE(mgr->NoValueBuff(13)) << "a single-layer buff";
    hero->BuffMgr()->Add(8, hero, 0, nullptr);  // 1 of 3 layers
    EXPECT_FALSE(mgr->NoValueBuff(8));
    hero->BuffMgr()->Add(8, hero, 0, nullptr);  // 2 of 3
    EXPECT_TRUE(mgr->NoValueBuff(8));
    EXPECT_FALSE(mgr->NoValueBuff(999)) << "no row";

    EXPECT_FALSE(mgr->BSelectCureBuff(32)) << "full hit points";
    // One missing hit point is enough for the cure to be worth selecting; there is no lower
    // threshold.
    hero->AttrMgr()->SetHp(hero->AttrMgr()->GetFullHp() - 1);
    EXPECT_TRUE(mgr->BSelectCureBuff(32));
    EXPECT_FALSE(mgr->BSelectCureBuff(999));

    kit.reset();
    Start({"1\t7\t2\t2\t2\t10\t0\t0\t0"}, PoolRows, 1);
    hero->BuffMgr()->Add(8, hero, 0, nullptr);
    hero->BuffMgr()->Add(8, hero, 0, nullptr);
    EXPECT_FALSE(mgr->NoValueBuff(8)) << "never in mission 1";
}

}  // namespace

// The bundled pools of street missions 2 and 3 put their three-star rows in a fixed order that
// weighs nothing, so the automatic best-card pick between waves gives the same buffs in the
// same order whatever the draw: the first three-star buff the hero does not hold. Each row
// holds one layer, so no buff takes two picks; the last row stacks, a spare for extra picks.
TEST_F(RougeLikeMgrTest, TheBundledStreetPoolsOfMissionsTwoAndThreeOfferTheirThreeStarBuffsInAFixedOrder) {
    // This test does not use Start(), since the bundled tables are what it examines; the kit is
    // built without any replaced table.
    struct Case {
        int32_t mission;
        std::vector<int32_t> order;  // the picks of the mission's waves
    };
    const std::vector<Case> cases = {
        {2, {206,  245,  9012, 9026, 9027, 201,  34,   9028, 9029, 9030, 9031, 9032, 9033, 205, 233, 212, 9034, 9035,
             9036, 9037, 227,  9038, 55,   9039, 9040, 9041, 234,  9042, 9043, 9044, 207,  213, 214, 216, 216}},
        {3, {13,   9003, 9004, 218,  9005, 31,   9006, 9007, 9008, 9009, 9010, 9011, 9012, 9013, 9014, 9015, 9016,
             9002, 9017, 215,  9018, 9019, 9020, 9021, 9022, 11,   200,  29,   41,   9023, 9024, 9025, 216,  216}},
    };
    for (const Case& c : cases) {
        // Seeds 1 and 7 give master 2 and seed 424242 gives master 1, so the order has to hold for
        // different draws and for different chosen masters.
        for (const int32_t seed : {1, 7, 424242}) {
            kit = std::make_unique<CombatTestKit>(static_cast<uint32_t>(seed));
            mission = kit->StartMission({.id = c.mission});
            hero = kit->SpawnCreature({.name = "Hero", .team = TeamType::Self});
            GamePlayer::SetActiveCharacter(hero);
            MissionDataMgr::Data().MasterList = std::vector<int32_t>{1 + seed % 2};
            mgr = mission->RougeLikeMgr();
            std::vector<int32_t> picks;
            for (size_t i = 0; i < c.order.size(); ++i) {
                // Seeded again before each pick with a number of its own, so a pick does not
                // depend on how many random numbers the ones before it used.
                engine::Random::InitState(seed + static_cast<int32_t>(i));
                mgr->RandomBatchBuffs(false);
                ASSERT_FALSE(mgr->BuffsCache.empty()) << c.mission;
                const std::vector<RougeLikePoolDeploy*>& offers = mgr->BuffsCache.front().Buffs;
                ASSERT_EQ(offers.size(), 3u) << c.mission << " pick " << i;
                std::vector<int32_t> best;
                for (int32_t k = 0; k < 3; ++k)
                    if (mgr->IsBestRarity(k, offers)) best.push_back(offers[k]->buffId);
                // With two best cards the automatic pick would have a choice and the order would
                // no longer be fixed, so exactly one of the three may qualify.
                ASSERT_EQ(best.size(), 1u) << c.mission << " pick " << i << ": one best card";
                picks.push_back(best[0]);
                // Giving the hero the buff is what moves the pool on: the next batch then offers
                // the following three-star buff. The last buff, 216, stacks and so comes twice in
                // a row.
                hero->BuffMgr()->Add(best[0], hero, 0, nullptr);
            }
            EXPECT_EQ(picks, c.order) << "mission " << c.mission << " seed " << seed;
            // Cleaned up inside the loop, so that the next round does not build its kit beside
            // this one. If an ASSERT ends the test early, TearDown does the same work.
            GamePlayer::SetActiveCharacter(nullptr);
            kit.reset();
        }
    }
}
