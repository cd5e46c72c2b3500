// The events level designers place between waves: the buff choice of each mode, the lucky
// stories, the boss warning, the reset of a part of the script, the covers, the camera's
// look-at and shake, and the references the authoring step reports missing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/scene/MissionCameraPosData.h"
#include "game/missions/testing/AutoPlayCalls.h"
#include "game/missions/tests/WaveScriptTree.h"
#include "game/missions/waves/MissionAllowCoverEvent.h"
#include "game/missions/waves/MissionBanCoverEvent.h"
#include "game/missions/waves/MissionBossWaveUIEvent.h"
#include "game/missions/waves/MissionCameraLookAtEvent.h"
#include "game/missions/waves/MissionCameraShakeEvent.h"
#include "game/missions/waves/MissionDelayEvent.h"
#include "game/missions/waves/MissionLuckyStoryEvent.h"
#include "game/missions/waves/MissionResetEvent.h"
#include "game/missions/waves/MissionSelectBuffEvent.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/LuckyStoryMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/presentation/CameraMain.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/ui/battle/UIBossWaveStart.h"
#include "game/ui/panels/UIEndlessBuffPanel.h"
#include "game/ui/panels/UIRougeLikeBuffPanel.h"

namespace {

// The points handed to the battle camera's look-at, in order.
std::vector<engine::Vector3> lookedAt;
// The recorder answers the call itself and does not run Body, so the tests read the requested
// points from lookedAt instead of from a camera.
void RecordLookAt(hp::Call& call) {
    lookedAt.push_back(call.Arg<engine::Vector3>(0));
    call.SetVoidResult();
}

// The buff panels stand in for the player: each opening is recorded and chosen at once.
struct UIOpening {
    // The stage block the choice belongs to, taken from argument 1 of ShowInfo; argument 2 becomes
    // isLast.
    int from = 0;
    bool isLast = false;
    // The defaulted comparison lets EXPECT_EQ match a whole vector of openings in one go.
    bool operator==(const UIOpening&) const = default;
};
// At namespace scope because the patch bodies are plain functions without captures. It therefore
// outlives a test, and the fixture's destructor empties it.
std::vector<UIOpening> endlessShown;
// This count runs on across tests and is not reset, so a test takes a baseline first and compares
// differences.
int rougeLikeShows = 0;
void ChooseEndless(hp::Call& call) {
    endlessShown.push_back({call.Arg<int32_t>(1), call.Arg<bool>(2)});
    // The callback runs inside ShowInfo, so the event gets its choice before the call returns. An
    // empty callback is skipped, as invoking one would throw std::bad_function_call.
    if (auto& onFinish = call.Arg<std::function<void()>>(0)) onFinish();
    call.SetVoidResult();
}
void ChooseRougeLike(hp::Call& call) {
    ++rougeLikeShows;
    if (auto& onFinish = call.Arg<std::function<void()>>(0)) onFinish();
    call.SetVoidResult();
}

// The rows fit blocks of ten stages. Without a held run there is one choice per block begun, at
// most 20: stage 35 lies in block 4 and gives 4 choices from 1, and stage 250 is capped at 20.
// While holding, the first stage of a block gives one choice for that block, so stage 21 gives
// choice 3, stage 22 gives none, and stage 201 is past the cap.
TEST(WaveEventKinds, EndlessChoicesByStage) {
    struct Case {
        int32_t stage;
        bool holds;
        int32_t times, from;
    };
    const Case cases[] = {
        {35, false, 4, 1}, {1, false, 1, 1},  {250, false, 20, 1}, {21, true, 1, 3},
        {22, true, 0, 0},  {201, true, 0, 0}, {191, true, 1, 20},  {1, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + (c.holds ? " holding" : ""));
        // Starting at -1 exposes an output that was left unwritten, since no row expects a
        // negative count.
        int32_t times = -1, from = -1;
        MissionSelectBuffEvent::EndlessChoices(c.stage, c.holds, times, from);
        EXPECT_EQ(times, c.times);
        // With no choices the start has no meaning; the 0 in those rows is a filler and is not
        // compared.
        if (c.times > 0) EXPECT_EQ(from, c.from);
    }
}

// Joins the combat kit with a wave script tree and replaces the camera's look-at and both buff
// panels, so an event's requests can be read back at once.
class WaveEventKindsTest : public CombatTest {
protected:
    WaveEventKindsTest() {
        lookedAt.clear();
        EXPECT_TRUE(hp::InstallPatch("CameraMain.LookAtPos", RecordLookAt));
        EXPECT_TRUE(hp::InstallPatch("UIEndlessBuffPanel.ShowInfo", ChooseEndless));
        EXPECT_TRUE(hp::InstallPatch("UIRougeLikeBuffPanel.ShowInfo", ChooseRougeLike));
    }
    ~WaveEventKindsTest() override {
        // The constructor installs its patches globally and without a scope object, so they have
        // to be removed here or they would reach into the next test. The lines below do the same
        // for the static hero, wave manager, openings and finished guides.
        hp::RemoveAllPatches();
        GamePlayer::SetActiveCharacter(nullptr);
        MissionWaveMgr::WaveMgr()->Clear();
        endlessShown.clear();
        GuideMgr::FinishedGuides.clear();
    }
    // Sets CurWave directly and does not go through StartWave, so nothing of a wave's start runs
    // and the event under test is the first thing to act.
    Mission* InMission(ESceneType type, int32_t waveId = 1) {
        Mission* mission = kit.StartMission({.id = 301, .type = type, .waveCount = 2});
        MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(waveId);
        return mission;
    }
    template <class T>
    T* Event() {
        return tree.Add<T>(T::StaticType().Name());
    }
    // The reset comes first because it clears PreFinish and IsFinish, so flags seen afterwards
    // come from this firing. DoEvent is then called directly, without waiting for a frame or a
    // delay.
    void Run(MissionBaseEvent* event) {
        event->DoReset();
        event->DoEvent();
    }

