// The wave manager and the wave root: which wave is shown and started, switching to a
// wave outside normal play, the rules by which a wave is won, escapes and the seconds
// counter; the wave-cycle events: the start banner, the wave win and the next wave.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/testing/AutoPlayCalls.h"
#include "game/missions/tests/WaveScriptTree.h"
#include "game/missions/waves/MissionStarNextWave.h"
#include "game/missions/waves/MissionWaveStarUIEvent.h"
#include "game/missions/waves/MissionWaveStartCondition.h"
#include "game/missions/waves/MissionWinEvent.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/ui/battle/UIWaveEnd.h"
#include "game/ui/battle/UIWaveStart.h"
#include "game/ui/panels/UILuckyAd.h"

namespace {

// Sets up wave managers in a script tree and puts the static hero and manager back afterwards, so
// that the tests do not see one another's waves.
class WaveMgrTest : public CombatTest {
protected:
    // The add-on the endless mode hands out while the test runs (none unless a test sets it).
    const EndlessAddonDeploy* addonRow = nullptr;
    // The lambda reads addonRow at the time of the call, so a test may set the row after the
    // fixture was built.
    EndlessPatch addonPatch{"EndlessMgr.GetAddonDeploy", [this](hp::Call& call) { call.SetResult(addonRow); }};
    // A destructor's body runs before the members are destroyed, so the manager is cleared while
    // the tree and its waves still exist.
    ~WaveMgrTest() override {
        GamePlayer::SetActiveCharacter(nullptr);
        MissionWaveMgr::WaveMgr()->Clear();
    }
    Creature* SpawnHero() {
        Creature* hero = kit.SpawnCreature({.name = "Hero", .team = TeamType::Self});
        GamePlayer::SetActiveCharacter(hero);
        return hero;
    }
    // A region with waves 1 to 3, set up as the mission's.
    MissionWaveMgr* ThreeWaves() {
        // The nodes and wave ids come first, then the activation, and MissionInitFinish last: it
        // gathers the waves, hides them and makes this manager the one WaveMgr returns.
        mgr = tree.Add<MissionWaveMgr>("region_a");
        for (int32_t id = 1; id <= 3; ++id) {
            waves[id] = tree.Add<MissionWaveRoot>(std::to_string(id), mgr->GetGameObject());
            waves[id]->WaveId = id;
        }
        tree.Activate();
        MissionWaveMgr::MissionInitFinish(mgr->GetGameObject(), false);
        return mgr;
    }
    // Reads the node's own switch, so a hidden ancestor would not change the answer.
    bool Shown(int32_t id) const { return waves[id]->GetGameObject()->ActiveSelf(); }

    WaveScriptTree tree;
    MissionWaveMgr* mgr = nullptr;
    // Indexed by wave id, so entry 0 stays null.
    MissionWaveRoot* waves[4] = {};

    // The wave lines of the battle telemetry: starts, and ends (those with "passed_all").
    static std::vector<battlelog::Line> WaveLines(bool ends) {
        std::vector<battlelog::Line> out;
        for (const battlelog::Line& l : battlelog::Lines("log_wave"))
            if (l.Has("passed_all") == ends) out.push_back(l);
        return out;
    }
    static std::vector<battlelog::Line> StartedWaves() { return WaveLines(false); }
    static std::vector<battlelog::Line> FinishedWaves() { return WaveLines(true); }
};

TEST_F(WaveMgrTest, WavesAreHiddenAtSetUpAndOnlyTheStartedOneIsShown) {
    EXPECT_NE(MissionWaveMgr::WaveMgr(), nullptr) << "a standing manager answers without a mission";
    ThreeWaves();
    ASSERT_EQ(MissionWaveMgr::WaveMgr(), mgr);
    ASSERT_EQ(mgr->WaveList.size(), 3u);
    EXPECT_EQ(mgr->WaveList[0], waves[1]);
    EXPECT_FALSE(Shown(1) || Shown(2) || Shown(3));

    // Goes through the waves in order; each start must hide the wave before it and show exactly
    // one.
    for (int32_t id = 1; id <= 3; ++id) {
        ASSERT_TRUE(mgr->StartWave(id, false));
        EXPECT_EQ(mgr->CurWave, waves[id]);
        for (int32_t other = 1; other <= 3; ++other) EXPECT_EQ(Shown(other), other == id) << id << " " << other;
        EXPECT_TRUE(waves[id]->CheckStart());
        // The second argument of StartWave marks a debug start. It is false here, so the ordinary
        // start check holds and the debug one does not.
        EXPECT_FALSE(waves[id]->CheckDebugStart());
    }
    EXPECT_FALSE(mgr->StartWave(4, false)) << "no wave 4: the mission is over";
    // A failed start keeps CurWave on the last wave although its node is hidden, so code that
    // reads CurWave afterwards still finds wave 3.
    EXPECT_EQ(mgr->CurWave, waves[3]);
    EXPECT_FALSE(Shown(3)) << "the last wave is hidden all the same";

    mgr->Clear();
    EXPECT_NE(MissionWaveMgr::WaveMgr(), mgr) << "a cleared mission's manager is forgotten";
    // After Clear the standing manager answers again, and it has no current wave.
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->CurWave, nullptr);
}

