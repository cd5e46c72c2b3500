// The endless run on fixture rounds A (waves 1, 2, 3) and B (waves 4, 5): stages to
// waves, the daily round order, monster seeds, the add-on of each block of five, the
// scene routine's three paths, kill scores, the run's event records and the end of a run
// with its rewards.

#include <gtest/gtest.h>

#include <set>
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/StreetTask.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/tests/StorageTestSupport.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// Only rounds A and B are in the fixture's fixed RoundList, so one pass through them is five
// stages. C, D and E give GetRoundList five rows to put in order. No row names a path graph; the
// scene test sets B's itself.
const char* kRounds =
    "id\tScenePath\tnodeList\taStarPath\r\n"
    "66001\tscenes/A.corvex\t[1,2,3]\t\r\n"
    "66002\tscenes/B.corvex\t[4,5]\t\r\n"
    "66003\tscenes/C.corvex\t[6]\t\r\n"
    "66004\tscenes/D.corvex\t[7]\t\r\n"
    "66005\tscenes/E.corvex\t[8]\t\r\n";
// Exactly one row has firstShow set, which makes the draw on a first entry certain. A later entry
// can land on any of the four.
const char* kAddons =
    "id\tbuffId\ttitle\tinfo\tfirstShow\tdelay\tplayerWaveBuff\tmonsterRebron\r\n"
    "66001\t0\ta\ta\t1\t0\t0\t0\r\n"
    "66002\t0\tb\tb\t0\t0\t0\t0\r\n"
    "66003\t0\tc\tc\t0\t0\t0\t0\r\n"
    "66004\t0\td\td\t0\t0\t0\t0\r\n";
// The score tests depend on these numbers: half a point per hit point and a factor of 2 each for
// the lucky gun and hero. The pool 2 named here holds a single poolConf row, so an offer's poolId
// shows which pool it came from.
const char* kCfg =
    "id\tatk\tdef\thp\tscoreFactor\tluckyGunFactor\tluckyHeroFactor\tfirstFightBuffPool\r\n"
    "1\t0\t0\t0\t0.5\t2\t2\t2\r\n";
const char* kStreetMissions =
    "id\tstreetId\tMissionDataIndex\ttaskId\trewards\r\n"
    "101\t1\t66101\t0\t[[2,7]]\r\n";

// Only the reward table varies between fixtures. Pool 66001 holds one row of rarity 1 and one of
// rarity 2, so a re-roll that filters on rarity has exactly one row left to offer.
std::map<std::string, std::string> Tables(const char* rewards) {
    return {{"battle/mission/endless/endless_round", kRounds},
            {"battle/mission/endless/endless_addon", kAddons},
            {"battle/mission/endless/endless_cfg", kCfg},
            {"battle/mission/endless/endless_reward", rewards},
            {"ui/street/streetMission", kStreetMissions},
            {"battle/rougelikeBuff/missionPool", "id\tpoolId\r\n1000\t66001\r\n"},
            {"battle/rougelikeBuff/poolConf",
             "id\tbuffId\tpoolId\tweight\tdieCount\tdieWeight\tmasterId\trarity\r\n"
             "66001\t8\t66001\t10\t0\t0\t1\t1\r\n"
             "66002\t9\t66001\t10\t0\t0\t1\t2\r\n"
             "66003\t8\t2\t10\t0\t0\t1\t1\r\n"}};
}

// Row 0, then (id 10, interval 2), then (id 1, interval 1): the walk meets the id-10 row
// first for stages above 10.
const char* kRewardsTenFirst = "id\tinterval\treward\r\n0\t0\t[[1,1000]]\r\n10\t2\t[[1,100]]\r\n1\t1\t[[1,1]]\r\n";
// The same rows with the last two swapped. The id-1 row now comes first in the walk for every
// stage above 1, so the id-10 row is never reached.
const char* kRewardsOneFirst = "id\tinterval\treward\r\n0\t0\t[[1,1000]]\r\n1\t1\t[[1,1]]\r\n10\t2\t[[1,100]]\r\n";
// An interval of 0 cannot be used to step through stages, so the id-1 row must be passed over
// without a division.
const char* kRewardsNoInterval = "id\tinterval\treward\r\n0\t0\t[[1,1000]]\r\n1\t0\t[[1,1]]\r\n";