    WaveScriptTree tree;
};

TEST_F(WaveEventKindsTest, EndlessChainAtStage35OpensFourChoicesOnlyTheLastMarked) {
    Mission* mission = InMission(ESceneType::Endless);
    // Stage 35 with nothing held means four choices starting at 1, as in the table of
    // EndlessChoicesByStage.
    mission->EndlessMgr()->currentEndlessWave.stageId = 35;
    auto* event = Event<MissionSelectBuffEvent>();
    Run(event);
    // PreFinish is set as soon as the event has fired, while the chain of choices is still open;
    // IsFinish follows after the last choice.
    EXPECT_TRUE(event->PreFinish);
    kit.Step(10);  // the chain's steps are real-time waits of 1 ms
    EXPECT_EQ(endlessShown, (std::vector<UIOpening>{{1, false}, {2, false}, {3, false}, {4, true}}));
    EXPECT_TRUE(event->IsFinish);
}

TEST_F(WaveEventKindsTest, VersusBuffsOnlyOnWaveOne) {
    // The mission is started anew for both waves and the patch lives for one pass, so its count
    // begins at 0 for wave 2 and again for wave 1.
    for (int32_t wave : {2, 1}) {
        SCOPED_TRACE(wave);
        InMission(ESceneType::PVP, wave);
        hp::ScopedPatch entered("PVPMgr.OnEnterPVPScene", [](hp::Call& call) { call.Body(); });
        auto* event = Event<MissionSelectBuffEvent>();
        Run(event);
        // Both flags are set without a frame in between: versus play opens no panel that the event
        // would have to wait for.
        EXPECT_TRUE(event->PreFinish && event->IsFinish);
        EXPECT_EQ(entered.calls, wave == 1 ? 1 : 0);
        EXPECT_TRUE(endlessShown.empty());
    }
}

TEST_F(WaveEventKindsTest, RogueLikePanelWhilePicksAreLeftAndTheErrorWhileDying) {
    Mission* mission = InMission(ESceneType::Normal);
    const int shows = rougeLikeShows;
    // LeftBuff has not been touched in this mission yet, so this is the case without picks.
    auto* none = Event<MissionSelectBuffEvent>();
    Run(none);
    EXPECT_TRUE(none->IsFinish) << "no picks left: done";
    EXPECT_EQ(rougeLikeShows, shows);

    mission->RougeLikeMgr()->LeftBuff = 2;
    auto* pick = Event<MissionSelectBuffEvent>();
    Run(pick);
    EXPECT_EQ(rougeLikeShows, shows + 1);
    // No frame is stepped here: the patched panel calls the finish callback inside ShowInfo.
    EXPECT_TRUE(pick->IsFinish) << "finished by the panel's choice";

    TestCreature* hero = kit.SpawnHero({.name = "Hero", .hp = 100});
    GamePlayer::SetActiveCharacter(hero);
    MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 5}, .attack = 100000});
    // Ends as soon as the hero is dying; the bound of ten keeps a hero who survives the hits from
    // looping forever, and the assertion below then stops the test.
    for (int i = 0; i < 10 && !hero->InDie(); ++i)
        hero->Hit(enemy, 1, enemy->Center(), DamageParamPool::Create(1, enemy->GetAtk(), enemy), EDamageType::Bullet);
    ASSERT_TRUE(hero->InDie());
    // Opened after the fight, so the captured messages belong to the event and not to the hits.
    engine::LogCapture log;
    // LeftBuff was set to 2 and the patched panel takes no pick, so the missing panel is due to
    // the dying hero and not to an empty count.
    auto* dying = Event<MissionSelectBuffEvent>();
    Run(dying);
    EXPECT_TRUE(dying->IsFinish);
    EXPECT_EQ(rougeLikeShows, shows + 1);
    bool said = false;
    for (const engine::LogMessage& m : log.Messages()) said |= m.text == "死亡时试图弹选buff,跳过这一发";
    EXPECT_TRUE(said);
}