TEST_F(WaveMgrTest, DebugSwitchTellsTheMissionAndAJumpToTheCurrentWaveRestartsIt) {
    MissionScene();
    ThreeWaves();
    mgr->StartWave(1, false);
    waves[1]->CurrTimeSeconds = 7;
    // Patched after wave 1 has started, so the count covers the debug switches below.
    hp::ScopedPatch cameraWaveEnds("CameraMain.OnWaveEnd", [](hp::Call& call) { call.Body(); });

    mgr->DebugSwitchWave(3, true);
    EXPECT_EQ(mgr->CurWave, waves[3]);
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(waves[3]->CheckDebugStart());

    // A nonzero count is put in so that the restart has something to reset.
    waves[3]->CurrTimeSeconds = 5;
    mgr->DebugSwitchWave(3, true);
    EXPECT_TRUE(Shown(3)) << "a jump to the current wave leaves it shown";
    EXPECT_EQ(waves[3]->CurrTimeSeconds, 0) << "and resets it";

    mgr->DebugSwitchWave(9, true);
    EXPECT_EQ(mgr->CurWave, waves[3]) << "an unknown wave changes nothing";
    // The jump to wave 3 and the restart of wave 3 make two; the request for wave 9 does not reach
    // the mission.
    EXPECT_EQ(cameraWaveEnds.calls, 2) << "the mission switched twice";
}

TEST_F(WaveMgrTest, SetUpGathersTheWaveScriptHiddenNodesIncluded) {
    mgr = tree.Add<MissionWaveMgr>("region_a");
    auto* wave = tree.Add<MissionWaveRoot>("1", mgr->GetGameObject());
    wave->WaveId = 1;
    auto* start = tree.Add<MissionWaveStartCondition>("Start", tree.Node("Hidden", wave->GetGameObject()));
    // Hides the node between the wave and the condition, so the condition is out of sight through
    // its parent while its own switch stays on.
    start->GetGameObject()->GetTransform()->Parent()->GetGameObject()->SetActive(false);
    tree.Activate();
    MissionWaveMgr::MissionInitFinish(mgr->GetGameObject(), false);
    ASSERT_EQ(wave->AllConditions.size(), 1u) << "hidden conditions are gathered too";
    EXPECT_EQ(wave->AllConditions[0].Get(), start);
}

TEST_F(WaveMgrTest, EscapesKillTheHeroAtTheLimitOnly) {
    struct Case {
        int32_t limit;
        int32_t escapes;
        bool heroDies;
    };
    // A limit of 3 holds at 2 escapes and kills at 3. A limit of 0 means none, so 5 escapes do no
    // harm.
    for (const Case c : {Case{3, 2, false}, Case{3, 3, true}, Case{0, 5, false}}) {
        // A fresh hero for each row, because the row before may have killed the last one.
        Creature* hero = SpawnHero();
        // Stands outside the tree and has no creation events, so no enemies are left and the
        // escapes alone decide IsWin.
        MissionWaveRoot wave;
        wave.WaveType = EWaveType::ESCAPE;
        wave.MaxEscapeEnemy = c.limit;
        for (int32_t i = 0; i < c.escapes; ++i) wave.EnemyEscape();
        EXPECT_EQ(wave.TotalEscapeEnemy, c.escapes);
        EXPECT_EQ(hero->InDie(), c.heroDies) << c.limit << " " << c.escapes;
        // No enemies left: won unless the escapes reached the limit.
        EXPECT_EQ(wave.IsWin(), !c.heroDies) << c.limit << " " << c.escapes;
    }
}

