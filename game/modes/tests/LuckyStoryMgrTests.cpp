// The chain of lucky events between waves: the weighted type of each step, the panel each
// type opens and the step-finished action that moves the chain on, once per wave; the
// random event step (the pool's rate, the hurt hero's fixed event, the once-per-mission
// flag) and the steps that would otherwise stall the wave.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/modes/LuckyStoryMgr.h"

namespace {

// The panels a chain opens, recorded in place of showing them, with the last finish action.
struct Panels {
    // Holds slot names in opening order; for UILuckyEvent.Show the event id follows after a space,
    // as in "UILuckyEvent.Show 19".
    std::vector<std::string> opened;
    // The action handed to the latest panel. Calling it moves the chain on; it is empty while no
    // panel waits.
    std::function<void()> finish;
};
// SetUp and TearDown both walk this list, so a panel added here is patched and also released
// again.
const std::vector<std::string> PanelEntries = {
    "UITryWeapon.ShowInfo", "UILuckyZhuanPan.ShowInfo", "UILuckyDevil.ShowInfo", "UILuckyAngel.ShowInfo",
    "UILuckyEvent.Show",    "UITrySkill.ShowInfo",      "UIAdTryWeapon.Show"};

// The two lists are parallel: ids[i] is drawn with weights[i]. Their lengths are not checked here.
StoryWeight Step(std::vector<int32_t> ids, std::vector<int32_t> weights) {
    StoryWeight s;
    s.ids = std::move(ids);
    s.weights = std::move(weights);
    return s;
}

// A seed whose first integer draw in [0, range) is value.
int32_t SeedDrawing(int32_t value, int32_t range) {
    // Tries seeds one by one until the first draw matches. The generator is left just after that
    // draw, so the caller must call InitState again with the returned seed.
    for (int32_t seed = 1; seed < 1000000; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, range) == value) return seed;
    }
    // Marks the test as failed but lets it run on with seed 0.
    ADD_FAILURE() << "no seed draws " << value;
    return 0;
}

// The chain runs for real while its panels are replaced by patches that store the finish action. A
// test starts a chain with Play, steps it with FinishPanel, and reads panels.opened and
// allFinished to see how far it came.
class LuckyStoryMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The three pools split events 11 and 12 evenly and differ in rate: 1, just below 1, and
        // 0. Event 19 is the fixed one for a hurt hero, and pool 1 sets its limit at 0.3 of full
        // hit points.
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/luckyInfo/lucky_event_pool",
                                                "id\tjs_event_pool\trate\tcondition_hp\tevent_id\r\n"
                                                "1\t[[11,50],[12,50]]\t1\t0.3\t19\r\n"
                                                "2\t[[11,50],[12,50]]\t0.9999\t0\t19\r\n"
                                                "3\t[[11,50],[12,50]]\t0\t0\t19\r\n"}});
        mission = kit->StartMission({.id = 1, .waveCount = 3});
        MissionWaveMgr::WaveMgr()->CurWave = kit->MissionWave(1);
        hero = kit->SpawnCreature({.name = "Hero", .team = TeamType::Self});
        GamePlayer::SetActiveCharacter(hero);
        mgr = mission->LuckyStoryMgr();
        // The once-per-mission flag sits in the static mission record, so a value from another
        // test is cleared.
        MissionDataMgr::Data().BEnterRandomStory = false;
        for (const std::string& entry : PanelEntries) {
            hp::InstallPatch(
                entry,
                [](hp::Call& call) {
                    // The handler captures nothing; it reaches this fixture's panels through the
                    // patch data pointer.
                    auto* p = static_cast<Panels*>(call.slot->patchData);
                    const std::string name = call.slot->name;
                    // This entry takes the event id first and the finish action second; the others
                    // take the action as argument 0.
                    if (name == "UILuckyEvent.Show") {
                        p->opened.push_back(name + " " + std::to_string(call.Arg<int32_t>(0)));
                        p->finish = call.Arg<std::function<void()>>(1);
                    } else {
                        p->opened.push_back(name);
                        p->finish = call.Arg<std::function<void()>>(0);
                    }
                    call.SetVoidResult();
                },
                &panels);
        }
        // The same row answers for every wave id, so a test switches pools by changing
        // event_pool_id before its next Play.
        waveRow.mission = 1;
        waveRow.wave = 1;
        hp::InstallPatch(
            "MissionWaveDeploy.GetDeployByWaveId",
            [](hp::Call& call) { call.SetResult(static_cast<MissionWaveDeploy*>(call.slot->patchData)); }, &waveRow);
    }
    void TearDown() override {
        // The patches hold pointers to panels and waveRow, which are members of this fixture, so
        // they must go before it is destroyed. The active character is likewise cleared before the
        // kit is destroyed.
        for (const std::string& entry : PanelEntries) hp::InstallPatch(entry, nullptr);
        hp::InstallPatch("MissionWaveDeploy.GetDeployByWaveId", nullptr);
        GamePlayer::SetActiveCharacter(nullptr);
        kit.reset();
    }
    // Finishes the panel on show.
    void FinishPanel() {
        ASSERT_TRUE(panels.finish);
        // The action is moved out before it runs, because running it can open the next panel at
        // once and store a new action in panels.finish. Clearing the member afterwards would lose
        // that one.
        auto finish = std::move(panels.finish);
        // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
        panels.finish = nullptr;
        finish();
    }
    // allFinished counts completed chains over the whole test, so later expectations are running
    // totals.
    void Play(int32_t waveId, std::vector<StoryWeight> chain) {
        mgr->ShowUI(waveId, chain, [this] { ++allFinished; });
    }

    std::unique_ptr<CombatTestKit> kit;
    Mission* mission = nullptr;
    Creature* hero = nullptr;
    LuckyStoryMgr* mgr = nullptr;
    Panels panels;
    MissionWaveDeploy waveRow;
    int allFinished = 0;
};

