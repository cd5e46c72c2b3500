// The mission scene: its load and five-step initialisation over the bundled content, and
// a mission made by the combat kit for the tick, the listeners, the wave calls, the buff
// checks and leaving.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/tests/SceneFlowFixture.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

// ---- Loading over the bundled content ----

class MissionLoadTest : public MissionContentFixture {
protected:
    void SetUp() override {
        MissionContentFixture::SetUp();
        // The load test reads the newest entry of Calls, so entries left by earlier tests must be
        // gone before a load begins.
        SDKUtils::Calls.clear();
        // With true as the starting value, the false that a test samples during the load can only
        // have been written by the load itself.
        Mission::InitFinish = true;  // left so by an earlier mission
    }

    // Loads the row behind the scene flow's back, recording each new progress value and
    // InitFinish as each arrives; true once finished and at progress 1.
    bool Load(::MissionDeploy* row, bool bInsert) {
        // The row goes in by pointer, so the caller's copy must outlive the routine. Load steps
        // the game until the end is reached, with a limit of 600, which lets a test pass the
        // address of a local row.
        GameWorld::StartRoutine(Mission::LoadMissionImpl(
            row, bInsert,
            [this](float p) {
                // Repeated values are dropped, so reports of 0.5, 0.5, 0.8 leave two entries. Both
                // vectors grow together here, and the same index in each belongs to the same
                // report.
                if (progress.empty() || progress.back() != p) {
                    progress.push_back(p);
                    initFinishAt.push_back(Mission::InitFinish);
                }
            },
            [this](GameScene* scene) {
                finished = true;
                // Stays null when the flow hands over no scene or one that is not a Mission, so
                // tests assert loaded before they use it.
                loaded = scene ? scene->As<Mission>() : nullptr;
            }));
        // The finish callback and the last progress value are separate calls, so both are waited
        // for. The empty check must come first, because back() on an empty vector is undefined.
        return StepUntil([this] { return finished && !progress.empty() && progress.back() == 1.0f; }, 600);
    }
    // Mission 1's row with another path graph.
    ::MissionDeploy RowWithGraph(const std::string& path) {
        ::MissionDeploy row = *TableMgr::GetDeploy<::MissionDeploy>(1);
        // row is a copy, so the table's own row keeps its path for later tests.
        row.AStarPath = path;
        return row;
    }

    std::vector<float> progress;
    std::vector<bool> initFinishAt;
    bool finished = false;
    Mission* loaded = nullptr;

    // What the mission tells the telemetry: the loads begun, and the starts (with bInsert).
    struct StartEntry {
        int32_t missionId;
        bool bInsert;
    };
    std::vector<int32_t> LoadedMissions;
    std::vector<StartEntry> StartedMissions;
    // The patches are declared after the vectors they write to. Members are destroyed in reverse
    // order, so a patch goes before its vector does. Body() runs the patched function itself, so
    // the telemetry is recorded without being replaced.
    hp::ScopedPatch loadLog{"BattleLogMgr.OnLoadMission", [this](hp::Call& call) {
                                LoadedMissions.push_back(call.Arg<int32_t>(0));
                                call.Body();
                            }};
    hp::ScopedPatch startLog{"BattleLogMgr.OnStartMission", [this](hp::Call& call) {
                                 StartedMissions.push_back({call.Arg<int32_t>(0), call.Arg<bool>(1)});
                                 call.Body();
                             }};
};

