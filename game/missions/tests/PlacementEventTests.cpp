// The hero's placement events: the wave start that jumps, runs or puts the hero straight
// into cover, the run's time factor, the look-at one frame later, and the target events.
// The fixture's mission has no path graph, so every walk ends where it starts, at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/scene/MissionBlindageRegionRoot.h"
#include "game/missions/scene/MissionBornRegionRoot.h"
#include "game/missions/scene/MissionCameraPosData.h"
#include "game/missions/scene/MissionCameraTargetRoot.h"
#include "game/missions/waves/MissionCharacterBornExEvent.h"
#include "game/missions/waves/MissionCharacterBornToEvent.h"
#include "game/missions/waves/MissionCharacterMoveToEvent.h"
#include "game/presentation/CameraMain.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Seen from above: the born path runs north from P0 (0,0,0) over P1 (0,0,4) to the cover
// area A0 at (0,0,8); the wave's hero cover stands at (0,0,8.5), an enemy cover beside
// it; the camera point lies far north at (0,0,30).
constexpr Vector3 PathStart{0, 0, 0};
constexpr Vector3 AreaPoint{0, 0, 8};

bool Holds(const SceneCover* cover, IHuman* human) { return cover->IsOccupant(human); }

GameObject* Child(GameObject* parent, const std::string& name, const Vector3& pos = {}) {
    GameObject* go = GameObject::Create(name);
    // The position is set after the attaching, so the value passed in is the last one written.
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    go->GetTransform()->SetPosition(pos);
    return go;
}

class PlacementTest : public CombatTest {
protected:
    void SetUp() override {
        kit.StartMission({.waveCount = 3});
        hero = kit.SpawnCharacter({.name = "Hero", .team = TeamType::Self});
        ASSERT_TRUE(hero);
        GamePlayer::SetActiveCharacter(hero);
        waves = kit.MissionWaves();
        // Covers under this object are shared by the waves, unlike those a wave lists in its own
        // BlindageObjectRoot.
        GameObject* shared = waves->CommObject.Get();
        heroCover = Child(shared, "HeroCover", {0, 0, 8.5f})->AddComponent<SceneCover>();
        heroCover->CreatureType = ::CreatureType::Character;
        // About 6 from the area point against 0.5 for HeroCover, so a search for the nearest hero
        // cover has a wrong answer to give.
        farHeroCover = Child(shared, "FarHeroCover", {6, 0, 8.5f})->AddComponent<SceneCover>();
        farHeroCover->CreatureType = ::CreatureType::Character;
        // Only 0.2 from the area point and so nearer than either hero cover: a search that ignored
        // CreatureType would end up here.
        enemyCover = Child(shared, "EnemyCover", {0, 0, 8.2f})->AddComponent<SceneCover>();
        enemyCover->CreatureType = ::CreatureType::Monster;
    }
    void TearDown() override {
        // The factor is static. A test that stops during a cover move would otherwise pass its
        // raised value on to the next test.
        TimeScaleManager::SetTimeScaleForRunCover(1.0f);
        CombatTest::TearDown();
    }

    // The wave's born path, cover area and camera point, and the event on its own node.
    MissionCharacterBornExEvent* PlaceWave(int32_t waveId, bool withCamera = true) {
        // Adds new nodes on each call, so it is meant to be called once for a wave; a test that
        // needs the event again keeps the pointer and resets it.
        MissionWaveRoot* wave = kit.MissionWave(waveId);
        GameObject* waveGo = wave->GetGameObject();
        GameObject* born = Child(waveGo, "Born");
        born->AddComponent<MissionBornRegionRoot>()->EnterCoverType = ENTER_COVER_TYPE::RUN_COVER;
        // The node names matter: the wave start test looks up Born/P0 as the event's expected
        // Target.
        Child(born, "P0", PathStart);
        Child(born, "P1", {0, 0, 4});
        GameObject* areas = Child(waveGo, "Areas");
        areas->AddComponent<MissionBlindageRegionRoot>();
        Child(areas, "A0", AreaPoint);
        if (withCamera) {
            GameObject* cameras = Child(waveGo, "Cameras");
            cameras->AddComponent<MissionCameraTargetRoot>();
            // High is added to the height of the point, so the expected look-at position is
            // (0,2,30).
            Child(cameras, "C0", {0, 0, 30})->AddComponent<MissionCameraPosData>()->High = 2;
        }
        auto* event = Child(waveGo, "Place")->AddComponent<MissionCharacterBornExEvent>();
        event->WaveMgr = waves;
        wave->UpdateData();  // the authoring step gathers the new sub-roots
        return event;
    }
    // The wave current and shown, as a started wave is.
    void MakeCurrent(int32_t waveId) {
        // Runs over the three waves that SetUp asks the kit for. The other waves are hidden, so
        // that one wave alone is shown.
        for (int32_t id = 1; id <= 3; ++id) kit.MissionWave(id)->GetGameObject()->SetActive(id == waveId);
        waves->CurWave = kit.MissionWave(waveId);
    }
    // Steps until the event finishes (at most 5 s of game time).
    // Wave 2's placement run from two units before its area, under a battle camera without a
    // camera of its own (enough to take a look-at point), no look-at point yet.
    MissionCharacterBornExEvent* StartRunUnderACamera() {
        MissionCharacterBornExEvent* event = PlaceWave(2);
        MakeCurrent(2);
        // From z -2 it is 10 to the area point at z 8, the distance at which the table of cases
        // has wave 3 run without a jump.
        hero->GetTransform()->SetPosition({0, 0, -2});
        GameObject::Create("BattleCamera")->AddComponent<CameraMain>()->Init();
        // The look-at point is static. Setting it to zero lets a test tell a new look from one
        // left by earlier code.
        CameraMain::LookAtPos(Vector3());
        event->DoEvent();
        return event;
    }
    void RunToFinish(MissionBaseEvent* event) {
        // An event that has already finished takes no step. Reaching the limit is not reported, so
        // a test that depends on the finish checks IsFinish afterwards.
        for (int i = 0; i < 250 && !event->IsFinish; ++i) kit.Step();
    }