TEST_F(LuckyStoryMgrTest, AStepTakesTheFirstEntryWhoseRunningTotalReachesTheDraw) {
    struct Case {
        StoryWeight step;
        int32_t draw;
        int32_t type;
    };
    // The comparison is "total reaches draw". With weights 50 and 50, draw 50 still belongs to the
    // first entry and 51 to the second. With 0 and 10, draw 0 takes the entry of weight 0, since 0
    // reaches 0.
    const std::vector<Case> cases = {
        {Step({1, 2}, {50, 50}), 0, 1},  {Step({1, 2}, {50, 50}), 50, 1}, {Step({1, 2}, {50, 50}), 51, 2},
        {Step({1, 2}, {50, 50}), 99, 2}, {Step({3, 4}, {0, 10}), 0, 3},   {Step({3, 4}, {0, 10}), 1, 4},
    };
    for (const Case& c : cases) {
        int32_t sum = 0;
        for (int32_t w : c.step.weights) sum += w;
        // The search runs first and the seed is set again after it, so the next draw, the one
        // inside RandomType, is c.draw.
        engine::Random::InitState(SeedDrawing(c.draw, sum));
        EXPECT_EQ(mgr->RandomType(c.step), c.type) << "draw " << c.draw;
    }
    EXPECT_EQ(mgr->RandomType(StoryWeight{}), 0) << "an empty step";
}

TEST_F(LuckyStoryMgrTest, AChainOpensEachStepsPanelInTurnOncePerWave) {
    // One entry per step fixes the type. Type 5 is left out because it is the random event, which
    // depends on the wave's pool.
    Play(2, {Step({1}, {10}), Step({2}, {10}), Step({3}, {10}), Step({4}, {10}), Step({6}, {10}), Step({7}, {10})});
    // Six panels need six finishes: after five, the last panel is open and the chain has not
    // reported its end.
    for (int i = 0; i < 5; ++i) FinishPanel();
    EXPECT_EQ(allFinished, 0);
    FinishPanel();
    EXPECT_EQ(allFinished, 1);
    EXPECT_EQ(panels.opened,
              (std::vector<std::string>{"UITryWeapon.ShowInfo", "UILuckyZhuanPan.ShowInfo", "UILuckyDevil.ShowInfo",
                                        "UILuckyAngel.ShowInfo", "UITrySkill.ShowInfo", "UIAdTryWeapon.Show"}));
    EXPECT_EQ(mgr->GotDict->count(2), 1u);

    Play(2, {Step({1}, {10})});
    EXPECT_EQ(allFinished, 2) << "the same wave again: finished at once";
    Play(3, {});
    EXPECT_EQ(allFinished, 3) << "an empty chain";
    EXPECT_EQ(panels.opened.size(), 6u);
    // An empty chain finishes without marking its wave as done.
    EXPECT_EQ(mgr->GotDict->count(3), 0u);

    mgr->OnDestroy();
    EXPECT_FALSE(mgr->GotDict) << "dropped when the mission is left";
}