// Mission 301's wave rows: wave 1 offers an empty fixed list, wave 2 a blank cell, wave 3
// three fixed buffs.
class RogueLikeOfferTest : public ::testing::Test {
protected:
    // Builds its own kit because the wave table has to be handed over at construction. The cells
    // are separated by tabs and the rows end in CRLF; row 2 ends right after its last tab, which
    // makes its customBuff cell blank, unlike the written empty list of row 1.
    RogueLikeOfferTest()
        : kit(CombatTest::SeedOf("RogueLikeOfferTest"),
              {{"battle/mission/mission_wave",
                "id\tmission\twave\tcustomBuff\r\n1\t301\t1\t[]\r\n2\t301\t2\t\r\n3\t301\t3\t[1,2,3]\r\n"}}) {
        EXPECT_TRUE(hp::InstallPatch("UIRougeLikeBuffPanel.ShowInfo", ChooseRougeLike));
    }
    ~RogueLikeOfferTest() override {
        hp::RemoveAllPatches();
        MissionWaveMgr::WaveMgr()->Clear();
    }
    // Declared before the tree, so it is constructed first and destroyed last, and the tree's
    // nodes go while the kit still exists.
    CombatTestKit kit;
    WaveScriptTree tree;
};

TEST_F(RogueLikeOfferTest, AnEmptyFixedOfferGivesUpThePicksLeftWithoutThePanel) {
    struct Case {
        int32_t wave;
        bool panel;
        int32_t leftAfter;
    };
    // A written empty list drops the two picks to 0 and shows nothing. A blank cell and a list of
    // three buffs both open the panel, and the count stays 2 because the patched panel takes no
    // pick.
    const Case cases[] = {{1, false, 0}, {2, true, 2}, {3, true, 2}};
    Mission* mission = kit.StartMission({.id = 301, .type = ESceneType::Normal, .waveCount = 3});
    ASSERT_TRUE(mission);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(c.wave);
        // Set again for each row, since wave 1 leaves the count at 0 and the next wave would then
        // finish for lack of picks.
        mission->RougeLikeMgr()->LeftBuff = 2;
        const int shows = rougeLikeShows;
        auto* event = tree.Add<MissionSelectBuffEvent>("SelectBuff" + std::to_string(c.wave));
        event->DoReset();
        event->DoEvent();
        EXPECT_TRUE(event->IsFinish);
        EXPECT_EQ(rougeLikeShows - shows, c.panel ? 1 : 0);
        EXPECT_EQ(mission->RougeLikeMgr()->LeftBuff, c.leftAfter);
    }
}