    Character* hero = nullptr;
    MissionWaveMgr* waves = nullptr;
    SceneCover* heroCover = nullptr;
    SceneCover* farHeroCover = nullptr;
    SceneCover* enemyCover = nullptr;
};

// One start of a wave and its outcome. A jump shows as the hero standing on P0 right after
// DoEvent, a run as the "start move" warning in the log.
struct PlacementCase {
    const char* name;
    int32_t waveId;
    bool debugStart;
    MissionCharacterBornExEvent::MOVE_TYPE moveType;
    float distance;  // from the cover area, southward
    bool jumps;
    bool runs;  // false: straight into the cover
};

TEST_F(PlacementTest, TheWaveStartJumpsRunsOrTakesCoverByWaveForceAndDistance) {
    using MT = MissionCharacterBornExEvent::MOVE_TYPE;
    std::map<int32_t, MissionCharacterBornExEvent*> events;
    // With AUTO the distance decides for wave 3: 1.5 goes straight into cover, 10 runs, 25 jumps
    // first. Wave 1, FORCE_JUMP and a resumed wave each jump even at 1, where the distance alone
    // would give cover at once.
    const PlacementCase cases[] = {
        {"wave 1 at 1 m still jumps", 1, false, MT::AUTO, 1, true, true},
        {"wave 3 at 1.5 m enters at once", 3, false, MT::AUTO, 1.5f, false, false},
        {"wave 3 at 10 m runs from where he stands", 3, false, MT::AUTO, 10, false, true},
        {"wave 3 at 25 m jumps, then runs", 3, false, MT::AUTO, 25, true, true},
        {"FORCE_JUMP at 1 m", 3, false, MT::FORCE_JUMP, 1, true, true},
        {"a resumed wave at 1 m", 3, true, MT::AUTO, 1, true, true},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaveRoot* wave = kit.MissionWave(c.waveId);
        // A reference to the map's slot, which starts as a null pointer, so the wave's nodes are
        // built for its first case and reused after that.
        MissionCharacterBornExEvent*& event = events[c.waveId];
        if (!event) event = PlaceWave(c.waveId);
        // Five of the cases share wave 3's event, which would otherwise still count as finished
        // from the case before.
        event->DoReset();
        MakeCurrent(c.waveId);
        wave->bDebugStart = c.debugStart;
        event->MoveType = c.moveType;
        // The hero may still sit in the cover of the case before. Unless both sides are cleared,
        // the occupant check below could pass on that leftover.
        hero->OutCover();
        heroCover->_inCoverHumans.clear();
        // South is toward lower z: a distance of 1.5 gives z 6.5, 10 gives -2 and 25 gives -17.
        const Vector3 start = AreaPoint - Vector3(0, 0, c.distance);
        hero->GetTransform()->SetPosition(start);

        // Opened after the preparation, so the lines searched below come from this case's start.
        engine::LogCapture log;
        event->DoEvent();
        // PreFinish says that the start was taken up; IsFinish follows once the hero has arrived
        // or is in cover.
        EXPECT_TRUE(event->PreFinish);
        EXPECT_EQ(event->Target.Get(), wave->GetTransform()->Find("Born/P0"));
        // Read before any step, so a jump has to be done within DoEvent. Target is P0 in each
        // case, even when the hero stays where he was.
        EXPECT_EQ(hero->GetTransform()->Position(), c.jumps ? PathStart : start);
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "start move"), c.runs);
        RunToFinish(event);
        EXPECT_TRUE(event->IsFinish);
        // Tests the state in the cases without a run; where the hero runs, the right-hand side
        // makes it true by itself.
        EXPECT_TRUE(hero->StateMgr()->Has(EChrState::EnableCover) || c.runs);
        if (!c.runs) {
            EXPECT_TRUE(Holds(heroCover, hero)) << "the nearest hero cover, not the enemy's";
            EXPECT_FALSE(Holds(enemyCover, hero));
        }
        EXPECT_EQ(TimeScaleManager::timeScaleForRunCover, 1.0f) << "the run's factor is undone";
    }
}