TEST_F(MissionLoadTest, LoadReportsTheSceneHalfThenPointEightThenOneAndTellsTheTelemetry) {
    // Taken before the load and compared as a difference, since the player data may already hold
    // entries for mission 1.
    const int32_t entries = PlayerDataMgr::GetMissionEnterCount(1);
    // This local hides the fixture's member of the same name; the lambdas below capture the local
    // by reference.
    bool finished = false;
    std::vector<float> seen;
    Mission* mission = nullptr;
    Mission::LoadMission(
        1, false,
        [&](float p) {
            if (seen.empty() || seen.back() != p) seen.push_back(p);
        },
        [&](GameScene* scene) {
            finished = true;
            mission = scene ? scene->As<Mission>() : nullptr;
            // The finish runs before the start is logged.
            EXPECT_TRUE(StartedMissions.empty());
        });
    // Nothing has been stepped yet, so the entry count, the load log and the event must all be
    // done inside the LoadMission call and not later in its routine.
    EXPECT_EQ(PlayerDataMgr::GetMissionEnterCount(1), entries + 1);
    EXPECT_EQ(LoadedMissions, (std::vector<int32_t>{1}));
    ASSERT_FALSE(SDKUtils::Calls.empty());
    // A reference into Calls, so everything read through it is checked before StepUntil runs the
    // load on and more calls can be appended.
    const SDKUtils::Call& event = SDKUtils::Calls.back();
    EXPECT_EQ(event.prefix, "MissionLoadEvent");
    ASSERT_EQ(event.args.size(), 6u);
    // any_cast throws on a different type, so these lines fix the argument types as well as the
    // values: the mission id travels as a string, the mission number as an int32_t.
    EXPECT_EQ(std::any_cast<std::string>(event.args[0]), "1");
    EXPECT_EQ(std::any_cast<std::string>(event.args[1]), "");
    EXPECT_EQ(std::any_cast<std::string>(event.args[2]), TableMgr::GetDeploy<::MissionDeploy>(1)->name);
    EXPECT_EQ(std::any_cast<int32_t>(event.args[3]), TableMgr::GetDeploy<::MissionDeploy>(1)->MissionNo);
    EXPECT_EQ(std::any_cast<bool>(event.args[4]), true);
    EXPECT_EQ(std::any_cast<std::string>(event.args[5]), "");

    ASSERT_TRUE(StepUntil([&] { return finished && !seen.empty() && seen.back() == 1.0f; }, 600));
    ASSERT_TRUE(mission);
    // Guards the indexing from the end: size() - 3 would wrap round on a shorter vector. Four
    // entries also mean that at least one value came before 0.5, 0.8 and 1.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[seen.size() - 3], 0.5f) << "the scene's half";
    EXPECT_FLOAT_EQ(seen[seen.size() - 2], 0.8f) << "the battle level's step";
    // Covers everything up to and including the 0.5 entry. With 0.1, 0.3, 0.5, 0.8, 1 it checks
    // indices 0 to 2 and leaves out the last two. Adding 2 on the left avoids an unsigned
    // subtraction.
    for (size_t i = 0; i + 2 < seen.size(); ++i) EXPECT_LE(seen[i], 0.5f);
    ASSERT_EQ(StartedMissions.size(), 1u);
    EXPECT_EQ(StartedMissions[0].missionId, 1);
    EXPECT_FALSE(StartedMissions[0].bInsert);
    EXPECT_TRUE(Mission::InitFinish);
    EXPECT_FALSE(mission->MissionFinished());
    EXPECT_TRUE(GamePlayer::ActiveCharacter()) << "the hero was made";
    EXPECT_TRUE(CameraMain::Instance()) << "the camera rig was set up";
    EXPECT_TRUE(mission->AStarObject().Get()) << "mission 1's path graph";
}

TEST_F(MissionLoadTest, InitFinishIsFalseThroughTheStepsAndAFreshStartIsNotPassed) {
    ::MissionDeploy row = RowWithGraph("");
    ASSERT_TRUE(Load(&row, false));
    ASSERT_TRUE(loaded);
    // With three entries or more, the first, the last but one and the last are three different
    // samples.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_TRUE(initFinishAt.front()) << "still the last mission's until Init starts";
    EXPECT_FALSE(initFinishAt[initFinishAt.size() - 2]) << "at 0.8";
    EXPECT_TRUE(initFinishAt.back()) << "at 1";
    EXPECT_FALSE(loaded->PassedWave);
    EXPECT_FALSE(loaded->AStarObject().Get()) << "an empty path loads no graph";
}