TEST_F(WaveMgrTest, TimeLimitCountsOnlySecondsTheHeroLives) {
    Creature* hero = SpawnHero();
    MissionWaveRoot* wave = tree.Add<MissionWaveRoot>("1");
    wave->WaveType = EWaveType::TIME_LIMIT;
    wave->MaxTimeSeconds = 3;
    tree.Activate();
    // The reset arms the wave's counter at zero before time is stepped.
    wave->DoReset();
    // Whole seconds are counted: 2.5 s give 2, one short of the limit of 3.
    kit.StepSeconds(2.5f);
    EXPECT_EQ(wave->CurrTimeSeconds, 2);
    EXPECT_FALSE(wave->IsWin());
    hero->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    // Long enough to pass the limit if the seconds of a dead hero were counted.
    kit.StepSeconds(3.0f);
    EXPECT_EQ(wave->CurrTimeSeconds, 2) << "seconds while dead are not counted";
    EXPECT_FALSE(wave->IsWin()) << "a dead hero never wins";
    GamePlayer::SetActiveCharacter(SpawnHero());
    // The count goes on from 2, so a little over one second with a living hero reaches 3 and wins
    // the wave.
    kit.StepSeconds(1.2f);
    EXPECT_EQ(wave->CurrTimeSeconds, 3);
    EXPECT_TRUE(wave->IsWin());
}

TEST_F(WaveMgrTest, AGrenadeInFlightHoldsTheWinButNotTheEnemyCount) {
    SpawnHero();
    MissionWaveRoot* wave = tree.Add<MissionWaveRoot>("1");
    auto* creation = tree.Add<MissionCreateMonsterEvent>("Enemies", wave->GetGameObject());
    tree.Activate();
    ASSERT_EQ(wave->CreateMonsterEvents.size(), 1u);
    // Set by hand in place of spawning, as the wave asks its creation events for the enemies
    // alive.
    creation->AliveCount = 1;
    EXPECT_FALSE(wave->IsWin()) << "enemies still alive";
    // The object serves by its address alone, as the key under which the wave holds its end back.
    // Removal has to pass the same address.
    int grenade = 0;
    wave->AddExtraWaveEndObject(&grenade);
    creation->AliveCount = 0;
    EXPECT_TRUE(wave->IsAllMonsterNumberDie());
    // IsAllMonsterNumberDie looks at the enemy count alone, while IsAllMonsterDie also waits for
    // the extra objects, and the win follows the latter.
    EXPECT_FALSE(wave->IsAllMonsterDie());
    EXPECT_FALSE(wave->IsWin());
    wave->RemoveExtraWaveEndObject(&grenade);
    EXPECT_TRUE(wave->IsWin());
}

}  // namespace

namespace {

TEST_F(WaveMgrTest, TheNextWaveEventPlaysOneTwoThreeThenWinsTheMission) {
    Mission& mission = MissionScene();
    // Built here and not by ThreeWaves because the Next events must be in the tree before the
    // activation, which gathers and names them.
    mgr = tree.Add<MissionWaveMgr>("region_a");
    MissionStarNextWave* next[4] = {};
    for (int32_t id = 1; id <= 3; ++id) {
        waves[id] = tree.Add<MissionWaveRoot>(std::to_string(id), mgr->GetGameObject());
        waves[id]->WaveId = id;
        next[id] = tree.Add<MissionStarNextWave>("Next", waves[id]->GetGameObject());
    }
    tree.Activate();
    EXPECT_EQ(next[1]->Name(), "[0延迟]开始下一关");
    MissionWaveMgr::MissionInitFinish(mgr->GetGameObject(), false);
    ASSERT_TRUE(mgr->StartWave(1, false));
    for (int32_t id = 1; id <= 3; ++id) {
        ASSERT_EQ(mgr->CurWave, waves[id]);
        // Fires the event directly. For waves 1 and 2 it starts the following wave, which the
        // assertion at the top of the next pass checks; after wave 3 there is none to start and
        // the mission is won.
        next[id]->DoEvent();
        EXPECT_TRUE(next[id]->IsFinish);
    }
    EXPECT_FALSE(Shown(1) || Shown(2) || Shown(3)) << "wave 3 is hidden when no wave 4 follows";
    // Exactly one success, recorded at wave 3, so the earlier events did not win the mission.
    EXPECT_EQ(mission.SucceededAt, (std::vector<int32_t>{3}));
}

}  // namespace