TEST_F(PlacementTest, OnlyCountedLeftoversDieAtTheWaveStart) {
    MissionCharacterBornExEvent* event = PlaceWave(3);
    MakeCurrent(3);
    MonsterBase* counted = kit.SpawnMonster({.name = "Counted", .position = {0, 0, 20}});
    MonsterBase* uncounted = kit.SpawnMonster({.name = "Uncounted", .position = {2, 0, 20}});
    ASSERT_TRUE(counted && uncounted);
    // One monster is given 1 and the other 0, and their fates must differ, so the change to one
    // Deploy may not reach the other.
    counted->Deploy()->calcWaveCount = 1;
    uncounted->Deploy()->calcWaveCount = 0;
    // At 1.5 from the area the hero takes cover at once, so the event can finish within DoEvent
    // and no step is needed before the checks.
    hero->GetTransform()->SetPosition(AreaPoint - Vector3(0, 0, 1.5f));
    event->DoEvent();
    EXPECT_TRUE(counted->InDie());
    EXPECT_FALSE(uncounted->InDie());
    EXPECT_TRUE(event->IsFinish) << "he stood at the area: no run";
}

TEST_F(PlacementTest, TheHeroFacesTheCameraPointAndTheCameraLooksAtItOneFrameAfterTheRun) {
    MissionCharacterBornExEvent* event = StartRunUnderACamera();
    // Read straight after DoEvent. The hero and the camera point both have x 0, so facing it means
    // a forward vector along z.
    const Vector3 facing = hero->GetTransform()->Forward();
    EXPECT_NEAR(facing.z, 1.0f, 1e-3f) << "toward (0,0,30)";
    EXPECT_EQ(CameraMain::LookAtPos(), Vector3()) << "not within the frame of the arrival";
    RunToFinish(event);
    // The look comes one frame after the arrival, so the event's finish alone is too early to
    // check it.
    kit.Step(2);
    EXPECT_EQ(CameraMain::LookAtPos(), Vector3(0, 2, 30));
}

// The mission ends (its wave roots put away) while the hero still runs: the arrival turns no
// view and starts nothing on the inactive event.
TEST_F(PlacementTest, ARunArrivingAfterItsWaveWasPutAwayStartsNoLook) {
    MissionCharacterBornExEvent* event = StartRunUnderACamera();
    engine::LogCapture log;
    // Done between the start of the run and its arrival; hiding the event before DoEvent would not
    // reach this case.
    event->GetGameObject()->SetActive(false);
    RunToFinish(event);
    // The same two steps after which the look has arrived in the test above, so a look that was
    // still coming would show here.
    kit.Step(2);
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "Routines::Start"));
    EXPECT_EQ(CameraMain::LookAtPos(), Vector3());
}

TEST_F(PlacementTest, TheRunWithACoverMoveRaisesTheTimeFactorUntilTheMoveCallsBack) {
    MissionCharacterBornExEvent* event = PlaceWave(2);
    MakeCurrent(2);
    hero->GetTransform()->SetPosition({0, 0, -2});
    event->DoEvent();
    // The walk itself ends at once without a path graph, so an event that is still open here is
    // waiting for the cover move to call back.
    ASSERT_FALSE(event->IsFinish) << "the cover move takes its time";
    EXPECT_EQ(TimeScaleManager::timeScaleForRunCover, 1.2f) << "during the cover move";
    RunToFinish(event);
    EXPECT_TRUE(event->IsFinish);
    EXPECT_EQ(TimeScaleManager::timeScaleForRunCover, 1.0f);
}