// The managers under test keep their state in statics, so it is reset both before and after a
// test. Otherwise the score, the cached add-on or the profile would leak into the next one.
class EndlessRunTest : public ::testing::Test {
protected:
    // The kit is seeded from the test's own name, so a test repeats its random draws whatever runs
    // before it. It is built with the tables before the body below touches any manager.
    explicit EndlessRunTest(const char* rewards = kRewardsTenFirst)
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()), Tables(rewards)) {
        // The server clock moves only where a test sets it: a wall second passing during a
        // slow test would add one to the run's time.
        engine::WallClock::SetFixedUtc(engine::DateTime(2026, 3, 10, 12, 0, 0));
        storagetest::UsePersistent();
        PlayerDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(7, "endless-run");
        EndlessMgr::ResetForTesting();
        // Events are static and are read back by position from the end, so recording starts with
        // an empty list.
        LogMgr::RecordForTesting = true;
        LogMgr::Events.clear();
        UIEndlessEnd::Opened.clear();
        // Fixing the order to A then B keeps the stage mapping independent of the daily draw. A
        // test that wants the draw calls GetRoundList itself.
        MissionDataMgr::Data().RoundList = std::vector<int32_t>{66001, 66002};
        // With the clock standing still, the run has lasted exactly 125 seconds whenever it ends,
        // which the end view shows as 2M 05S.
        MissionDataMgr::Data().StartTime = TimeUtility::ServerTimeStamp() - 125;
    }
    ~EndlessRunTest() override {
        // The mission must go at once, while missionRow and the kit still exist; both are members
        // and are destroyed only after this body has run.
        if (Mission* running = Mission::ActiveMission()) engine::Object::DestroyNow(running->GetGameObject());
        // The end tests point this static at a task their fixture owns, so it must not stay set
        // for the next test.
        MissionDataMgr::StreetTask = nullptr;
        LogMgr::RecordForTesting = false;
        EndlessMgr::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        PlayerDataMgr::ResetForTesting();
        engine::WallClock::Reset();
    }
    // The endless mission as the active scene.
    Mission& EnterEndless() {
        // The row is filled in before it is handed over. The mission goes on reading this same
        // object, so a test can change SceneType after entering and see the effect.
        missionRow.id = EndlessMgr::ENDLESS_MISSION_ID;
        missionRow.SceneType = ESceneType::Endless;
        Mission* mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
        mission->SetMissionDeploy(&missionRow);
        return *mission;
    }

    CombatTestKit kit;
    MissionDeploy missionRow;
};

// A has three nodes and B two, so there are five round and wave pairs. Stage 6 is back at the
// first pair, (6 - 1) mod 5 = 0, while its stageId goes on counting. Stages below 1 are treated as
// stage 1.
TEST_F(EndlessRunTest, StagesWalkTheRoundsNodeByNodeAndWrap) {
    EndlessMgr endless(nullptr);
    EXPECT_EQ(endless.currentEndlessWave.waveId, 1) << "the constructor maps stage 1";
    struct Case {
        int32_t stage, mapped, round, wave;
    };
    for (const Case& c : {Case{-4, 1, 66001, 1}, Case{0, 1, 66001, 1}, Case{1, 1, 66001, 1}, Case{2, 2, 66001, 2},
                          Case{3, 3, 66001, 3}, Case{4, 4, 66002, 4}, Case{5, 5, 66002, 5}, Case{6, 6, 66001, 1}}) {
        const EndlessWave w = endless.GetEndlessWave(c.stage);
        EXPECT_EQ(w.stageId, c.mapped) << c.stage;
        ASSERT_NE(w.deploy, nullptr);
        EXPECT_EQ(w.deploy->id, c.round) << c.stage;
        EXPECT_EQ(w.waveId, c.wave) << c.stage;
    }
    // No pair at all: logged, no wave, nothing divided by zero.
    MissionDataMgr::Data().RoundList = std::vector<int32_t>{};
    // The list is read on each call, so emptying it after construction is enough. Capturing starts
    // only here, so the two entries counted belong to the one call below.
    engine::LogCapture log;
    const EndlessWave none = endless.GetEndlessWave(7);
    EXPECT_EQ(none.waveId, 0);
    EXPECT_EQ(none.deploy, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Log), 2u);
}