namespace {

// A mission of the given scene type with waves 1 to 3; wave 2 is an escape wave. Each
// wave carries the events T made by add, which fire as soon as their wave is reset.
class WaveCycleTest : public WaveMgrTest {
protected:
    // Recording has to begin before a wave starts, or the wave lines read by the tests would be
    // incomplete.
    WaveCycleTest() { battlelog::Record(); }
    ~WaveCycleTest() override {
        // The mission ends while its record is alive.
        if (Mission* running = Mission::ActiveMission()) engine::Object::DestroyNow(running->GetGameObject());
        // The pause is global, and a test that stops early under a pausing banner would otherwise
        // leave it on for the next one.
        GamePause::Revert();
    }

    // The mission works on row itself and not on a snapshot: TheNextWaveEventEndsEachModeItsOwnWay
    // changes SceneType in place and gets the other mode's behaviour.
    void Play(ESceneType type) {
        row.id = 1;
        row.SceneType = type;
        mission.SetMissionDeploy(&row);
    }
    template <class T>
    T* EventIn(int32_t waveId) {
        // To be called between Waves, which makes the parent nodes, and Begin, which gathers the
        // events into their waves.
        return tree.Add<T>("Event", waves[waveId]->GetGameObject());
    }
    MissionWaveMgr* Waves() {
        mgr = tree.Add<MissionWaveMgr>("region_a");
        for (int32_t id = 1; id <= 3; ++id) {
            waves[id] = tree.Add<MissionWaveRoot>(std::to_string(id), mgr->GetGameObject());
            waves[id]->WaveId = id;
        }
        // The escape type gives wave 2 a win text and banner time of its own.
        waves[2]->WaveType = EWaveType::ESCAPE;
        return mgr;
    }
    // Kept apart from Waves so that a test can add its events first; hides the waves and registers
    // the manager.
    void Begin() {
        tree.Activate();
        MissionWaveMgr::MissionInitFinish(mgr->GetGameObject(), false);
    }