TEST_F(PlacementTest, ARunThatEndsInAnotherWaveOrWithoutACoverFinishesAtFactorOne) {
    MissionCharacterBornExEvent* event = PlaceWave(3);
    MakeCurrent(3);
    // RunTargetNew is called directly, past DoEvent, so the event has to be brought to its
    // starting state by hand.
    event->DoReset();
    engine::LogCapture log;
    // The run was started for wave 2; wave 3 is current on arrival.
    event->RunTargetNew({PathStart}, ENTER_COVER_TYPE::RUN_COVER, AreaPoint, 2);
    EXPECT_TRUE(event->IsFinish);
    EXPECT_EQ(TimeScaleManager::timeScaleForRunCover, 1.0f);
    EXPECT_FALSE(Holds(heroCover, hero));

    // No hero cover under the shared object at all.
    heroCover->GetGameObject()->SetActive(false);
    farHeroCover->GetGameObject()->SetActive(false);
    event->DoReset();
    // This time the run's wave is the current one, so the arrival gets past the wave check and
    // fails in the search for a cover. The event must finish all the same, or the wave would hang.
    event->RunTargetNew({PathStart}, ENTER_COVER_TYPE::RUN_COVER, AreaPoint, 3);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "玩家附近找不到掩体,不知道该怎么滚"));
    EXPECT_TRUE(event->IsFinish);
    EXPECT_EQ(TimeScaleManager::timeScaleForRunCover, 1.0f);
}

TEST_F(PlacementTest, ThePlacedCoverRunEntersTheCurrentCoverOnlyWhenItIsOfTheWave) {
    MissionCharacterBornExEvent* event = PlaceWave(2);
    MakeCurrent(2);
    GameObject* objects = Child(kit.MissionWave(2)->GetGameObject(), "Objects");
    auto* root = objects->AddComponent<MissionBlindageObjectRoot>();
    SceneCover* own = Child(objects, "OwnCover", {0, 0, 8.5f})->AddComponent<SceneCover>();
    own->CreatureType = ::CreatureType::Character;
    root->SceneCovers.push_back(own);
    // Set by hand, because UpdateData ran inside PlaceWave, before this root existed.
    kit.MissionWave(2)->BlindageObjectRoot = root;

    // The wave has covers of its own: the run ends at the area point, no cover move.
    hero->GetTransform()->SetPosition({0, 0, -2});
    engine::LogCapture log;
    event->DoEvent();
    // Checked without a step: the walk ends at once and nothing follows it. With the shared covers
    // alone, the same start in wave 2 stays open for the cover move.
    EXPECT_TRUE(event->IsFinish) << "no cover move to wait for";
    EXPECT_EQ(TimeScaleManager::timeScaleForRunCover, 1.0f);
    EXPECT_FALSE(Holds(heroCover, hero)) << "the shared cover is not looked for";
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "move ok"));

    // On arrival the cover the hero walked into is entered only when it is of the wave.
    for (int32_t coverWave : {1, 2}) {
        // Wave 2 is current, so the cover marked 1 must stay empty and the one marked 2 must take
        // the hero.
        SCOPED_TRACE(coverWave);
        own->WaveId = coverWave;
        own->_inCoverHumans.clear();
        // Stands for the hero having walked into the cover, which the walk cannot do here. The
        // occupants are cleared first, so a hold seen below comes from this arrival.
        hero->SetCurrCover(own);
        event->DoReset();
        event->RunTargetOld({PathStart}, AreaPoint);
        EXPECT_TRUE(event->IsFinish);
        EXPECT_EQ(Holds(own, hero), coverWave == 2);
    }
}

