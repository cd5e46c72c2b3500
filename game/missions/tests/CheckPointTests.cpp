// The check-point store on its own: its load, the paced write, the start test for a
// mission without a record, after a wave end, after clearing and of another player, and
// the restore into a mission made by the combat kit.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/missions/MissionCheckPointMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/storage/LocalStorage.h"

namespace {

// Drives MissionCheckPointMgr through its static calls: a wave end fills a mission's record in
// memory, Update writes the store to LocalStorage as paced text, and the first access after a
// reset loads that text again. Manager and storage entry outlive a single test, so the fixture
// resets both before a test and the manager once more after it. WaveEnd reports one fixed set of
// totals for the tests to find again in the record, and Stored shows the written text. The last
// test goes the other way and pours a hand-made record into a running mission and its hero.
class CheckPointTest : public CombatTest {
protected:
    CheckPointTest() {
        MissionCheckPointMgr::ResetForTesting();
        // With only the manager reset, the next access would load the text a former test wrote.
        LocalStorage::Write(MissionCheckPointMgr::Key, nullptr);
    }
    ~CheckPointTest() override {
        MissionCheckPointMgr::ResetForTesting();
        GamePlayer::SetActiveCharacter(nullptr);
    }
    // The checks below show where the numbers go: 300 to TotalAddGold, 40 to TotalMonsterGold, 70
    // to TotalAddExp, 555 to Hp, the last 2 to BuffCount.
    static void WaveEnd(int32_t missionId, int32_t waveId, const std::vector<Buff*>& buffs = {}) {
        MissionCheckPointMgr::OnWaveEnd(missionId, waveId, {1.5f}, {}, {0.25f, 2}, 300, 40, 70, 555, buffs, nullptr, 2);
    }
    static std::string Stored() { return LocalStorage::Read<std::string>(MissionCheckPointMgr::Key); }
};

TEST_F(CheckPointTest, AMissionStartsFromItsCheckPointOnlyAfterAWaveEnd) {
    EXPECT_FALSE(MissionCheckPointMgr::CanStartFromCheckPoint(3));
    EXPECT_EQ(MissionCheckPointMgr::GetCheckPointWave(3), 0);
    WaveEnd(3, 4);
    EXPECT_TRUE(MissionCheckPointMgr::CanStartFromCheckPoint(3)) << "the first wave end makes and fills the record";
    EXPECT_EQ(MissionCheckPointMgr::GetCheckPointWave(3), 4);
    const MissionData& data = MissionCheckPointMgr::CheckPointData().at(3);
    EXPECT_EQ(data.Pid, static_cast<uint64_t>(GamePlayer::Pid()));
    EXPECT_EQ(data.TotalAddGold, 300);
    EXPECT_EQ(data.ItemGiveCount3, (std::vector<float>{0.25f, 2}));
    EXPECT_EQ(data.TotalMonsterGold, 40);
    EXPECT_EQ(data.TotalAddExp, 70);
    EXPECT_EQ(data.Hp, 555);
    EXPECT_EQ(data.BuffCount, 2);

    MissionCheckPointMgr::CreateNewCheckPointData(3);
    EXPECT_FALSE(MissionCheckPointMgr::CanStartFromCheckPoint(3)) << "a reset record has wave 0";
    WaveEnd(3, 2);
    MissionCheckPointMgr::Clear();
    EXPECT_FALSE(MissionCheckPointMgr::CanStartFromCheckPoint(3));
    EXPECT_EQ(MissionCheckPointMgr::GetCheckPointWave(3), 0);
}

TEST_F(CheckPointTest, AnotherPlayersRecordIsResetAndNotStartable) {
    WaveEnd(5, 3);
    MissionCheckPointMgr::CheckPointData().at(5).Pid = 999;
    // Asking has a side effect: the foreign record is reset and given the current player's id, so
    // the fields are read after this call.
    EXPECT_FALSE(MissionCheckPointMgr::CanStartFromCheckPoint(5));
    const MissionData& data = MissionCheckPointMgr::CheckPointData().at(5);
    EXPECT_EQ(data.LastWaveId, 0);
    EXPECT_EQ(data.Pid, static_cast<uint64_t>(GamePlayer::Pid()));
    EXPECT_TRUE(data.BuffInfo && data.BuffInfo->empty());
}

TEST_F(CheckPointTest, TheStoreIsWrittenAtMostOncePerSecondAndReadsBack) {
    WaveEnd(3, 4);
    EXPECT_TRUE(MissionCheckPointMgr::NeedSave());
    // 1.1 s lies past the one-second limit. The later steps of 0.5 s and 0.6 s add up to 1.1 s
    // after this write, so only the second of them may write.
    kit.StepSeconds(1.1f);
    MissionCheckPointMgr::Update();
    const std::string first = Stored();
    ASSERT_FALSE(first.empty());
    // A search from position 0 can match only at the start, which makes this a starts-with test.
    EXPECT_EQ(first.rfind("{\"3\":{", 0), 0u) << first;
    EXPECT_NE(first.find("\"ItemGiveCount2\":[]"), std::string::npos) << first;

    WaveEnd(3, 5);
    kit.StepSeconds(0.5f);
    MissionCheckPointMgr::Update();
    EXPECT_EQ(Stored(), first) << "within the second";
    kit.StepSeconds(0.6f);
    MissionCheckPointMgr::Update();
    EXPECT_NE(Stored(), first);
    EXPECT_FALSE(MissionCheckPointMgr::NeedSave());

    // The reset drops the memory but not the stored text, and loading that text does not mark the
    // store for writing.
    MissionCheckPointMgr::ResetForTesting();
    EXPECT_EQ(MissionCheckPointMgr::GetCheckPointWave(3), 5) << "loaded from the stored text";
    EXPECT_FALSE(MissionCheckPointMgr::NeedSave());
}

TEST_F(CheckPointTest, AnUnreadableStoreGivesAnEmptyOneMarkedForWriting) {
    // One field of the wrong type, as in the last text, is enough to empty the whole store.
    for (const char* text : {"", "not json", "[1,2]", "{\"3\":{\"LastWaveId\":\"x\"}}"}) {
        MissionCheckPointMgr::ResetForTesting();
        LocalStorage::Write(MissionCheckPointMgr::Key, std::string(text));
        EXPECT_TRUE(MissionCheckPointMgr::CheckPointData().empty()) << text;
        EXPECT_TRUE(MissionCheckPointMgr::NeedSave()) << text;
    }
    kit.StepSeconds(1.1f);
    MissionCheckPointMgr::Update();
    EXPECT_EQ(Stored(), "{}");
}

TEST_F(CheckPointTest, InsertMissionRestoresTheCheckPointAndRefusesAnotherMission) {
    Mission* mission = kit.StartMission({.id = 7, .waveCount = 3});
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    GamePlayer::SetActiveCharacter(hero);
    MissionData data;
    data.LastMissionId = 7;
    data.LastWaveId = 2;
    data.TotalAddExp = 30;
    data.BuffCount = 1;
    data.SumAdTimes = 3;
    data.TotalAddGold = 120;
    data.TotalMonsterGold = 15;
    data.ItemGiveCount = std::vector<float>{0.5f};
    data.BuffInfo = std::map<int32_t, int32_t>{{3, 1}, {987654, 4}};

    engine::LogCapture log;
    MissionCheckPointMgr::InsertMission(8, data);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "InsertMission MissionId Error, saveed MissionId:7 enterId:8"));
    // The refusal comes before the mission data is touched.
    EXPECT_FALSE(MissionDataMgr::Data().BEnterThroughBackGame);

    MissionCheckPointMgr::InsertMission(7, data);
    EXPECT_TRUE(MissionDataMgr::Data().BEnterThroughBackGame);
    EXPECT_EQ(MissionDataMgr::Data().BackGameWaveId, 2);
    EXPECT_EQ(MissionDataMgr::Data().SumAdTimes, 3);
    // The saved 30 counts on top of the first level's experience, not from zero.
    EXPECT_EQ(mission->BattleLevelMgr()->CurExp, 30 + mission->BattleLevelMgr()->FirstLevelExp());
    EXPECT_EQ(mission->RougeLikeMgr()->LeftBuff, 1);
    EXPECT_EQ(mission->DropMgr()->TotalAddGold, 120);
    EXPECT_EQ(mission->DropMgr()->MonsterGold, 15);
    EXPECT_EQ(mission->DropMgr()->ItemWaveGiveCount, (std::vector<float>{0.5f}));
    EXPECT_NE(hero->BuffMgr()->GetBuffById(3), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "987654")) << "a buff without a row is skipped";
    // This data is static and outlives the mission, so the restored values are cleared for the
    // tests that follow.
    MissionDataMgr::Data().SumAdTimes = 0;
    MissionDataMgr::Data().BEnterThroughBackGame = false;
    MissionDataMgr::Data().BackGameWaveId = 0;
}

}  // namespace