    // Held by the fixture because the mission refers to it. The destructor destroys the mission
    // first, while the row is still there.
    MissionDeploy row;
    Mission& mission = MissionScene();
    // The banners the wave script asked for: the start banners' waves, the end banners'
    // texts and times.
    std::vector<int32_t> startBanners;
    std::vector<std::pair<std::string, float>> endBanners;
    // Records the wave and then runs the real banner through Body, so its closing still drives the
    // event. The two patches below work the same way.
    hp::ScopedPatch startBanner{"UIWaveStart.ShowInfo", [this](hp::Call& call) {
                                    startBanners.push_back(call.Arg<int32_t>(0));
                                    call.Body();
                                }};
    hp::ScopedPatch endBanner{"UIWaveEnd.ShowInfo", [this](hp::Call& call) {
                                  endBanners.emplace_back(call.Arg<std::string>(0), call.Arg<float>(1));
                                  call.Body();
                              }};
    // The waves whose end reached the drops (gold, items), with the mission's wave count.
    std::vector<std::pair<int32_t, int32_t>> endedWaves;
    // Reaching the drops is the sign that a wave was really finished, so the tests read endedWaves
    // to see when and how often that happened.
    hp::ScopedPatch waveEnd{"MissionDropMgr.OnWaveEnd", [this](hp::Call& call) {
                                endedWaves.emplace_back(call.Arg<int32_t>(0), call.Arg<int32_t>(1));
                                call.Body();
                            }};
};

TEST_F(WaveCycleTest, TheWinBannerShowsItsTextForItsTimeThenTheWaveFinishesOnce) {
    Play(ESceneType::Normal);
    SpawnHero();
    Waves();
    MissionWinEvent* win[3] = {nullptr, EventIn<MissionWinEvent>(1), EventIn<MissionWinEvent>(2)};
    Begin();
    EXPECT_EQ(win[1]->Name(), "[0延迟]关卡胜利");
    hp::ScopedPatch cameraWaveEnds("CameraMain.OnWaveEnd", [](hp::Call& call) { call.Body(); });
    struct Case {
        int32_t wave;
        const char* text;
        float closeTime;
    };
    // The two waves differ in type, which decides both the text and the time: 1.5 s for the
    // ordinary wave and 4 s for the escape wave.
    for (const Case c : {Case{1, "Wave Cleared", 1.5f}, Case{2, "You stopped them", 4.0f}}) {
        SCOPED_TRACE(c.wave);
        endedWaves.clear();
        AutoPlayCalls autoPlay;
        ASSERT_TRUE(mgr->StartWave(c.wave, false));
        // One frame is enough: the start resets the wave's events, and the win event has no delay
        // and no condition to wait for.
        kit.Step();
        ASSERT_TRUE(win[c.wave]->PreFinish);
        // The patch lives across both passes, so its count equals the wave number: 1 after wave 1
        // and 2 after wave 2.
        EXPECT_EQ(cameraWaveEnds.calls, c.wave) << "the mission hears of the win at once";
        ASSERT_FALSE(endBanners.empty());
        EXPECT_EQ(endBanners.back(), (std::pair<std::string, float>(c.text, c.closeTime)));
        // The waits bracket the closing time. For wave 1 the banner is checked at about 1.3 s and
        // again at about 1.7 s, around its 1.5 s.
        kit.StepSeconds(c.closeTime - 0.2f);
        EXPECT_FALSE(win[c.wave]->IsFinish) << "the banner still shows";
        EXPECT_TRUE(endedWaves.empty());
        kit.StepSeconds(0.4f);
        EXPECT_TRUE(win[c.wave]->IsFinish);
        EXPECT_EQ(endedWaves, (std::vector<std::pair<int32_t, int32_t>>{{c.wave, 3}}));
        EXPECT_EQ(autoPlay.pausePlay.calls, 1);
        kit.StepSeconds(5.0f);
        EXPECT_EQ(endedWaves.size(), 1u) << "the wave is finished once";
    }
    // The count has not moved since the second win, so closing a banner does not tell the camera
    // again.
    EXPECT_EQ(cameraWaveEnds.calls, 2);
}

TEST_F(WaveCycleTest, ALuckyAdOfferHoldsTheWaveEndUntilItsPanelCloses) {
    Play(ESceneType::Normal);
    SpawnHero();
    Waves();
    MissionWinEvent* win = EventIn<MissionWinEvent>(1);
    Begin();
    // The offer decision answered by its patch point: a hit-point offer, every question kept.
    struct Question {
        int32_t wave;
        float hpPercent;
    };
    std::vector<Question> asked;
    ASSERT_TRUE(hp::InstallPatch(
        "LuckyAdMgr.BShowAdEvent",
        [](hp::Call& call) {
            // A lambda without captures cannot reach the test's locals, so the list comes in
            // through the slot's patchData pointer.
            static_cast<std::vector<Question>*>(call.slot->patchData)
                ->push_back({call.Arg<int32_t>(0), call.Arg<float>(1)});
            // Argument 2 is an output: the kind of offer is written into the caller's variable,
            // and the result says that there is one.
            call.Arg<ELuckyAd>(2) = ELuckyAd::RecoverHp;
            call.SetResult(true);
        },
        &asked));
    // The offer panel's show, recorded instead of shown (the kit has no UI root).
    std::vector<ELuckyAd> shown;
    std::function<void()> closeOffer;
    // A patch carries one data pointer, so the two destinations are bundled here.
    struct Slot {
        std::vector<ELuckyAd>* shown;
        std::function<void()>* close;
    } slot{&shown, &closeOffer};
    ASSERT_TRUE(hp::InstallPatch(
        "UILuckyAd.Show",
        [](hp::Call& call) {
            auto* s = static_cast<Slot*>(call.slot->patchData);
            // Keeps the panel's kind and its close callback without calling it, so the offer stays
            // open until the test closes it.
            s->shown->push_back(call.Arg<ELuckyAd>(0));
            *s->close = call.Arg<std::function<void()>>(1);
        },
        &slot));
    mgr->StartWave(1, false);
    // Past the 1.5 s of the banner, so the offer decision has been asked by now.
    kit.StepSeconds(2.0f);
    // Both patches point at locals of this test, so they are taken out before the first assertion
    // that could leave the function early.
    hp::InstallPatch("UILuckyAd.Show", nullptr);
    hp::InstallPatch("LuckyAdMgr.BShowAdEvent", nullptr);
    ASSERT_EQ(asked.size(), 1u) << "asked when the banner closed";
    EXPECT_EQ(asked[0].wave, 1);
    // An unhurt hero is reported as 1.0, so the value is a fraction and not a number up to 100.
    EXPECT_FLOAT_EQ(asked[0].hpPercent, 1.0f);
    EXPECT_EQ(shown, (std::vector<ELuckyAd>{ELuckyAd::RecoverHp}));
    EXPECT_FALSE(win->IsFinish);
    EXPECT_TRUE(endedWaves.empty()) << "gold, save and battle level wait for the panel";
    ASSERT_TRUE(closeOffer);
    // Closing the panel finishes the wave inside the callback; no frame is stepped before the
    // checks.
    closeOffer();
    EXPECT_TRUE(win->IsFinish);
    EXPECT_EQ(endedWaves.size(), 1u);
}

TEST_F(WaveCycleTest, ABannerOfAnEarlierRunDoesNotFinishARestartedWave) {
    Play(ESceneType::Normal);
    SpawnHero();
    Waves();
    MissionWinEvent* win = EventIn<MissionWinEvent>(1);
    Begin();
    mgr->StartWave(1, false);
    kit.StepSeconds(1.0f);
    ASSERT_TRUE(win->PreFinish);
    // The first banner is due at 1.5 s and this restart comes at 1.0 s, so the second is due at
    // about 2.5 s. The check at 2.0 s lies between the two closings and the one at 3.0 s after
    // both.
    mgr->DebugSwitchWave(1, false);  // the wave restarts while its banner shows
    kit.StepSeconds(1.0f);
    EXPECT_FALSE(win->IsFinish) << "the first banner closed on the re-armed event";
    EXPECT_TRUE(endedWaves.empty());
    kit.StepSeconds(1.0f);
    EXPECT_TRUE(win->IsFinish) << "the second banner finishes the wave";
    // Two banners closed but the wave ended once, so the closing of the old one had no effect.
    EXPECT_EQ(endedWaves.size(), 1u);
}

TEST_F(WaveCycleTest, TheVersusAndBoxShootingModesShowNoBanners) {
    GamePlayer::SetActiveCharacter(kit.SpawnCharacter({.name = "Hero"}));
    Waves();
    MissionWaveStarUIEvent* start[4] = {};
    MissionWinEvent* win[4] = {};
    // Wave 2 is left out as the escape wave; the two modes take one ordinary wave each, so neither
    // reuses the other's events.
    for (int32_t id : {1, 3}) {
        start[id] = EventIn<MissionWaveStarUIEvent>(id);
        win[id] = EventIn<MissionWinEvent>(id);
    }
    Begin();
    for (const auto& [type, id] : {std::pair{ESceneType::PVP, 1}, std::pair{ESceneType::ShootBox, 3}}) {
        SCOPED_TRACE(id);
        // The scene type is set before the wave starts, because the events choose their course by
        // mode when they fire.
        Play(type);
        endedWaves.clear();
        AutoPlayCalls autoPlay;
        mgr->StartWave(id, false);
        kit.Step();
        // Finished within one frame: with no banner to wait for, start and win events go straight
        // through to the wave's end.
        EXPECT_TRUE(start[id]->IsFinish);
        EXPECT_EQ(autoPlay.continuePlay.calls, 1);
        EXPECT_TRUE(win[id]->IsFinish);
        EXPECT_EQ(endedWaves, (std::vector<std::pair<int32_t, int32_t>>{{id, 3}}));
    }
    EXPECT_TRUE(startBanners.empty());
    EXPECT_TRUE(endBanners.empty());
}

TEST_F(WaveCycleTest, TheStartBannerWaitsForTheHeroAndFinishesWhenItCloses) {
    Play(ESceneType::Normal);
    Waves();
    auto* start = EventIn<MissionWaveStarUIEvent>(1);
    start->UICloseTime = 2.0f;
    Begin();
    EXPECT_EQ(start->Name(), "[0延迟]关卡开始UI");
    mgr->StartWave(1, false);
    kit.StepSeconds(0.5f);
    // PreFinish stays clear as long as the hero is missing, so the armed event comes up again in
    // the following frames.
    EXPECT_FALSE(start->PreFinish) << "no hero: tried again every frame";
    EXPECT_TRUE(startBanners.empty());

    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    GamePlayer::SetActiveCharacter(hero);
    kit.Step();
    ASSERT_TRUE(start->PreFinish);
    // The start event also tells the hero of the wave, which puts him into the fight state.
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::InFight)) << "the hero heard of the wave";
    EXPECT_EQ(startBanners, std::vector<int32_t>{1});
    AutoPlayCalls autoPlay;
    // Together with the frame before, 1.8 s stay below the UICloseTime of 2 s, and another 0.4 s
    // go past it.
    kit.StepSeconds(1.8f);
    EXPECT_FALSE(start->IsFinish);
    kit.StepSeconds(0.4f);
    EXPECT_TRUE(start->IsFinish);
    EXPECT_EQ(autoPlay.continuePlay.calls, 1);
}