TEST_F(LuckyStoryMgrTest, AStepOfNoKnownTypeCountsAsFinishedSoTheWaveGoesOn) {
    engine::LogCapture log;
    // The type 9 step and the empty step pass within the Play call, so the third step's panel is
    // already open when it returns.
    Play(1, {Step({9}, {10}), StoryWeight{}, Step({1}, {10})});
    EXPECT_EQ(panels.opened, std::vector<std::string>{"UITryWeapon.ShowInfo"});
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u) << "type 9 and the 0 of the empty step";
    FinishPanel();
    EXPECT_EQ(allFinished, 1);

    // An unknown type as the last step must still end the chain, or the wave would wait for a
    // panel that never opens.
    Play(2, {Step({0}, {5})});
    EXPECT_EQ(allFinished, 2);
}

TEST_F(LuckyStoryMgrTest, ARandomEventStepShowsThePoolsEventOrEndsTheWholeChain) {
    // Rate 1: an event every time; the hurt hero gets the pool's fixed event.
    waveRow.event_pool_id = 1;
    // The hero is at full hit points here, so the event is drawn from 11 and 12 and the fixed 19
    // is out of play.
    Play(1, {Step({5}, {10}), Step({2}, {10})});
    ASSERT_EQ(panels.opened.size(), 1u);
    EXPECT_TRUE(panels.opened[0] == "UILuckyEvent.Show 11" || panels.opened[0] == "UILuckyEvent.Show 12")
        << panels.opened[0];
    FinishPanel();
    EXPECT_EQ(panels.opened.back(), "UILuckyZhuanPan.ShowInfo");
    FinishPanel();
    EXPECT_EQ(allFinished, 1);

    hero->AttrMgr()->SetHp(hero->AttrMgr()->GetFullHp() / 5);
    // A new wave id is needed, because wave 1 has already had its chain.
    Play(2, {Step({5}, {10})});
    EXPECT_EQ(panels.opened.back(), "UILuckyEvent.Show 19") << "20 % hit points, condition 0.3";
    FinishPanel();

    // Rate 0: nothing is shown and the wheel after it never comes.
    waveRow.event_pool_id = 3;
    panels.opened.clear();
    // Unlike an unknown type, which passes on to the next step, an event that does not come ends
    // the chain, and the finish action still runs once.
    Play(3, {Step({5}, {10}), Step({2}, {10})});
    EXPECT_TRUE(panels.opened.empty());
    EXPECT_EQ(allFinished, 3);
}

TEST_F(LuckyStoryMgrTest, ARandomEventOfARateBelowOneComesOncePerMissionOnceTheRecordHoldsIt) {
    // Below 1, so the once-per-mission rule applies, yet so near 1 that a missing event points to
    // the record and not to the draw.
    waveRow.event_pool_id = 2;                // rate 0.9999
    LuckyStoryMgr::bEnterRandomStory = true;  // in memory only: the record says no event yet
    Play(1, {Step({5}, {10})});
    ASSERT_EQ(panels.opened.size(), 1u) << "the flag is reloaded from the mission record";
    EXPECT_TRUE(LuckyStoryMgr::bEnterRandomStory);
    FinishPanel();

    MissionDataMgr::Data().BEnterRandomStory = true;  // a wave end stored it
    // With the record set, the event is refused and the type 1 step behind it is dropped too.
    Play(2, {Step({5}, {10}), Step({1}, {10})});
    EXPECT_EQ(panels.opened.size(), 1u);
    EXPECT_EQ(allFinished, 2);
}

TEST_F(LuckyStoryMgrTest, AWaveWithoutItsPoolEndsTheChainWithAnError) {
    waveRow.event_pool_id = 404;
    engine::LogCapture log;
    // Pool 404 is not in the table. The chain reports its end once, without opening the type 1
    // panel, so the wave is not held up.
    Play(1, {Step({5}, {10}), Step({1}, {10})});
    EXPECT_EQ(allFinished, 1);
    EXPECT_TRUE(panels.opened.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "lucky_event_pool没有该event_pool_id:404"));
}

TEST_F(LuckyStoryMgrTest, TheRandomEventDrawSplitsThePoolByWeight) {
    const LuckyEventPoolDeploy* pool = TableMgr::GetDeploy<LuckyEventPoolDeploy>(1);
    ASSERT_TRUE(pool);
    std::map<int32_t, int> drawn;
    for (int i = 0; i < 1000; ++i) ++drawn[mgr->GetRandomEventId(pool)];
    EXPECT_GT(drawn[11], 400);
    EXPECT_GT(drawn[12], 400);
    // The three counts must add up to all the draws, so no id other than 11, 12 or 0 may come, not
    // even the fixed 19.
    EXPECT_EQ(drawn[11] + drawn[12] + drawn[0], 1000);

    GamePlayer::SetActiveCharacter(nullptr);
    // Without an active character there are no hit points to compare, and the answer is 0, meaning
    // no event.
    EXPECT_EQ(mgr->GetEventId(pool), 0) << "no hero";
}

}  // namespace