TEST_F(EndlessRunTest, TheRoundOrderAndTheSeedsFollowTheDay) {
    // A whole number of days after the reference plus one hour. Adding 40000 seconds gives 43600,
    // still below 86400, so the later call falls on the same day.
    const int32_t day0 = TimeUtility::WeekReference + 86400 * 2000 + 3600;
    std::vector<std::vector<int32_t>> orders;
    for (int d = 0; d < 4; ++d) {
        MissionDataMgr::Data().StartTime = day0 + d * 86400;
        orders.push_back(EndlessMgr::GetRoundList());
        EXPECT_EQ(orders.back().size(), 5u);
        MissionDataMgr::Data().StartTime += 40000;  // later the same day
        EXPECT_EQ(EndlessMgr::GetRoundList(), orders.back());
    }
    // Two neighbouring days may happen to draw the same order, so a single difference among the
    // four days is enough.
    EXPECT_TRUE(orders[0] != orders[1] || orders[1] != orders[2] || orders[2] != orders[3]);
    // A debug seed takes the place of the day's draw; with 3 the rounds come out in table order.
    EndlessMgr::DebugRandomSeed = 3;
    EXPECT_EQ(EndlessMgr::GetRoundList(), (std::vector<int32_t>{66001, 66002, 66003, 66004, 66005}));

    // Samples stages 1, 8, 15, 22 and 29. The seed must lie in 1 to 20 and be the same when asked
    // again, so that a stage's monsters can be repeated.
    for (int32_t stage = 1; stage < 30; stage += 7) {
        const int32_t seed = EndlessMgr::GetCreateMonsterRandomSeed(3, stage);
        EXPECT_GE(seed, 1);
        EXPECT_LE(seed, 20);
        EXPECT_EQ(EndlessMgr::GetCreateMonsterRandomSeed(3, stage), seed);
    }
}

// Stages 1 to 5 share one row and 6 to 10 the next. The row is drawn when a block is first asked
// for and then kept.
TEST_F(EndlessRunTest, EachBlockOfFiveStagesKeepsOneAddOn) {
    Mission& mission = EnterEndless();
    // The firstShow filter depends on this count being 1, so it has to be raised before the first
    // add-on is asked for.
    PlayerDataMgr::AddMissionEnterCount(EndlessMgr::ENDLESS_MISSION_ID);  // the first entry
    EndlessMgr& endless = *mission.EndlessMgr();
    const EndlessAddonDeploy* first = EndlessMgr::GetAddonDeploy();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 66001) << "only firstShow rows on the first block of the first entry";
    for (int32_t stage = 2; stage <= 5; ++stage) {
        endless.currentEndlessWave.stageId = stage;
        // Seeding to a known state just before the call means any draw inside it would show up as
        // a changed state. Comparing rows alone could miss a redraw that landed on the same row.
        engine::Random::InitState(99);
        const auto state = engine::Random::GetState();
        EXPECT_EQ(EndlessMgr::GetAddonDeploy(), first) << stage;
        EXPECT_EQ(engine::Random::GetState(), state) << "a cached row leaves the generator alone";
    }
    endless.currentEndlessWave.stageId = 6;
    // Compared only with stage 10, not with the first block's row, because a new block may draw
    // the same row again.
    const EndlessAddonDeploy* second = EndlessMgr::GetAddonDeploy();
    ASSERT_NE(second, nullptr);
    endless.currentEndlessWave.stageId = 10;
    EXPECT_EQ(EndlessMgr::GetAddonDeploy(), second);

    // On a later entry the first block draws among every row.
    endless.currentEndlessWave.stageId = 1;
    PlayerDataMgr::AddMissionEnterCount(EndlessMgr::ENDLESS_MISSION_ID);
    EndlessMgr::ResetForTesting();
    std::set<int32_t> drawn;
    for (int day = 0; day < 40 && drawn.size() < 2; ++day) {
        // Each try needs the cached row dropped and the day moved on, or the same row would come
        // back. The loop ends as soon as two different rows are seen, which the firstShow filter
        // would make impossible.
        EndlessMgr::ResetForTesting();
        TimeUtility::SetServerTimeStamp(TimeUtility::ServerTimeStamp() + 86400);
        drawn.insert(EndlessMgr::GetAddonDeploy()->id);
    }
    EXPECT_GE(drawn.size(), 2u);
}