TEST_F(WaveCycleTest, APausingStartBannerClosesAfterThreeSecondsOfRealTime) {
    Play(ESceneType::Normal);
    GamePlayer::SetActiveCharacter(kit.SpawnCharacter({.name = "Hero"}));
    Waves();
    auto* start = EventIn<MissionWaveStarUIEvent>(1);
    start->Pause = true;
    // Shorter than the first wait below. The event is still open after 2.5 s, so a pausing banner
    // does not use this time.
    start->UICloseTime = 1.5f;
    Begin();
    mgr->StartWave(1, false);
    kit.Step();
    ASSERT_TRUE(start->PreFinish);
    EXPECT_TRUE(GamePause::InPause());
    // Checked at 2.5 s and then at 3.2 s, on either side of the three seconds of real time.
    kit.StepSeconds(2.5f);
    EXPECT_FALSE(start->IsFinish) << "game time stands still while the banner pauses it";
    kit.StepSeconds(0.7f);
    EXPECT_TRUE(start->IsFinish);
    // The event that set the pause also lifts it, or game time would stay stopped for the wave.
    EXPECT_FALSE(GamePause::InPause());
}

TEST_F(WaveCycleTest, TheEndlessStartBannerRenewsTheHerosWaveBuff) {
    Play(ESceneType::Endless);
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    GamePlayer::SetActiveCharacter(hero);
    Waves();
    auto* start = EventIn<MissionWaveStarUIEvent>(1);
    Begin();
    EndlessAddonDeploy addon;
    // Read by the fixture's patch when the banner asks for the add-on, so changing playerWaveBuff
    // in the loop is enough.
    addonRow = &addon;
    // Buff 6 of the bundled table is a wave buff, buff 1 is not.
    hero->BuffMgr()->Add(6, hero, 0, nullptr);
    hero->BuffMgr()->Add(1, hero, 0, nullptr);
    struct Case {
        int32_t playerWaveBuff;
        bool reported;
        std::vector<int32_t> buffsAfter;
    };
    bool first = true;
    // The wave buffs are dropped first and then the configured one is added. With 6 the old buff 6
    // goes and a new one comes behind buff 1, giving 1, 6. With 1, which is no wave buff, 6 goes,
    // the error is logged and 1 stays single. With 0 nothing is added or reported.
    for (const Case& c : {Case{6, false, {1, 6}}, Case{1, true, {1}}, Case{0, false, {1}}}) {
        SCOPED_TRACE(c.playerWaveBuff);
        addon.playerWaveBuff = c.playerWaveBuff;
        engine::LogCapture log;
        // The first pass starts the wave in the ordinary way; later ones jump to the wave already
        // current, which resets it and re-arms the banner event.
        if (first) mgr->StartWave(1, false);
        else mgr->DebugSwitchWave(1, false);
        first = false;
        kit.Step();
        ASSERT_TRUE(start->PreFinish);
        std::vector<int32_t> ids;
        // Skips empty entries and buffs without a row, and keeps the list's order, which the
        // comparison depends on.
        for (const Buff* buff : hero->BuffMgr()->BuffList)
            if (buff && buff->Deploy) ids.push_back(buff->Deploy->id);
        EXPECT_EQ(ids, c.buffsAfter);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "endless_addon.tab的playerWaveBuff列的buff,必须是 WaveBuff类型"),
                  c.reported);
    }
}