TEST_F(MissionLoadTest, AResumedMissionCountsNoEntryAndStartsPassed) {
    const int32_t entries = PlayerDataMgr::GetMissionEnterCount(1);
    bool finished = false;
    Mission::LoadMission(
        1, true, [](float) {}, [&](GameScene*) { finished = true; });
    // This waits for the finish alone, although the start is logged after it. The check on
    // StartedMissions below therefore needs both to have happened by the time StepUntil returns.
    ASSERT_TRUE(StepUntil([&] { return finished; }, 600));
    EXPECT_EQ(PlayerDataMgr::GetMissionEnterCount(1), entries);
    ASSERT_TRUE(Mission::ActiveMission());
    EXPECT_TRUE(Mission::ActiveMission()->PassedWave);
    ASSERT_EQ(StartedMissions.size(), 1u);
    EXPECT_TRUE(StartedMissions[0].bInsert);
}

TEST_F(MissionLoadTest, APathGraphThatDoesNotLoadIsLoggedAndTheMissionGoesOn) {
    engine::LogCapture log;
    ::MissionDeploy row = RowWithGraph("astar_data/NoSuchGraph.prefab");
    ASSERT_TRUE(Load(&row, false)) << "the initialisation does not wait for a graph forever";
    // An exact count, so a message repeated on each frame of waiting would fail as much as a
    // missing one.
    EXPECT_EQ(Count(log, "加载AStart失败：astar_data/NoSuchGraph.prefab"), 1);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->AStarObject().Get());
    EXPECT_TRUE(Mission::InitFinish);
}

TEST_F(MissionLoadTest, AStreetMissionWithoutARowIsNoFirstPlay) {
    engine::LogCapture log;
    // The mission data has to be in place before the load, which looks up the street mission in
    // it. Finding no row must not stop the load: it logs once and leaves IsFirstPlay false.
    MissionDataMgr::CreateMissionData(0, 0, 1);
    ::MissionDeploy row = RowWithGraph("");
    ASSERT_TRUE(Load(&row, false));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->IsFirstPlay);
    EXPECT_EQ(Count(log, "street mission 0 has no row, not a first play"), 1);
}

TEST_F(MissionLoadTest, LeavingDuringTheInitialisationStopsIt) {
    ::MissionDeploy row = RowWithGraph("");
    // Started directly and not through Load, because Load would step on to the end and leave no
    // moment to interrupt.
    GameWorld::StartRoutine(Mission::LoadMissionImpl(
        &row, false, [this](float p) { progress.push_back(p); }, [this](GameScene*) { finished = true; }));
    // The mission becomes active before its initialisation is through, which gives the point at
    // which to leave.
    ASSERT_TRUE(StepUntil([] { return Mission::ActiveMission() != nullptr; }, 300));
    // As a scene change leaves it: the sweep, then the root's object goes.
    Mission* mission = Mission::ActiveMission();
    mission->OnDestroyed();
    engine::Object::DestroyNow(mission->GetGameObject());
    // Gives a routine that had survived the destruction time to go on; without these steps the
    // checks below would pass even if it were still waiting.
    Step(200);
    EXPECT_FALSE(finished);
    // SetUp left this true, so false also shows that the initialisation had begun before the
    // mission was left.
    EXPECT_FALSE(Mission::InitFinish) << "left before its last step";
    for (float p : progress) EXPECT_LT(p, 0.8f);
}

// ---- A mission made in code ----

class MissionKitTest : public CombatTest {
protected:
    // A derived destructor runs before its base is destroyed, so the static active character is
    // cleared while kit still exists, and no pointer to this test's hero is left for the next one.
    ~MissionKitTest() override { GamePlayer::SetActiveCharacter(nullptr); }
    Character* Hero() {
        Character* hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        return hero;
    }
};