TEST_F(EndlessRunTest, KillsScoreInSinglePrecisionAndRaiseTheDaysBest) {
    Mission& mission = EnterEndless();
    TestCreature* weak = kit.SpawnCreature({.name = "weak", .hp = 1});
    TestCreature* strong = kit.SpawnCreature({.name = "strong", .hp = 1000});
    EndlessMgr& endless = *mission.EndlessMgr();
    // 1 hit point × 0.5 is half a point, and a kill is worth at least 1. The strong one then adds
    // 1000 × 0.5 = 500, giving 501.
    endless.OnKillMonster(weak, nullptr);  // 0.5 points: still 1
    EXPECT_EQ(EndlessMgr::Score, 1);
    endless.OnKillMonster(strong, nullptr);  // no lucky factors outside street mission 101
    EXPECT_EQ(EndlessMgr::Score, 501);
    EXPECT_EQ(EndlessMgr::endlessData()->maxScore, 501);
    // An exact match is possible only because the fixture's clock does not move.
    EXPECT_EQ(EndlessMgr::endlessData()->maxScoreTime, TimeUtility::ServerTimeStamp());
}

TEST_F(EndlessRunTest, TheDaysGunAndHeroDoubleAndDoubleAKillOnlyInTheEndlessStreetMission) {
    Mission& mission = EnterEndless();
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    ASSERT_TRUE(hero && hero->Deploy() && hero->GunMgr());
    GamePlayer::SetActiveCharacter(hero);
    const ItemDeploy* gunItem = nullptr;
    // Not every gun item is sure to have a gun row, so both are checked. The loop runs on to the
    // end and keeps the last match.
    for (const ItemDeploy* item : TableMgr::GetTable<ItemDeploy>())
        if (item && item->type == EItemType::Gun && TableMgr::GetDeploy<GunDeploy>(item->tableId)) gunItem = item;
    ASSERT_NE(gunItem, nullptr);
    Gun* gun = engine::GameObject::Create("LuckyGun")->AddComponent<Gun>();
    gun->Deploy = TableMgr::GetDeploy<GunDeploy>(gunItem->tableId);
    hero->GunMgr()->MasterGun = gun;
    ::EndlessData& day = *EndlessMgr::endlessData();
    // The day stores the gun as an item id, not as the gun table's id, so the id is converted
    // first. The hero below is stored by its own row id.
    day.gunId = ItemDeploy::GetDropItemIdByTableId(EItemType::Gun, gun->Deploy->id);
    day.heroID = hero->Deploy()->id;
    TestCreature* big = kit.SpawnCreature({.name = "big", .hp = 1000});
    // 1000 hit points × 0.5 × 2 × 2.
    MissionDataMgr::Data().LastStreetMissionId = EndlessMgr::ENDLESS_STREET_MISSION_ID;
    mission.EndlessMgr()->OnKillMonster(big, nullptr);
    EXPECT_EQ(EndlessMgr::Score, 2000);
    // Either factor alone.
    day.heroID = hero->Deploy()->id + 1;
    // The gun alone still matches: 1000 × 0.5 × 2 = 1000 on top of 2000.
    mission.EndlessMgr()->OnKillMonster(big, nullptr);
    EXPECT_EQ(EndlessMgr::Score, 3000);
    // Another street mission: no factor at all.
    day.heroID = hero->Deploy()->id;
    MissionDataMgr::Data().LastStreetMissionId = 1;
    // Gun and hero both match again, yet only the plain 500 is added, so the street mission
    // decides before either factor is looked at.
    mission.EndlessMgr()->OnKillMonster(big, nullptr);
    EXPECT_EQ(EndlessMgr::Score, 3500);
    // The hero belongs to this test's kit, so the global pointer is cleared before the kit goes.
    GamePlayer::SetActiveCharacter(nullptr);
}

