// The task condition family: one table of (class, parameters, event, progress) rows, and
// the sequences beside it: single-run scores, the lucky wheel streak, the rank bounds,
// the gold pair and a finished task.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/SlotInfo.h"
#include "game/progress/TaskConditions.h"
#include "game/progress/tests/TaskTestSupport.h"

namespace {

using tasktest::FixtureGun;
using tasktest::RowTask;
using T = TaskTrigger;

// Each test makes tasks from rows in code, fires the static triggers and reads the progress back.
// A trigger reaches the conditions registered at that moment, so a task must exist before its
// event fires.
class TaskFamily : public tasktest::TaskFixture {};

// One static slot serves every call, so the pointer stays valid after the return, but the next
// call changes the item behind it. Use the result before asking for another.
SlotInfo* Slot(int32_t itemId) {
    static SlotInfo slot;
    slot.ItemData = std::make_shared<ItemSourceData>();
    slot.ItemData->ItemId = itemId;
    return &slot;
}

TEST_F(TaskFamily, EachClassCountsItsEvents) {
    // These pointers are only identities that the fixture's gun lookup turns into item ids. Each
    // points at a single char, so nothing may read a Gun through them.
    Gun* white = FixtureGun(10001);
    Gun* blue = FixtureGun(10003);
    const T::RewardList none;
    struct Row {
        const char* condClass;
        const char* param;
        // The event is kept as a function because it must fire after the row's task has been made,
        // inside the loop below.
        std::function<void()> fire;
        int64_t progress;
    };
    // Most classes get a row that counts beside one that just misses. Some add the event's amount
    // (5 debris give 5, a score of 120 gives 120), others add one per event (selling 10 debris
    // gives 1). A kill without a gun counts for nothing even with no filter. The value -1 differs
    // by class: as a BoxId it accepts any box, as an ItemId for Task_OpenItemBox it matches none.
    const std::vector<Row> rows = {
        {"Task_KillMonster", "{\"Rarity\":3}", [&] { T::Trigger_OnKill(ESceneType::Normal, blue, nullptr, nullptr); },
         1},
        {"Task_KillMonster", "{\"Rarity\":3}", [&] { T::Trigger_OnKill(ESceneType::Normal, white, nullptr, nullptr); },
         0},
        {"Task_KillMonster", "{}", [&] { T::Trigger_OnKill(ESceneType::Normal, nullptr, nullptr, nullptr); }, 0},
        {"Task_Endless_Kill", "{}", [&] { T::Trigger_OnKill(ESceneType::Endless, white, nullptr, nullptr); }, 1},
        {"Task_Endless_Kill", "{}", [&] { T::Trigger_OnKill(ESceneType::Normal, white, nullptr, nullptr); }, 0},
        {"Task_PK_Kill", "{}", [&] { T::Trigger_OnKill(ESceneType::PVP, white, nullptr, nullptr); }, 1},
        {"Task_PK_Kill", "{}", [&] { T::Trigger_OnKill(ESceneType::Endless, white, nullptr, nullptr); }, 0},
        {"Task_Fight", "{\"GunType\":2}", [] { T::Trigger_OnEnterMission(10003, 1000); }, 1},
        {"Task_Fight", "{\"GunType\":2}", [] { T::Trigger_OnEnterMission(10002, 1); }, 0},
        {"Task_ComposeEquip", "{}", [] { T::Trigger_ComposeEquip(Slot(10002)); }, 1},
        {"Task_ComposeEquip", "{}", [] { T::Trigger_ComposeEquip(nullptr); }, 0},
        {"Task_EquipLevelUp", "{}", [] { T::Trigger_OnEquipLevelUp(Slot(10001)); }, 1},
        {"Task_EquipLevelUp", "{}", [] { T::Trigger_OnEquipLevelUp(Slot(50001)); }, 0},  // a helmet
        {"Task_AddDebris", "{\"Rarity\":3}", [] { T::Trigger_OnAddItem(20003, 5); }, 5},
        {"Task_AddDebris", "{\"Rarity\":3}", [] { T::Trigger_OnAddItem(20001, 5); }, 0},
        {"Task_AddDebris", "{}", [] { T::Trigger_OnAddItem(1, 500); }, 0},
        {"Task_Endless_Score", "{}", [&] { T::Trigger_OnEndlessOver(white, 120); }, 120},
        {"Task_PK_Score", "{}", [&] { T::Trigger_OnPvpOver(false, white, 30, 0, 0); }, 30},
        {"Task_PK_Win", "{}", [&] { T::Trigger_OnPvpOver(true, white, 30, 0, 0); }, 1},
        {"Task_PK_Win", "{}", [&] { T::Trigger_OnPvpOver(false, white, 30, 0, 0); }, 0},
        {"Task_AdFinished", "{}", [] { T::Trigger_OnAdOver(static_cast<EAdType>(18)); }, 1},
        {"Task_AdReborn", "{}", [] { T::Trigger_OnAdReborn(); }, 1},
        {"Task_HitHead", "{}", [] { T::Trigger_OnHitHead(); }, 1},
        {"Task_SuckBlood", "{}", [] { T::Trigger_OnSuckBlood(42); }, 42},
        {"Task_OpenOfflineBox", "{}", [] { T::Trigger_OnOpenOfflineBox(); }, 1},
        {"Task_OpenAnyBox", "{\"ItemType\":14}",
         [&] {
             // Four ways of opening a box, one count each, although every reward list is empty.
             T::Trigger_OnOpenItemBox(7, none);
             T::Trigger_OnShopOpenBox(1, none);
             T::Trigger_OnOpenPvpBox(none);
             T::Trigger_OnOpenOfflineBox();
         },
         4},
        {"Task_ShopBuyItem", "{}", [] { T::Trigger_OnShopGetItem(1, 2, 50); }, 1},
        {"Task_SellDebris", "{}", [] { T::Trigger_OnSellDebris(20001, 10, 300); }, 1},
        {"Task_StreetOfflineMoney", "{}", [] { T::Trigger_OnGetStreetMoney(77); }, 77},
        {"Task_EnterEndless", "{}", [] { T::Trigger_OnEnterMission(0, 1000); }, 1},
        {"Task_EnterEndless", "{}", [] { T::Trigger_OnEnterMission(10003, 1); }, 0},
        {"Task_Hero_Talnat", "{}", [] { T::Trigger_OnHeroAbilityUp(3); }, 1},
        {"Task_Hero_Talnat", "{\"Street\":2,\"StreetId\":3}", [] { T::Trigger_OnHeroAbilityUp(3); }, 0},
        {"Task_Hero_Talnat", "{\"Street\":2}", [] { T::Trigger_OnHeroAbilityUp(2); }, 1},
        {"Task_PVPTierUp", "{}", [] { T::Trigger_OnPvpOver(true, nullptr, 0, 3, 4); }, 1},
        {"Task_PVPTierUp", "{}", [] { T::Trigger_OnPvpOver(true, nullptr, 0, 4, 4); }, 0},
        {"Task_AddItem", "{\"ItemId\":2}", [] { T::Trigger_OnAddItem(2, 30); }, 30},
        {"Task_AddItem", "{}", [] { T::Trigger_OnAddItem(0, 30); }, 0},  // ItemId 0 never matches
        {"Task_ChooseBuff", "{}", [] { T::Trigger_OnChooseBuff(9); }, 1},
        {"Task_ChooseBuff", "{\"BuffId\":8}", [] { T::Trigger_OnChooseBuff(9); }, 0},
        {"Task_MissionPass", "{}", [] { T::Trigger_OnMissionPass(1); }, 1},  // MissionId defaults to 1
        {"Task_MissionPass", "{\"MissionId\":2}", [] { T::Trigger_OnMissionPass(1); }, 0},
        {"Task_OpenItemBox", "{}", [&] { T::Trigger_OnOpenItemBox(7, none); }, 1},
        {"Task_OpenItemBox", "{\"ItemId\":-1}", [&] { T::Trigger_OnOpenItemBox(7, none); }, 0},
        {"Task_OpenShopBox", "{\"BoxId\":-1}", [&] { T::Trigger_OnShopOpenBox(3, none); }, 1},
        {"Task_OpenShopBox", "{\"BoxId\":2}", [&] { T::Trigger_OnShopOpenBox(3, none); }, 0},
        {"Task_UseConsumeItem", "{\"SceneType\":3}", [] { T::Trigger_OnUseConsume(60001, 1, ESceneType::Endless); }, 1},
        {"Task_UseConsumeItem", "{\"ItemId\":60002}", [] { T::Trigger_OnUseConsume(60001, 1, ESceneType::Normal); }, 0},
        {"Task_EndlessWavePass", "{\"WaveId\":5}", [] { T::Trigger_OnWavePass(true, 5); }, 1},
        {"Task_EndlessWavePass", "{\"WaveId\":5}", [] { T::Trigger_OnWavePass(false, 5); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.condClass) + " " + row.param);
        // The total of 1000 lies above every amount in the table, because progress stops at the
        // total and a smaller one could hide a wrong sum. The task lasts for one turn, so each row
        // starts from 0.
        RowTask t(row.condClass, row.param, 1000);
        // Needed for the rows that expect 0: a task without a condition also stays at 0, and they
        // would pass for the wrong reason.
        ASSERT_NE(t.task->Condition(), nullptr);
        row.fire();
        EXPECT_EQ(t.task->GetCurProgress(), row.progress);
    }
}

TEST_F(TaskFamily, SingleRunScoresKeepTheLastRunAndFinishOnlyInOne) {
    Gun* blue = FixtureGun(10003);
    Gun* white = FixtureGun(10001);
    RowTask endless("Task_Endless_ScoreOnce", "{\"Rarity\":3}", 400);
    RowTask pk("Task_PK_ScoreOnce", "{\"Rarity\":3}", 400);
    // Sends the same score to both modes, so the two tasks should move together.
    auto run = [&](Gun* gun, int64_t score) {
        T::Trigger_OnEndlessOver(gun, score);
        T::Trigger_OnPvpOver(true, gun, score, 0, 0);
    };
    run(blue, 300);
    EXPECT_EQ(endless.task->GetCurProgress(), 300);
    // 200 replaces 300: the runs are neither added up to 500 nor is the best one kept.
    run(blue, 200);
    EXPECT_EQ(endless.task->GetCurProgress(), 200);
    run(white, 350);  // a gun that does not count still starts the run again
    EXPECT_EQ(endless.task->GetCurProgress(), 0);
    EXPECT_EQ(pk.task->GetCurProgress(), 0);
    // The score of 450 passes the total in one run and is held at 400, which finishes the task.
    run(blue, 450);
    EXPECT_EQ(endless.task->GetCurProgress(), 400);
    EXPECT_TRUE(endless.task->Finished());
    EXPECT_TRUE(pk.task->Finished());
    run(blue, 10);  // finished: nothing moves
    EXPECT_EQ(endless.task->GetCurProgress(), 400);
}

TEST_F(TaskFamily, TheWheelStreakCountsInEndlessMissionsFromItsWave) {
    MissionDeploy endless;
    endless.SceneType = ESceneType::Endless;
    engine::GameObject* go = engine::GameObject::Create("Mission");
    // The object is switched off before the component is added, so the mission does not start
    // before its row is set, and the first spin below finds no active mission.
    go->SetActive(false);
    Mission* mission = go->AddComponent<Mission>();
    mission->SetMissionDeploy(&endless);
    MissionWaveRoot wave;
    // The manager now points at a local variable, so the pointer is taken back at the end of the
    // test.
    MissionWaveMgr::WaveMgr()->CurWave = &wave;

    // Both tasks see the same spins. Only the first asks for an unbroken streak; the second counts
    // results whether they are big or not.
    RowTask streak("Task_EndlessGuess", "{\"NeedContinuity\":1,\"WaveLimit\":5}", 10);
    RowTask any("Task_EndlessGuess", "{\"WaveLimit\":5}", 10);
    auto spin = [&](int32_t waveId, bool big) {
        // The event carries only the result, so the condition takes the wave number from the
        // current wave, which must be set first.
        wave.WaveId = waveId;
        T::Trigger_OnZhuanPanGetReward(big);
    };
    spin(5, true);  // no mission running yet
    EXPECT_EQ(streak.task->GetCurProgress(), 0);
    go->SetActive(true);  // the mission scene starts
    ASSERT_EQ(Mission::ActiveMission(), mission);
    spin(5, true);
    EXPECT_EQ(streak.task->GetCurProgress(), 1);
    spin(2, true);  // before the wave limit: nothing
    EXPECT_EQ(streak.task->GetCurProgress(), 1);
    spin(2, false);  // the streak breaks, whatever the wave
    EXPECT_EQ(streak.task->GetCurProgress(), 0);
    // For the second task the spins so far give 1 for the big win at wave 5, nothing for the two
    // at wave 2, and 1 more for this miss at wave 5.
    spin(5, false);
    EXPECT_EQ(any.task->GetCurProgress(), 2);  // every result from wave 5 on
    // The mission still uses this row, so the change turns the running mission into a normal one,
    // and wave 6 no longer counts although it is past the limit.
    endless.SceneType = ESceneType::Normal;
    spin(6, true);
    EXPECT_EQ(any.task->GetCurProgress(), 2);

    // Destroyed at once, because the mission refers to the local row above, which ends with this
    // function.
    engine::Object::DestroyNow(go);
    MissionWaveMgr::WaveMgr()->CurWave = nullptr;
}

TEST_F(TaskFamily, RankBoundsGoldPairAndAFinishedTask) {
    RowTask rank("Task_Endless_Rank", "{\"Rank\":10}", 100);
    // Place 10 with score 5 counts, so the bound is included. Place 11 is too low, place 0 is no
    // rank, and place 3 with score 0 has no score. Place 1 with score 1 counts, which makes 2.
    for (auto [place, score] : {std::pair{10, 5LL}, {11, 5LL}, {0, 5LL}, {3, 0LL}, {1, 1LL}})
        T::Trigger_OnEndlessRankChange(place, score);
    EXPECT_EQ(rank.task->GetCurProgress(), 2);

    RowTask gain("Task_GetGold", "{}", 1000);
    RowTask spend("Task_UseGold", "{}", 1000);
    // One event feeds both tasks by its sign: 300 goes to the gain, -500 adds 500 to the spending,
    // and 0 moves neither.
    for (int64_t change : {300LL, -500LL, 0LL}) T::Trigger_OnGoldChange(change);
    EXPECT_EQ(gain.task->GetCurProgress(), 300);
    EXPECT_EQ(spend.task->GetCurProgress(), 500);

    // Finished at the total: every event counts for nothing, a reset included.
    RowTask done("Task_HitHead", "{}", 2);
    // Five hits against a total of 2: the last three are ignored.
    for (int i = 0; i < 5; ++i) T::Trigger_OnHitHead();
    EXPECT_EQ(done.task->GetCurProgress(), 2);
    EXPECT_TRUE(done.task->Finished());
    done.task->ClearProgress();
    EXPECT_EQ(done.task->GetCurProgress(), 2);
    // A looping task set back to 0 by its manager counts again.
    done.task->SourceData->D[3] = 0;
    T::Trigger_OnHitHead();
    EXPECT_EQ(done.task->GetCurProgress(), 1);
}

TEST_F(TaskFamily, DescriptionsFillTheirValues) {
    struct Case {
        const char* condClass;
        const char* param;
        std::string expected;  // of "{0}|{1}" (a placeholder without a value stays)
    };
    // An empty value and a missing value differ. Task_AddItem without an item fills {0} with
    // nothing, while Task_HitHead supplies no values and both placeholders stay. Task_MissionPass
    // without a parameter names mission 1, its default.
    const std::vector<Case> cases = {
        {"Task_AddItem", "{\"ItemId\":1}", TableMgr::GetDeploy<ItemDeploy>(1)->name + "|{1}"},
        {"Task_AddItem", "{}", "|{1}"},
        {"Task_MissionPass", "{}", TableMgr::GetDeploy<MissionDeploy>(1)->name + "|{1}"},
        {"Task_OpenItemBox", "{}", G::R("宝箱") + "|{1}"},
        {"Task_EndlessWavePass", "{\"WaveId\":7}", "7|{1}"},
        {"Task_Endless_Rank", "{\"Rank\":10}", "10|{1}"},
        {"Task_EndlessGuess", "{\"WaveLimit\":5}", "5|{1}"},
        {"Task_UseConsumeItem", "{\"SceneType\":3,\"ItemId\":2}",
         SceneDeploy::GetSceneTypeName(ESceneType::Endless) + "|" + TableMgr::GetDeploy<ItemDeploy>(2)->name},
        {"Task_HitHead", "{}", "{0}|{1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condClass);
        RowTask t(c.condClass, c.param, 10);
        // The text is set after the task was made and still takes effect, because the task reads
        // it from the row when GetDesc is called.
        t.row.desc = "{0}|{1}";
        EXPECT_EQ(t.task->GetDesc(), c.expected);
    }
}

}  // namespace