TEST_F(WaveEventKindsTest, LuckyStoriesShowTheEntryGuideOnceAndNoneAtTheEndlessStart) {
    Mission* mission = InMission(ESceneType::Endless);
    GuideCalls guides;
    // The guide id goes into the mission's row before the event runs, which reads it when it
    // fires.
    kit.MissionRow()->enterGuideId = 7;
    mission->EndlessMgr()->currentEndlessWave.stageId = 1;
    auto* event = Event<MissionLuckyStoryEvent>();
    Run(event);
    EXPECT_EQ(guides.shown, std::vector<int32_t>{7});
    EXPECT_TRUE(event->IsFinish);
    EXPECT_TRUE(mission->LuckyStoryMgr()->GotDict->empty()) << "no stories at stage 1";
    // A finished guide is not shown again.
    GuideMgr::FinishedGuides.insert(7);
    auto* again = Event<MissionLuckyStoryEvent>();
    Run(again);
    // The recorder still holds the single call of the first event; a second showing would make it
    // two.
    EXPECT_EQ(guides.shown.size(), 1u);
    EXPECT_TRUE(again->IsFinish);
}

TEST_F(WaveEventKindsTest, BossWarningFinishesWhenItClosesThenAutoPlayContinues) {
    auto* event = Event<MissionBossWaveUIEvent>();
    Run(event);
    // The event returns without marking itself as fired, which leaves it free to be tried again
    // once a hero exists.
    EXPECT_FALSE(event->PreFinish) << "no hero: it waits";
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    InMission(ESceneType::Normal, 2);
    // This tree is not activated, and activation is the step that fills in WaveMgr, so the
    // reference is set by hand. The bare event below goes without it on purpose.
    event->WaveMgr = MissionWaveMgr::WaveMgr();
    hp::ScopedPatch warning("UIBossWaveStart.Show", [](hp::Call& call) { call.Body(); });
    AutoPlayCalls autoPlay;
    Run(event);
    EXPECT_TRUE(event->PreFinish);
    EXPECT_EQ(warning.calls, 1);
    // The two waits bracket the closing time: 0.1 s before ShowSeconds the warning is still open,
    // and 0.1 s after it the event has finished.
    kit.StepSeconds(UIBossWaveStart::ShowSeconds - 0.1f);
    EXPECT_FALSE(event->IsFinish);
    kit.StepSeconds(0.2f);
    EXPECT_TRUE(event->IsFinish);
    EXPECT_EQ(autoPlay.continuePlay.calls, 1);

    // Without a wave manager it finishes at once, showing nothing.
    auto* bare = Event<MissionBossWaveUIEvent>();
    Run(bare);
    EXPECT_TRUE(bare->IsFinish);
    // Still the one call from the first event, so the bare event asked for no warning.
    EXPECT_EQ(warning.calls, 1);
}

TEST_F(WaveEventKindsTest, CoversAreBannedAndAllowedAgain) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    InMission(ESceneType::Normal);
    auto* ban = Event<MissionBanCoverEvent>();
    Run(ban);
    EXPECT_TRUE(ban->IsFinish);
    // The ban acts on the active hero's state set, which is why the hero is made active before the
    // event runs.
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::EnableCover));
    auto* allow = Event<MissionAllowCoverEvent>();
    Run(allow);
    EXPECT_TRUE(allow->IsFinish);
    // Read after the ban took the state away, so its presence here is the work of the allow event.
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::EnableCover));
}