// A routine that ends on its first step, standing for a load or view that needs no waiting.
engine::Routine NoRoutine() { co_return; }

// The scene routine with the bundle loader and the resources answered in memory: a load
// makes an empty scene of the path's name with a "RegionRoot" root and a wall root; the
// path graph cannot be made (the wait ends all the same); the loading view is counted.
class EndlessSceneTest : public EndlessRunTest {
protected:
    EndlessSceneTest()
        : loads("AssetBundleManager.LoadLevelAsync",
                [this](hp::Call& call) {
                    // The file name without folder or extension becomes the scene name:
                    // "scenes/A.corvex" gives "A.corvex", then "A".
                    std::string name = call.Arg<std::string>(0);
                    loaded.push_back(name);
                    name = name.substr(name.rfind('/') + 1);
                    name.resize(name.rfind('.'));
                    // New objects go into the active scene, so the loaded one is active only while
                    // its roots are made. Putting the old one back leaves it to the routine to
                    // activate the new scene, which the test checks.
                    engine::Scene* before = engine::Scenes::Active();
                    engine::Scenes::SetActive(engine::Scenes::Create(name));
                    engine::GameObject::Create("RegionRoot");
                    engine::GameObject::Create(name + "_walls");
                    engine::Scenes::SetActive(before);
                    call.SetResult(NoRoutine());
                }),
          graphs("ResourcesDatabase.Load",
                 [this](hp::Call& call) {
                     graphPaths.push_back(call.Arg<std::string>(0));
                     // The callback gets null at once, as for a graph that cannot be loaded. The
                     // routine must still finish its wait.
                     call.Arg<ResourcesDatabase::NotifyCallback>(1)(nullptr);
                 }),
          loading("EndlessMgr.ShowLoading", [](hp::Call& call) { call.SetResult(NoRoutine()); }),
          gc("ResourcesDatabase.ManualGC") {
        MissionDataMgr::Data().RoundList = std::vector<int32_t>{66001, 66002};
    }
    // The wave start of the stage; true when its continuation ran within a few frames.
    bool StartStage(EndlessMgr& endless, int32_t stage) {
        // StartEndlessWave works from currentEndlessWave, so the stage is mapped first. Frames are
        // stepped only until the continuation runs, at most ten.
        endless.currentEndlessWave = endless.GetEndlessWave(stage);
        bool started = false;
        endless.StartEndlessWave([&started] { started = true; });
        for (int i = 0; i < 10 && !started; ++i) kit.Step();
        return started;
    }
    // The draw writes this log line and a cached row does not, so its presence tells a new draw
    // from a kept one.
    static bool Draws(const engine::LogCapture& log) { return log.Contains("endlessAddon stage:"); }