TEST_F(PlacementTest, MissingPointsAreLoggedOnceAndTheEventStillFinishes) {
    MissionWaveRoot* wave = kit.MissionWave(2);
    // The event gets a bare wave without PlaceWave's nodes, so the born path, the cover area and
    // the camera point are all missing, and each must give its own error.
    auto* event = Child(wave->GetGameObject(), "Place")->AddComponent<MissionCharacterBornExEvent>();
    event->WaveMgr = waves;
    MakeCurrent(2);
    hero->GetTransform()->SetPosition({0, 0, -2});
    engine::LogCapture log;
    event->DoEvent();
    RunToFinish(event);
    EXPECT_TRUE(event->IsFinish);
    EXPECT_EQ(TimeScaleManager::timeScaleForRunCover, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "born path"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "camera point"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cover area"));
    // A capture of its own for the second run, as the first one already holds the errors that must
    // not come again.
    engine::LogCapture again;
    event->DoReset();
    event->DoEvent();
    RunToFinish(event);
    EXPECT_TRUE(event->IsFinish);
    EXPECT_FALSE(again.Contains(engine::LogType::Error, "missing at")) << "each missing point is logged once";
    // The limit of one message applies to the missing points; the failed cover search is logged on
    // the second run too.
    EXPECT_TRUE(again.Contains(engine::LogType::Error, "玩家附近找不到掩体"));
}

TEST_F(PlacementTest, WithoutAHeroTheWaveStartWaitsAndTheTargetEventsFinishAtOnce) {
    MissionCharacterBornExEvent* born = PlaceWave(2);
    MakeCurrent(2);
    GamePlayer::SetActiveCharacter(nullptr);
    born->DoEvent();
    // The wave start needs a hero to place, so it leaves PreFinish unset and can be called again.
    // The target events below finish instead of waiting.
    EXPECT_FALSE(born->PreFinish) << "tried again next frame";

    MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 20}});
    GameObject* target = Child(kit.MissionWave(2)->GetGameObject(), "Door", {3, 0, 3});
    auto* bornTo = Child(target, "BornTo")->AddComponent<MissionCharacterBornToEvent>();
    bornTo->Target = target->GetTransform();
    bornTo->DoEvent();
    EXPECT_TRUE(bornTo->IsFinish);
    EXPECT_FALSE(enemy->InDie()) << "no hero: nobody is killed";
    auto* moveTo = Child(target, "MoveTo")->AddComponent<MissionCharacterMoveToEvent>();
    moveTo->Target = target->GetTransform();
    moveTo->DoEvent();
    EXPECT_TRUE(moveTo->IsFinish);
}

TEST_F(PlacementTest, TheTargetEventsPutOrWalkTheHeroAndBornToKillsEveryEnemy) {
    MakeCurrent(2);
    GameObject* target = Child(kit.MissionWave(2)->GetGameObject(), "Door", {3, 0, 3});
    MonsterBase* uncounted = kit.SpawnMonster({.name = "Uncounted", .position = {0, 0, 20}});
    // The wave start would spare this monster, as the test on leftovers shows; the born-to event
    // must not.
    uncounted->Deploy()->calcWaveCount = 0;
    auto* bornTo = Child(target, "BornTo")->AddComponent<MissionCharacterBornToEvent>();
    bornTo->WaveMgr = waves;
    bornTo->Target = target->GetTransform();
    // Immd puts the hero on the target directly; without it he walks there, as in the second half
    // of this test.
    bornTo->Immd = true;
    bornTo->DoEvent();
    EXPECT_TRUE(bornTo->IsFinish);
    EXPECT_EQ(hero->GetTransform()->Position(), Vector3(3, 0, 3));
    EXPECT_TRUE(uncounted->InDie()) << "whatever it counts for";

    // Walking (no path graph here: he arrives at once), then every enemy dies again.
    MonsterBase* next = kit.SpawnMonster({.name = "Next", .position = {2, 0, 20}});
    bornTo->Immd = false;
    // The event has finished once already and has to be reset before it can act on the new
    // monster.
    bornTo->DoReset();
    bornTo->DoEvent();
    EXPECT_TRUE(bornTo->IsFinish);
    EXPECT_TRUE(next->InDie());

    auto* moveTo = Child(target, "MoveTo")->AddComponent<MissionCharacterMoveToEvent>();
    moveTo->Target = target->GetTransform();
    moveTo->Immd = true;
    // The hero already stands at the door from the event above. Unless he is moved away, the
    // position check would pass without any move.
    hero->GetTransform()->SetPosition({});
    engine::LogCapture log;
    moveTo->DoEvent();
    EXPECT_TRUE(moveTo->IsFinish);
    EXPECT_EQ(hero->GetTransform()->Position(), Vector3(3, 0, 3));
    EXPECT_TRUE(log.Contains("player move pos"));
}

TEST_F(PlacementTest, TargetEventsAreNamedAfterTheirTarget) {
    GameObject* target = Child(kit.MissionWave(1)->GetGameObject(), "Door");
    auto* bornTo = Child(target, "x")->AddComponent<MissionCharacterBornToEvent>();
    bornTo->Target = target->GetTransform();
    // The new name is put together from the delay, a fixed text and the name of Target, here Door.
    bornTo->SetName();
    EXPECT_EQ(bornTo->GetGameObject()->Name(), "[0延迟]玩家出生在_Door");
    auto* moveTo = Child(target, "y")->AddComponent<MissionCharacterMoveToEvent>();
    engine::LogCapture log;
    // No Target is set on this one, so a placeholder takes the place of the target's name and the
    // gap is logged.
    moveTo->SetName();
    EXPECT_EQ(moveTo->GetGameObject()->Name(), "[0延迟]玩家移动到_未配置");
    EXPECT_TRUE(log.Contains("条件或事件未配置"));
}

}  // namespace