TEST_F(MissionKitTest, TheKitsMissionIsActiveInitialisedAndHasItsRegionsWaves) {
    EXPECT_TRUE(Mission::IsMainCity()) << "no mission";
    Mission* mission = kit.StartMission({.waveCount = 3});
    EXPECT_EQ(Mission::ActiveMission(), mission);
    EXPECT_FALSE(Mission::IsMainCity());
    EXPECT_TRUE(Mission::InitFinish);
    ASSERT_EQ(MissionWaveMgr::WaveMgr(), kit.MissionWaves());
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->WaveList.size(), 3u);
    // The mission stays active here, so this reaches the second way to be in the main city: a row
    // with id 0. The first expectation of the test covers the other way, no mission at all.
    kit.MissionRow()->id = 0;
    EXPECT_TRUE(Mission::IsMainCity()) << "record id 0";
}

// The per-mission managers are made on first access only: a mission that never asked for
// its sound or lucky-event manager has none to clean up when it is left.
TEST_F(MissionKitTest, ManagersNeverAskedForAreNeverMade) {
    // The handlers are turned into plain function pointers by the unary plus, which rules out
    // captures, so they need a static. It keeps its contents when the test is repeated in one
    // process, hence the clear.
    static std::vector<std::string> cleaned;
    cleaned.clear();
    ASSERT_TRUE(hp::InstallPatch(
        "MissionSoundManager.DestorySound", +[](hp::Call& call) {
            cleaned.push_back("sound");
            call.Body();
        }));
    ASSERT_TRUE(hp::InstallPatch(
        "LuckyStoryMgr.OnDestroy", +[](hp::Call& call) {
            cleaned.push_back("lucky story");
            call.Body();
        }));
    // A bare component is used in place of the kit's mission, so that nothing has asked for a
    // manager before the first OnLeave.
    Mission* mission = engine::GameObject::Create("Plain")->AddComponent<Mission>();
    mission->OnLeave();
    EXPECT_TRUE(cleaned.empty());
    // Called for the side effect alone: the first access makes the manager. The second OnLeave
    // must then clean up both, the sound manager first.
    mission->SoundManager();
    mission->LuckyStoryMgr();
    mission->OnLeave();
    // These patches have no scope object to take them off, so a null handler is installed by hand.
    hp::InstallPatch("MissionSoundManager.DestorySound", nullptr);
    hp::InstallPatch("LuckyStoryMgr.OnDestroy", nullptr);
    EXPECT_EQ(cleaned, (std::vector<std::string>{"sound", "lucky story"}));
    engine::Object::DestroyNow(mission->GetGameObject());
}

TEST_F(MissionKitTest, EveryFrameTicksEachManagerOnceAndTheVersusManagerOnlyInVersus) {
    ASSERT_TRUE(kit.StartMission());
    for (ESceneType type : {ESceneType::Normal, ESceneType::PVP}) {
        SCOPED_TRACE(type == ESceneType::PVP ? "versus" : "normal");
        // The type is changed on a mission that is already running, so the choice to tick the
        // versus manager has to follow the row and not a value kept from the start.
        kit.MissionRow()->SceneType = type;
        // Each manager's tick, counted by its hot-patch hook, which then runs its own body.
        const auto body = [](hp::Call& call) { call.Body(); };
        // Made anew in each pass, so the counts start at zero for each scene type.
        hp::ScopedPatch drops("DropItemChunkStreamer.Update", body);
        hp::ScopedPatch sound("MissionSoundManager.OnUpdate", body);
        hp::ScopedPatch hitRed("ScreenHitRedMgr.OnUpdate", body);
        hp::ScopedPatch autoPlay("MissionAutoPlayMgr.Update", body);
        hp::ScopedPatch pvp("PVPMgr.Update", body);
        kit.Step(3);
        for (const hp::ScopedPatch* tick : {&drops, &sound, &hitRed, &autoPlay})
            EXPECT_EQ(tick->calls, 3) << tick->name;
        EXPECT_EQ(pvp.calls, type == ESceneType::PVP ? 3 : 0);
    }
}