// A reset whose node holds itself and a delay event re-arms both; both fire again.
TEST_F(WaveEventKindsTest, ResetRearmsItsSubtreeItselfIncluded) {
    auto* reset = Event<MissionResetEvent>();
    // Placed under the reset's own node, so that Node below covers both events.
    auto* delay = tree.Add<MissionDelayEvent>("Delay", reset->GetGameObject());
    reset->Node = reset;
    tree.Activate();
    // Fires the delay event first, so there are flags for the reset to clear.
    Run(delay);
    Run(reset);
    // The reset clears its own flags too, so they must still be clear when DoEvent returns.
    // Marking itself finished after resetting the subtree would break this.
    EXPECT_FALSE(reset->PreFinish || reset->IsFinish || delay->PreFinish || delay->IsFinish);
    EXPECT_TRUE(reset->isEnabled && delay->isEnabled);
}

// Missing references finish without effect; the authoring step names and reports them.
TEST_F(WaveEventKindsTest, MissingNodeOrTargetFinishesWithoutEffect) {
    // Opened before the activation because the authoring step does its reporting there.
    engine::LogCapture log;
    auto* reset = Event<MissionResetEvent>();
    auto* look = Event<MissionCameraLookAtEvent>();
    auto* shake = Event<MissionCameraShakeEvent>();
    shake->shakeRadius = 0.5f;
    tree.Activate();
    EXPECT_EQ(reset->GetGameObject()->Name(), "[0延迟]重置节点_未配置");
    EXPECT_EQ(look->GetGameObject()->Name(), "[0延迟]摄像机看点_未配置");
    EXPECT_EQ(shake->GetGameObject()->Name(), "[0延迟]屏幕震动_半径:0.5 时间:0");
    // Searching backwards from position 0 can match at the start alone, so this counts messages
    // that begin with the text.
    int reported = 0;
    for (const engine::LogMessage& m : log.Messages()) reported += m.text.rfind("条件或事件未配置", 0) == 0 ? 1 : 0;
    // The reset lacks its node and the look-at its target. The shake refers to no other node, so
    // it has nothing to report.
    EXPECT_EQ(reported, 2);
    for (MissionBaseEvent* e : std::vector<MissionBaseEvent*>{reset, look, shake}) {
        Run(e);
        EXPECT_TRUE(e->PreFinish && e->IsFinish);
    }
    // A look-at is handed over at the end of a frame, so frames must pass before an empty list
    // proves anything.
    kit.Step(2);
    EXPECT_TRUE(lookedAt.empty());
}

TEST_F(WaveEventKindsTest, LookAtSetsTheRaisedPointAtTheEndOfTheFrame) {
    auto* point = tree.Add<MissionCameraPosData>("Point");
    point->GetTransform()->SetPosition({1, 0, 2});
    // High is added to the height: the position (1, 0, 2) with High 2 gives the point (1, 2, 2)
    // expected below.
    point->High = 2;
    auto* look = Event<MissionCameraLookAtEvent>();
    look->Target = point;
    tree.Activate();
    EXPECT_EQ(look->GetGameObject()->Name(), "[0延迟]摄像机看点_Point");
    // Called without the reset that Run would do, so the event stays unarmed and the frames below
    // cannot fire it by themselves.
    look->DoEvent();
    // The event counts as finished at once, although the camera gets its point later in the frame.
    EXPECT_TRUE(look->IsFinish);
    EXPECT_TRUE(lookedAt.empty()) << "not before the end of the frame";
    kit.Step(1);
    ASSERT_FALSE(lookedAt.empty());
    EXPECT_EQ(lookedAt.size(), 1u);
    for (const engine::Vector3& p : lookedAt) EXPECT_EQ(p, (engine::Vector3{1, 2, 2}));
    // Emptied so that a point handed over again in the next three frames would show up.
    lookedAt.clear();
    kit.Step(3);
    EXPECT_TRUE(lookedAt.empty()) << "once";
}

}  // namespace