    std::vector<std::string> loaded, graphPaths;
    // Declared after the vectors their handlers fill, so the patches are removed before those
    // vectors are destroyed.
    EndlessPatch loads, graphs, loading, gc;
};

TEST_F(EndlessSceneTest, OutsideTheEndlessModeTheWaveStartsAtOnce) {
    Mission& mission = EnterEndless();
    missionRow.SceneType = ESceneType::Normal;
    bool started = false;
    mission.EndlessMgr()->StartEndlessWave([&started] { started = true; });
    // No frame is stepped in between, so the continuation has run inside the call itself.
    EXPECT_TRUE(started);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(loading.calls, 0);
}

TEST_F(EndlessSceneTest, ARoundSceneLoadsOnceAndAgainOnlyWhenTheRoundChanges) {
    Mission& mission = EnterEndless();
    EndlessMgr& endless = *mission.EndlessMgr();
    engine::LogCapture log;
    // Caches a row before any load. The new draw seen after stage 1 can then only come from the
    // load having emptied the cache.
    ASSERT_NE(EndlessMgr::GetAddonDeploy(), nullptr);
    // Stage 1, the first round scene: no loading view before the first, the graph's
    // failure logged and passed, the region root gone, the add-on cache emptied.
    ASSERT_TRUE(StartStage(endless, 1));
    EXPECT_EQ(loaded, std::vector<std::string>{"scenes/A.corvex"});
    EXPECT_EQ(loading.calls, 0);
    EXPECT_TRUE(graphPaths.empty()) << "round A names no graph";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "初始化关卡寻路错误，找不到文件:"));
    engine::Scene* a = engine::Scenes::ByName("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(engine::Scenes::Active(), a);
    kit.Step();
    ASSERT_EQ(a->Roots().size(), 1u);
    EXPECT_EQ(a->Roots()[0]->Name(), "A_walls");
    log.Clear();
    ASSERT_NE(EndlessMgr::GetAddonDeploy(), nullptr);
    EXPECT_TRUE(Draws(log)) << "drawn anew after the load";

    // Stages 2 and 3 stay in round A: at once, nothing loaded, the add-on kept.
    log.Clear();
    // No frame is stepped here, so the continuation must run inside the call. Both stages also lie
    // in the first block of five, so the add-on has no other reason to change.
    for (int32_t stage : {2, 3}) {
        bool started = false;
        endless.currentEndlessWave = endless.GetEndlessWave(stage);
        endless.StartEndlessWave([&started] { started = true; });
        EXPECT_TRUE(started) << stage;
    }
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loading.calls, 0);
    ASSERT_NE(EndlessMgr::GetAddonDeploy(), nullptr);
    EXPECT_FALSE(Draws(log));

    // Stage 4, round B: behind the loading view, A unloading, B loaded and active; its
    // path graph cannot be made, which is logged and ends the wait.
    TableMgr::GetDeploy<EndlessRoundDeploy>(66002)->aStarPath = "astar_data/B.prefab";
    log.Clear();
    ASSERT_TRUE(StartStage(endless, 4));
    EXPECT_EQ(loaded, (std::vector<std::string>{"scenes/A.corvex", "scenes/B.corvex"}));
    EXPECT_EQ(loading.calls, 1);
    EXPECT_EQ(graphPaths, std::vector<std::string>{"astar_data/B.prefab"});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "加载AStart失败：astar_data/B.prefab"));
    kit.Step(3);
    EXPECT_EQ(engine::Scenes::ByName("A"), nullptr);
    ASSERT_NE(engine::Scenes::ByName("B"), nullptr);
    EXPECT_EQ(engine::Scenes::Active(), engine::Scenes::ByName("B"));

    // The scene gone behind the routine's back: the same round loads it again.
    engine::Scenes::Unload(engine::Scenes::ByName("B"));
    // Stage 5 is still round B, so an unchanged round is not enough to skip loading; the scene
    // must also still exist.
    ASSERT_TRUE(StartStage(endless, 5));
    EXPECT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loading.calls, 2);
}