TEST_F(MissionKitTest, ListenersHearTheHeroDeathOnceUntilLeavingAndLeavingTwiceChangesNothingMore) {
    Mission* mission = kit.StartMission({.waveCount = 2});
    hp::ScopedPatch deaths("Mission.OnLocalCharacterDie", [&](hp::Call& call) {
        EXPECT_EQ(call.self, mission);
        call.Body();
    });
    // The kit's mission listens already. A second registration that added another listener would
    // bring the count below to 2.
    mission->AddEventListener();  // again: still one listener
    GameEventCenter::Send("LocalCharacterDie");
    EXPECT_EQ(deaths.calls, 1);

    // Values that differ from the defaults, so that the checks after OnLeave can tell what is
    // reset (PassedWave, the gold) from what is kept (the experience, the endless wave).
    mission->PassedWave = true;
    mission->DropMgr()->MonsterGold = 5;
    mission->BattleLevelMgr()->CurExp = 7;
    ::EndlessMgr* endless = mission->EndlessMgr();
    endless->currentEndlessWave.stageId = 2;
    mission->OnLeave();
    GameEventCenter::Send("LocalCharacterDie");
    EXPECT_EQ(deaths.calls, 1) << "no listener after leaving";
    EXPECT_TRUE(mission->MissionFinished());
    EXPECT_FALSE(mission->PassedWave);
    EXPECT_TRUE(Mission::InitFinish) << "stays true after leaving";
    EXPECT_EQ(engine::QualitySettings::Shadows(), engine::ShadowQuality::All);
    EXPECT_EQ(mission->DropMgr()->MonsterGold, 0) << "the drop manager was released (a new one now)";
    EXPECT_EQ(mission->BattleLevelMgr()->CurExp, 7) << "kept until the scene goes";
    EXPECT_EQ(mission->EndlessMgr(), endless);
    EXPECT_EQ(endless->currentEndlessWave.stageId, 2);

    mission->OnLeave();
    EXPECT_TRUE(mission->MissionFinished());
    EXPECT_FALSE(mission->PassedWave);
    EXPECT_EQ(mission->BattleLevelMgr()->CurExp, 7);
    EXPECT_EQ(deaths.calls, 1);
}

TEST_F(MissionKitTest, WaveEndSendsWaveEndPassesTheWaveAndSavesEveryResumePointButTheLast) {
    Mission* mission = kit.StartMission({.waveCount = 3});
    Character* hero = Hero();
    // Static, because the listener's lambda captures nothing, and set to zero by hand because it
    // outlives a single run of the test.
    static int waveEnds;
    waveEnds = 0;
    GameEventCenter::EventListener count([](const EventArg&) { ++waveEnds; });
    GameEventCenter::AddListener("WaveEnd", count);
    hp::ScopedPatch cameraEnds("CameraMain.OnWaveEnd", [](hp::Call& call) { call.Body(); });
    std::vector<int32_t> goldWaves;
    hp::ScopedPatch waveGold("MissionDropMgr.OnWaveEnd", [&](hp::Call& call) {
        goldWaves.push_back(call.Arg<int32_t>(0));
        call.Body();
    });

    mission->OnWaveEnd(1);
    EXPECT_EQ(waveEnds, 1);
    EXPECT_EQ(cameraEnds.calls, 1);
    EXPECT_TRUE(mission->PassedWave);

    // Different numbers for each source, so a saved field filled from the wrong manager shows up:
    // 4 goes to ItemGiveCount2, 30 to TotalMonsterGold, 2 to BuffCount.
    mission->DropMgr()->ItemWaveGiveCount2 = std::vector<float>{4};
    mission->DropMgr()->MonsterGold = 30;
    mission->RougeLikeMgr()->LeftBuff = 2;
    mission->BattleLevelMgr()->CurLevel = 100;  // every wave's level reached: no picks added
    // Held by reference, so the checks after each call see the data as that call left it.
    const MissionData& saved = MissionDataMgr::Data();
    int32_t adCountClears = 0;
    ASSERT_TRUE(hp::InstallPatch(
        "RougeLikeMgr.ClearAdCount",
        [](hp::Call& call) {
            // The counter's address was handed over as the patch data and comes back through the
            // slot, so the handler needs no capture.
            ++*static_cast<int32_t*>(call.slot->patchData);
            call.Body();
        },
        &adCountClears));
    // The saved wave is the one to resume at, not the one that ended: 1 of 3 saves 2, and 2 of 3
    // saves 3. Ending 3 of 3 saves nothing, so the 3 stays.
    mission->OnWaveEndAfterUi(1, 3);
    EXPECT_EQ(saved.LastMissionId, 1);
    EXPECT_EQ(saved.LastWaveId, 2);
    EXPECT_TRUE(saved.ItemGiveCount2 == mission->DropMgr()->ItemWaveGiveCount2);
    EXPECT_EQ(saved.TotalMonsterGold, 30);
    EXPECT_EQ(saved.Hp, hero->AttrMgr()->GetCurHp());
    EXPECT_EQ(saved.BuffCount, 2);
    mission->OnWaveEndAfterUi(2, 3);
    EXPECT_EQ(saved.LastWaveId, 3);
    mission->OnWaveEndAfterUi(3, 3);
    EXPECT_EQ(saved.LastWaveId, 3) << "never the last wave";
    // OnWaveEnd(1) ran earlier and left no entry, or the list would begin 1, 1. The drop manager
    // hears of the wave's end from OnWaveEndAfterUi, the last wave included.
    EXPECT_EQ(goldWaves, (std::vector<int32_t>{1, 2, 3}));
    // The patch holds the address of a local, so it has to be removed before the test returns.
    hp::InstallPatch("RougeLikeMgr.ClearAdCount", nullptr);
    EXPECT_EQ(adCountClears, 3);

    // The count was still 1 from OnWaveEnd, so the three calls after the UI sent no WaveEnd;
    // switching the wave sends one more.
    mission->OnSwitchWave(2);
    EXPECT_EQ(waveEnds, 2);
    // Takes off the same listener object that was added, so later tests do not go on counting into
    // waveEnds.
    GameEventCenter::RemoveListener("WaveEnd", count);
}