TEST_F(WaveCycleTest, StartingAWaveLogsItsStartAndThePreviousWavesEnd) {
    Play(ESceneType::Normal);
    Waves();
    Begin();
    mgr->StartWave(1, false);
    EXPECT_EQ(StartedWaves().size(), 1u);
    EXPECT_TRUE(FinishedWaves().empty()) << "a fresh mission logs no wave end";
    // Starting wave 2 writes two lines: the end of wave 1 and the start of wave 2.
    mgr->StartWave(2, false);
    ASSERT_EQ(FinishedWaves().size(), 1u);
    // The id of the row given by Play; the start line of wave 2 carries the same one.
    EXPECT_EQ(FinishedWaves()[0].Int("mission"), 1);
    EXPECT_EQ(FinishedWaves()[0].Int("wave"), 1);
    EXPECT_EQ(FinishedWaves()[0]["type"], "2");
    EXPECT_EQ(FinishedWaves()[0]["passed_all"], "1");
    ASSERT_EQ(StartedWaves().size(), 2u);
    EXPECT_EQ(StartedWaves()[1].Int("mission"), 1);
    EXPECT_EQ(StartedWaves()[1].Int("wave"), 2);
}

TEST_F(WaveCycleTest, TheNextWaveEventEndsEachModeItsOwnWay) {
    Play(ESceneType::Endless);
    Waves();
    MissionStarNextWave* next = EventIn<MissionStarNextWave>(3);
    Begin();
    // Counts the call and lets it run, whereas the SwitchStage patch below answers in its place,
    // so the endless run is asked to move on but stays where it is.
    EndlessPatch scenery("EndlessMgr.StartEndlessWave", [](hp::Call& call) { call.Body(); });
    std::vector<int32_t> switched;
    EndlessPatch stages("EndlessMgr.SwitchStage", [&switched](hp::Call& call) {
        switched.push_back(call.Arg<int32_t>(0));
        call.SetVoidResult();
    });
    mgr->StartWave(3, false);
    EXPECT_EQ(scenery.calls, 1) << "the stage's scenery is prepared first";
    EXPECT_TRUE(waves[3]->CheckStart());
    // Set after the start so that the event sees stage 4; it then asks for stage 5.
    mission.EndlessMgr()->currentEndlessWave.stageId = 4;
    next->DoEvent();
    EXPECT_EQ(switched, (std::vector<int32_t>{5})) << "the endless run goes on";
    ASSERT_FALSE(FinishedWaves().empty());
    // In endless play the wave field holds the stage, 4, and not the region's wave, 3. The run is
    // not over, so passed_all is 0.
    EXPECT_EQ(FinishedWaves().back().Int("wave"), 4);
    EXPECT_EQ(FinishedWaves().back()["passed_all"], "0");

    // Changes the mode in place on the row the mission uses. The wave is then started again, so
    // the event fires in a freshly reset wave.
    row.SceneType = ESceneType::PVP;
    mgr->StartWave(3, false);
    {
        // Kept in a scope of its own so that it captures the versus mode's message alone.
        engine::LogCapture log;
        next->DoEvent();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "PVP通关了 你说气人不"));
    }
    row.SceneType = ESceneType::ShootBox;
    mgr->StartWave(3, false);
    hp::ScopedPatch boxOver("BoxShootModeMgr.OnGameOver", [](hp::Call& call) { call.Body(); });
    next->DoEvent();
    EXPECT_EQ(boxOver.calls, 1) << "the box-shooting run is over";
    // No success was recorded since the test began, so the endless stage switch did not win the
    // mission either.
    EXPECT_TRUE(mission.SucceededAt.empty()) << "neither mode wins the mission";
}

}  // namespace