TEST_F(EndlessRunTest, WheelStreaksAndOtherRecordsCountInTheMissionRecord) {
    // The streak runs 1, 2, 0, 1. The plain record therefore ends at the current streak of 1,
    // while the maximum keeps the 2 reached earlier.
    for (bool big : {true, true, false, true}) EndlessMgr::OnZhuanpan(big);
    EXPECT_EQ(EndlessMgr::GetMissionRecord(EEndlessEventType::ZHUANPAN), 1);
    EXPECT_EQ(EndlessMgr::GetMissionRecord(EEndlessEventType::MAX_ZHUANPAN), 2);
    EndlessMgr::OnSuckBlood();
    EndlessMgr::OnInstantKill();
    EndlessMgr::OnInstantKill();
    EndlessMgr::OnShootHead();
    EXPECT_EQ(EndlessMgr::GetMissionRecord(EEndlessEventType::SUCK_BLOOD), 1);
    EXPECT_EQ(EndlessMgr::GetMissionRecord(EEndlessEventType::INSTANT_KILL), 2);
    EXPECT_EQ(EndlessMgr::GetMissionRecord(EEndlessEventType::HEAD_HIT), 1);
    // Counts of an id in both lists are added, 1 + 3 = 4 for id 2; ids found in one list only are
    // taken over unchanged.
    EXPECT_EQ((EndlessMgr::MergeRewards({{1, 5}, {2, 1}}, {{2, 3}, {6, 1}})),
              (std::vector<std::vector<int32_t>>{{1, 5}, {2, 4}, {6, 1}}));
}

TEST_F(EndlessRunTest, OffersComeFromTheFirstFightPoolUntilABattleIsWon) {
    engine::LogCapture log;
    EXPECT_TRUE(EndlessMgr::Get8Buff(false).empty()) << "no mission, no pool row";
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);

    EnterEndless();
    // Reduces the offers to their distinct pools, so the checks do not depend on how many rows are
    // offered or in what order.
    auto pools = [](const std::vector<RougeLikePoolDeploy*>& offers) {
        std::set<int32_t> ids;
        for (const RougeLikePoolDeploy* row : offers) ids.insert(row->poolId);
        return ids;
    };
    std::vector<RougeLikePoolDeploy*> offers = EndlessMgr::Get8Buff(false);
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(pools(offers), std::set<int32_t>{2}) << "the first fight's pool";
    // One counted battle is enough to move from the first fight's pool to the pool listed for the
    // mission.
    PlayerDataMgr::AddBattleCount(EndlessMgr::ENDLESS_MISSION_ID);
    offers = EndlessMgr::Get8Buff(false);
    EXPECT_EQ(pools(offers), std::set<int32_t>{66001});
    offers = EndlessMgr::Get8Buff(true);  // a re-roll: rarity above 1 only
    ASSERT_FALSE(offers.empty());
    for (const RougeLikePoolDeploy* row : offers) EXPECT_EQ(row->id, 66002);
}

// Sets up a finished run of the endless street mission. The mission ids and the street task must
// be in place before OnMissionFinished is called, since the first-pass reward depends on them.
class EndlessEndTest : public EndlessRunTest {
protected:
    explicit EndlessEndTest(const char* rewards = kRewardsTenFirst) : EndlessRunTest(rewards) {
        MissionDataMgr::Data().LastStreetMissionId = EndlessMgr::ENDLESS_STREET_MISSION_ID;
        MissionDataMgr::Data().LastMissionId = EndlessMgr::ENDLESS_MISSION_ID;
        taskRow.TotalProgress = 0;  // the street task: finished at once
        // The task is built on taskRow's address; taskRow is declared before it and so outlives
        // it.
        task = std::make_unique<StreetTask>(&taskRow);
        MissionDataMgr::StreetTask = task.get();
    }
    // Ends a run at the stage with the score; the gold given.
    int64_t EndAt(int32_t stage, int64_t score) {
        // A second call in the same test goes on with the running mission, so the day's best and
        // the first pass carry over from the earlier run.
        Mission& mission = Mission::ActiveMission() ? *Mission::ActiveMission() : EnterEndless();
        mission.EndlessMgr()->currentEndlessWave.stageId = stage;
        EndlessMgr::Score = score;
        // Read just before the end, so the difference is the gold of this run alone, even on a
        // second call.
        const int64_t gold = PlayerDataMgr::Gold();
        mission.EndlessMgr()->OnMissionFinished();
        return PlayerDataMgr::Gold() - gold;
    }
    StreetTaskPoolDeploy taskRow;
    std::unique_ptr<StreetTask> task;
};

