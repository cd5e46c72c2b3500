// A street mission stopped after its second wave and resumed by a fresh process: the
// stored record is read back, the main city's check offers the mission, and the resume
// starts wave 3 with the hit points, experience, gold and buffs of the second wave's end.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonBinding.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/Loader.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/tests/acceptance/MissionEndResultResumeFixture.h"
#include "game/storage/LocalStorage.h"

namespace {

constexpr int32_t KeptBuff = 10;  // a lasting buff of the bundled table

Character* ActiveHero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

}  // namespace

TEST_F(MissionEndResultResume, ResumesAfterWaveTwoAtWaveThreeWithTheSavedState) {
    Step(40);  // past the fight button's click interval
    SceneLoader::EnterMission(1, 1, 1, nullptr);
    ASSERT_TRUE(StepUntil(
        [] { return Mission::ActiveMission() && Mission::InitFinish && MissionWaveMgr::WaveMgr()->StartedWave == 1; },
        900));
    EXPECT_EQ(MissionDataMgr::Data().LastWaveId, 1) << "the new run's first save";

    // Waves 1 and 2; the hero picks up a lasting buff during wave 2.
    bool buffed = false;
    int64_t hpAtSave = -1;
    for (int i = 0; i < 30 * 180 && MissionDataMgr::Data().LastWaveId != 3; ++i) {
        Tick();
        KillDue();
        MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
        if (!buffed && wave && wave->WaveId == 2 && ActiveHero()) {
            ActiveHero()->BuffMgr()->Add(KeptBuff, ActiveHero(), 0, nullptr);
            buffed = true;
        }
        if (MissionDataMgr::Data().LastWaveId == 3 && ActiveHero()) hpAtSave = ActiveHero()->AttrMgr()->GetCurHp();
    }
    ASSERT_EQ(MissionDataMgr::Data().LastWaveId, 3) << "wave 2 ended";
    ASSERT_TRUE(buffed);
    const Mission* first = Mission::ActiveMission();
    const int64_t goldAtSave = first ? const_cast<Mission*>(first)->DropMgr()->TotalAddGold : -1;
    Tick(40);  // the paced write

    // The application stops here: what was stored is what comes back.
    const std::string stored = LocalStorage::ReadText(MissionDataMgr::Key).value_or("");
    MissionData saved;
    std::string error;
    ASSERT_TRUE(engine::JsonRead(stored, saved, &error)) << error << ": " << stored;
    EXPECT_EQ(saved.LastMissionId, 1);
    EXPECT_EQ(saved.LastStreetMissionId, 1);
    EXPECT_EQ(saved.LastWaveId, 3);
    EXPECT_EQ(saved.Pid, static_cast<uint64_t>(GamePlayer::Pid()));
    EXPECT_EQ(saved.Hp, hpAtSave);
    EXPECT_EQ(saved.TotalAddGold.value_or(-1), goldAtSave);
    ASSERT_TRUE(saved.BuffInfo);
    EXPECT_EQ(saved.BuffInfo->count(KeptBuff), 1u);
    ASSERT_TRUE(saved.RoomID);
    EXPECT_EQ(saved.RoomID->size(), 24u);

    // A fresh engine and process state over the same storage.
    MissionEndResultResume::TearDown();
    MissionEndResultResume::SetUp();
    EXPECT_EQ(MissionDataMgr::CanInsertMission(), 1);
    SceneLoader::InsertMission(1);
    ASSERT_TRUE(
        StepUntil([] { return Mission::ActiveMission() && MissionDataMgr::Data().BEnterThroughBackGame; }, 900));
    Mission* mission = Mission::ActiveMission();
    Character* hero = ActiveHero();
    ASSERT_TRUE(hero);
    ASSERT_TRUE(MissionWaveMgr::WaveMgr()->CurWave);
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->CurWave->WaveId, 3);
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->StartedWave, 0) << "resumed, not started from the top";
    EXPECT_EQ(MissionDataMgr::Data().BackGameWaveId, 3);
    EXPECT_EQ(MissionDataMgr::Data().RoomID, saved.RoomID) << "the same run";
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), saved.Hp);
    EXPECT_EQ(mission->BattleLevelMgr()->CurExp - mission->BattleLevelMgr()->FirstLevelExp(), saved.TotalAddExp);
    EXPECT_EQ(mission->DropMgr()->TotalAddGold, saved.TotalAddGold.value_or(0));
    EXPECT_EQ(mission->DropMgr()->MonsterGold, saved.TotalMonsterGold);
    EXPECT_TRUE(hero->BuffMgr()->GetBuffById(KeptBuff));
}