TEST_F(MissionKitTest, MissionBuffsAreAddedWithATipAndCheckedAgainstTheirCaps) {
    BuffAddRecorder adds;
    HurtNumberCalls hurtCalls;
    Mission* mission = kit.StartMission();
    Character* hero = Hero();
    // Two copies of buff 8 make two separate adds on the hero but a single tip, which carries the
    // count as x2.
    mission->AddMissionBuffs(8, 2);
    ASSERT_EQ(adds.Of(hero).size(), 2u);
    ASSERT_EQ(hurtCalls.tips.size(), 1u);
    EXPECT_EQ(hurtCalls.tips[0].text, TableMgr::GetDeploy<BuffDeploy>(8)->name + "x2");
    EXPECT_EQ(hurtCalls.tips[0].iconBuffId, 8);

    // Buff 8 raises attack, buff 7 maximum hit points.
    struct Case {
        float dpsCap, hpCap, addDps, addHp;
        int32_t buffId;
        bool valid;
    };
    // A cap of 0 means no cap, so 100 passes. Reaching a cap already fails: 0.5 against 0.5 is
    // refused, 0.4 is not. A cap holds only for buffs of its own kind, so buff 7 passes an attack
    // cap of 0.5 despite an attack sum of 9. An id without a row is refused.
    const Case cases[] = {
        {0, 0, 100, 100, 8, true},    {0.5f, 0, 0.5f, 0, 8, false}, {0.5f, 0, 0.4f, 0, 8, true},
        {0, 0.5f, 9, 0.5f, 7, false}, {0.5f, 0, 9, 9, 7, true},     {0, 0, 0, 0, 999999, false},
    };
    for (const Case& c : cases) {
        kit.MissionRow()->BuffMaxDpsFac = c.dpsCap;
        kit.MissionRow()->BuffMaxHpFac = c.hpCap;
        EXPECT_EQ(mission->CheckBuffVaild(c.addDps, c.addHp, c.buffId), c.valid)
            << c.dpsCap << " " << c.hpCap << " " << c.addDps << " " << c.addHp << " " << c.buffId;
    }
}

}  // namespace