TEST_F(EndlessEndTest, StageRewardsStopAtTheFirstRowBelowTheStage) {
    // Row 0 once, the id-1 row for stages 2 to 10, nothing for 1 and 11, the id-10 row for 12.
    EXPECT_EQ(EndAt(12, 500), 1000 + 9 * 1 + 100);
    ASSERT_EQ(UIEndlessEnd::Opened.size(), 1u);
    const UIEndlessEnd::Shown& end = UIEndlessEnd::Opened[0];
    EXPECT_EQ(end.stage, 12);
    EXPECT_TRUE(end.newRecord);
    EXPECT_EQ(end.info, "2M 05S\n0\n0\n0");
    // The first pass of the endless street mission adds its reward once, after the stages.
    ASSERT_EQ(end.items.size(), 2u);
    EXPECT_EQ(end.items[1].ItemId, 2);
    EXPECT_EQ(end.items[1].ItemCount, 7);
    EXPECT_EQ(EndlessMgr::endlessData()->lastMaxScore, 500);
    ASSERT_FALSE(LogMgr::Events.empty());
    const LogMgr::Event& conquest = LogMgr::Events.back();
    EXPECT_EQ(conquest.name, "log_conquest");
    // The pairs are a flat list of key, value, key, value. Entries 0 and 1 are "type" and "2", and
    // index 9 below is the fifth pair's value, the stage reached.
    EXPECT_EQ(conquest.pairs[0] + conquest.pairs[1], "type2");
    EXPECT_EQ(conquest.pairs[9], "12");

    // A weaker run the same day: no record, the best kept, no first-pass reward.
    EndAt(3, 400);
    ASSERT_EQ(UIEndlessEnd::Opened.size(), 2u);
    EXPECT_FALSE(UIEndlessEnd::Opened[1].newRecord);
    // Only the merged gold entry is left; the street mission's item 2 was given on the first pass.
    EXPECT_EQ(UIEndlessEnd::Opened[1].items.size(), 1u);
    EXPECT_EQ(EndlessMgr::endlessData()->lastMaxScore, 500);
}

class EndlessEndOneFirstTest : public EndlessEndTest {
protected:
    EndlessEndOneFirstTest() : EndlessEndTest(kRewardsOneFirst) {}
};

// Stages 2 to 12 are eleven stages, each taking 1 from the id-1 row. Stage 12 gets no 100, for a
// total of 1011.
TEST_F(EndlessEndOneFirstTest, TheIdOneRowShadowsTheLaterRows) { EXPECT_EQ(EndAt(12, 1), 1000 + 11 * 1); }

class EndlessEndNoIntervalTest : public EndlessEndTest {
protected:
    EndlessEndNoIntervalTest() : EndlessEndTest(kRewardsNoInterval) {}
};

TEST_F(EndlessEndNoIntervalTest, ARowWithoutIntervalAddsNothingAndIsLoggedOnce) {
    engine::LogCapture log;
    // Stages 2 to 6 all meet the row with interval 0, so only row 0's 1000 is given. Five such
    // stages still leave a single error in the log.
    EXPECT_EQ(EndAt(6, 1), 1000);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
