// The wave manager and the wave root: which wave is shown and started, switching to a
// wave outside normal play, the rules by which a wave is won, escapes and the seconds
// counter.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/kernel/CameraMain.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/tests/WaveScriptTree.h"
#include "game/missions/waves/MissionStarNextWave.h"
#include "game/missions/waves/MissionWaveStartCondition.h"

namespace {

class WaveMgrTest : public CombatTest {
protected:
    ~WaveMgrTest() override {
        GamePlayer::SetActiveCharacter(nullptr);
        Mission::SetActiveMission(nullptr);
        MissionWaveMgr::WaveMgr()->Clear();
    }
    Creature* SpawnHero() {
        Creature* hero = kit.SpawnCreature({.name = "Hero", .team = TeamType::Self});
        GamePlayer::SetActiveCharacter(hero);
        return hero;
    }
    // A region with waves 1 to 3, set up as the mission's.
    MissionWaveMgr* ThreeWaves() {
        mgr = tree.Add<MissionWaveMgr>("region_a");
        for (int32_t id = 1; id <= 3; ++id) {
            waves[id] = tree.Add<MissionWaveRoot>(std::to_string(id), mgr->GetGameObject());
            waves[id]->WaveId = id;
        }
        tree.Activate();
        MissionWaveMgr::MissionInitFinish(mgr->GetGameObject(), false);
        return mgr;
    }
    bool Shown(int32_t id) const { return waves[id]->GetGameObject()->ActiveSelf(); }

    WaveScriptTree tree;
    MissionWaveMgr* mgr = nullptr;
    MissionWaveRoot* waves[4] = {};
};

TEST_F(WaveMgrTest, WavesAreHiddenAtSetUpAndOnlyTheStartedOneIsShown) {
    EXPECT_NE(MissionWaveMgr::WaveMgr(), nullptr) << "a standing manager answers without a mission";
    ThreeWaves();
    ASSERT_EQ(MissionWaveMgr::WaveMgr(), mgr);
    ASSERT_EQ(mgr->WaveList.size(), 3u);
    EXPECT_EQ(mgr->WaveList[0], waves[1]);
    EXPECT_FALSE(Shown(1) || Shown(2) || Shown(3));

    for (int32_t id = 1; id <= 3; ++id) {
        ASSERT_TRUE(mgr->StartWave(id, false));
        EXPECT_EQ(mgr->CurWave, waves[id]);
        for (int32_t other = 1; other <= 3; ++other) EXPECT_EQ(Shown(other), other == id) << id << " " << other;
        EXPECT_TRUE(waves[id]->CheckStart());
        EXPECT_FALSE(waves[id]->CheckDebugStart());
    }
    EXPECT_FALSE(mgr->StartWave(4, false)) << "no wave 4: the mission is over";
    EXPECT_EQ(mgr->CurWave, waves[3]);
    EXPECT_FALSE(Shown(3)) << "the last wave is hidden all the same";

    mgr->Clear();
    EXPECT_NE(MissionWaveMgr::WaveMgr(), mgr) << "a cleared mission's manager is forgotten";
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->CurWave, nullptr);
}

TEST_F(WaveMgrTest, DebugSwitchTellsTheMissionAndAJumpToTheCurrentWaveRestartsIt) {
    Mission mission;
    Mission::SetActiveMission(&mission);
    ThreeWaves();
    mgr->StartWave(1, false);
    waves[1]->CurrTimeSeconds = 7;
    const int32_t cameraWaveEnds = CameraMain::WaveEndCount;

    mgr->DebugSwitchWave(3, true);
    EXPECT_EQ(mgr->CurWave, waves[3]);
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(waves[3]->CheckDebugStart());

    waves[3]->CurrTimeSeconds = 5;
    mgr->DebugSwitchWave(3, true);
    EXPECT_TRUE(Shown(3)) << "a jump to the current wave leaves it shown";
    EXPECT_EQ(waves[3]->CurrTimeSeconds, 0) << "and resets it";

    mgr->DebugSwitchWave(9, true);
    EXPECT_EQ(mgr->CurWave, waves[3]) << "an unknown wave changes nothing";
    EXPECT_EQ(CameraMain::WaveEndCount - cameraWaveEnds, 2) << "the mission switched twice";
}

TEST_F(WaveMgrTest, SetUpGathersTheWaveScriptHiddenNodesIncluded) {
    mgr = tree.Add<MissionWaveMgr>("region_a");
    auto* wave = tree.Add<MissionWaveRoot>("1", mgr->GetGameObject());
    wave->WaveId = 1;
    auto* start = tree.Add<MissionWaveStartCondition>("Start", tree.Node("Hidden", wave->GetGameObject()));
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
    for (const Case c : {Case{3, 2, false}, Case{3, 3, true}, Case{0, 5, false}}) {
        Creature* hero = SpawnHero();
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
    wave->DoReset();
    kit.StepSeconds(2.5f);
    EXPECT_EQ(wave->CurrTimeSeconds, 2);
    EXPECT_FALSE(wave->IsWin());
    hero->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    kit.StepSeconds(3.0f);
    EXPECT_EQ(wave->CurrTimeSeconds, 2) << "seconds while dead are not counted";
    EXPECT_FALSE(wave->IsWin()) << "a dead hero never wins";
    GamePlayer::SetActiveCharacter(SpawnHero());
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
    EXPECT_FALSE(wave->IsWin()) << "enemies still alive";
    int grenade = 0;
    wave->AddExtraWaveEndObject(&grenade);
    creation->AllDie = true;
    EXPECT_TRUE(wave->IsAllMonsterNumberDie());
    EXPECT_FALSE(wave->IsAllMonsterDie());
    EXPECT_FALSE(wave->IsWin());
    wave->RemoveExtraWaveEndObject(&grenade);
    EXPECT_TRUE(wave->IsWin());
}

}  // namespace

namespace {

TEST_F(WaveMgrTest, TheNextWaveEventPlaysOneTwoThreeThenWinsTheMission) {
    Mission mission;
    Mission::SetActiveMission(&mission);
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
        next[id]->DoEvent();
        EXPECT_TRUE(next[id]->IsFinish);
    }
    EXPECT_FALSE(Shown(1) || Shown(2) || Shown(3)) << "wave 3 is hidden when no wave 4 follows";
    EXPECT_EQ(mission.SucceededAt, (std::vector<int32_t>{3}));
}

}  // namespace
