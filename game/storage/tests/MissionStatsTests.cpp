// Mission statistics: entries made by reads, the end-of-fight record with its play
// event and mission report, a fight without a street mission or task, and the
// progress queries in creation order.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/storage/tests/ProfileFixture.h"

namespace {

// A test starts with a saved profile, pid 42 and account "acct", and empty recordings, so whatever
// it finds later comes from its own calls.
class MissionStatsTest : public storagetest::ProfileFixture {
protected:
    // The base goes first because it resets the managers, which would drop a profile made earlier.
    // TotalProgress 10 is the bar the tests play against: Fight with progress 10 finishes the
    // street task, with 4 it does not.
    void SetUp() override {
        ProfileFixture::SetUp();
        PlayerDataMgr::CreatePlayerData(42, "acct");
        Clean();
        task.TotalProgress = 10;
    }
    // Not dirty, nothing recorded.
    void Clean() {
        PlayerDataMgr::DoSaveData();
        // A pending save is written at most once a second of game time, so a step of 1.1 s passes
        // one interval. The loop has no bound of its own and ends only when NeedSave turns false.
        while (PlayerDataMgr::NeedSave()) {
            StepSeconds(1.1);
        }
        // Cleared after the stepping, so that events and SDK calls made while saving are dropped
        // too.
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
    }
    // Prepares what AddMissionData reads at the end of a fight: the running mission data and the
    // street task with its progress. It does not end the fight; the test calls AddMissionData
    // itself.
    void Fight(int32_t missionId, int32_t streetMissionId, int64_t progress, bool withTask = true) {
        MissionDataMgr::CreateMissionData(1, streetMissionId, missionId);
        LogMgr::Events.clear();  // the entry's own log
        SDKUtils::Calls.clear();
        task.SourceData->D[3] = progress;
        // The manager gets a pointer to the fixture's own member. The base TearDown sets it back
        // to null before that member is destroyed.
        MissionDataMgr::StreetTask = withTask ? &task : nullptr;
    }
    // Dereferences the result of Find, so the entry must already exist. A street mission's entry
    // has its own id: row 101 is kept under 1001 and row 150 under 1050.
    static const MissionSaveData& Entry(int32_t id) { return *PlayerDataMgr::Data()->MissionDatas.Find(id); }
    StreetTask task;
};

// The cases share one profile and run in order. The first makes the entry for mission 1, so later
// calls on that mission show whether the change itself marks the profile dirty, without the
// creation doing it.
TEST_F(MissionStatsTest, ReadsCreateEntriesAndMarkTheProfileDirty) {
    struct Case {
        const char* what;
        std::function<void()> run;
        bool dirty;
    };
    // The enter, anim, progress and fail calls change the entry but leave the profile clean. A
    // wave count marks it only when it rises: 0 does not beat 0, 2 beats 0, and a second 2 changes
    // nothing.
    const std::vector<Case> cases{
        {"GetBattleCount of a new mission", [] { EXPECT_EQ(PlayerDataMgr::GetBattleCount(1), 0); }, true},
        {"GetMissionWavePassCount of a known one", [] { EXPECT_EQ(PlayerDataMgr::GetMissionWavePassCount(1), 0); },
         false},
        {"AddMissionEnterCount", [] { PlayerDataMgr::AddMissionEnterCount(1); }, false},
        {"AddMissionAnimMark", [] { PlayerDataMgr::AddMissionAnimMark(1); }, false},
        {"AddTaskProgress", [] { PlayerDataMgr::AddTaskProgress(1, 9); }, false},
        {"AddBattleFail", [] { PlayerDataMgr::AddBattleFail(1, 2, false); }, false},
        {"CheckAddMissionWaveCount not above", [] { PlayerDataMgr::CheckAddMissionWaveCount(1, 0); }, false},
        {"CheckAddMissionWaveCount above", [] { PlayerDataMgr::CheckAddMissionWaveCount(1, 2); }, true},
        {"CheckAddMissionWaveCount equal", [] { PlayerDataMgr::CheckAddMissionWaveCount(1, 2); }, false},
        {"AddBattleCount", [] { PlayerDataMgr::AddBattleCount(2); }, true},
        {"GetDieCount of a new one", [] { EXPECT_EQ(PlayerDataMgr::GetDieCount(3), 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        EXPECT_EQ(PlayerDataMgr::NeedSave(), c.dirty);
        // Without this a dirty mark would carry over, and the next case expecting false would
        // fail.
        Clean();
    }
    const MissionSaveData& one = Entry(1);
    EXPECT_EQ(one.EnterCount, 1);
    EXPECT_EQ(one.AnimMark, 1);
    EXPECT_EQ(one.TaskProgress, 9);
    EXPECT_EQ(one.FailCount, 1);
    EXPECT_EQ(one.WaveCount, 2);
    EXPECT_EQ(Entry(2).BattleCount, 1);
    EXPECT_EQ(Entry(2).WaveCount, 4);  // a won mission counts as all waves passed
    EXPECT_FALSE(PlayerDataMgr::CanShowDevilRoomEvent(1, 1));
}

TEST_F(MissionStatsTest, EndOfFightRecordsBothEntriesTheEventAndTheReport) {
    PlayerDataMgr::AddMissionEnterCount(101);
    Fight(1, 101, 10);  // the street task is finished
    // Progress 10 of 10 makes this a win, so the mission and the street entry both gain a battle
    // and mission 1 gains no failure. The argument 3 ends up as its wave count.
    PlayerDataMgr::AddMissionData(3);
    EXPECT_EQ(Entry(1).BattleCount, 1);
    EXPECT_EQ(Entry(1).WaveCount, 3);
    EXPECT_EQ(Entry(1001).BattleCount, 1);
    EXPECT_EQ(Entry(1001).TaskProgress, 10);
    EXPECT_EQ(Entry(1).FailCount, 0);
    ASSERT_EQ(LogMgr::Events.size(), 1u);
    EXPECT_EQ(LogMgr::Events[0].name, "log_street");
    // Names and values alternate in one flat list, and the comparison covers their order as well.
    // The room id is taken from the running mission data instead of being written out.
    EXPECT_EQ(LogMgr::Events[0].pairs,
              (std::vector<std::string>{"streetmission_id", "101", "type", "2", "finish", "1", "gun_id", "-1",
                                        "room_id", MissionDataMgr::Data().RoomID.value()}));
    ASSERT_EQ(SDKUtils::Calls.size(), 1u);
    const SDKUtils::Call& track = SDKUtils::Calls[0];
    EXPECT_EQ(track.prefix, "MissionTrack");
    // An assert, because the indexing below needs seven arguments. any_cast wants the exact stored
    // type, so a number sent where text is expected throws instead of comparing unequal.
    ASSERT_EQ(track.args.size(), 7u);
    EXPECT_EQ(std::any_cast<std::string>(track.args[0]), "101");
    EXPECT_EQ(std::any_cast<std::string>(track.args[1]), "101");
    EXPECT_TRUE(std::any_cast<bool>(track.args[2]));  // entered exactly once
    EXPECT_EQ(std::any_cast<std::string>(track.args[3]), "42");
    EXPECT_EQ(std::any_cast<std::string>(track.args[4]), "acct");
    EXPECT_EQ(std::any_cast<int32_t>(track.args[5]), 1);
    EXPECT_EQ(std::any_cast<std::string>(track.args[6]), "completed");
}

TEST_F(MissionStatsTest, UnfinishedTaskAndStreetFiftyAndNoStreetMission) {
    struct Case {
        const char* what;
        int32_t street;
        bool withTask;
        int32_t slot;  // the street entry, 0: none
        // Expected count of play events and of SDK calls alike, since both are sent or left out
        // together.
        size_t playEvents;
    };
    // Street 150 still gets its entry, 1050, but sends nothing. The last three cases lack a street
    // mission, its table row or the task, and then the whole street part is skipped.
    for (const Case& c : {Case{"unfinished", 101, true, 1001, 1}, Case{"street 50", 150, true, 1050, 0},
                          Case{"no street mission", 0, true, 0, 0}, Case{"unknown row", 999, true, 0, 0},
                          Case{"no task", 101, false, 0, 0}}) {
        SCOPED_TRACE(c.what);
        Clean();
        Fight(1, c.street, 4, c.withTask);
        // Has to come after Fight. It also drops the entries of the case before, so a failure
        // count of 1 and a size of 1 can only come from the AddMissionData call below.
        PlayerDataMgr::Data()->MissionDatas.Clear();  // the entry's own count made one
        engine::LogCapture log;
        PlayerDataMgr::AddMissionData(2);
        // Progress 4 of 10 counts as a failure, and the mission's own entry records it in the
        // cases without a street part too.
        EXPECT_EQ(Entry(1).FailCount, 1);
        EXPECT_EQ(Entry(1).BattleCount, 0);
        if (c.slot) {
            EXPECT_EQ(Entry(c.slot).FailCount, 1);
            EXPECT_EQ(Entry(c.slot).TaskProgress, 4);
            EXPECT_FALSE(log.Contains(engine::LogType::Warning, "AddMissionData"));
        } else {
            EXPECT_EQ(PlayerDataMgr::Data()->MissionDatas.Size(), 1u);  // the mission's own entry only
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, "AddMissionData: no street mission"));
        }
        EXPECT_EQ(LogMgr::Events.size(), c.playEvents);
        EXPECT_EQ(SDKUtils::Calls.size(), c.playEvents);
    }
}

TEST_F(MissionStatsTest, QueriesWalkTheEntriesInCreationOrder) {
    // Without entries the current number starts at 1, while the two id queries give 0.
    EXPECT_EQ(PlayerDataMgr::GetCurrentMissionNo(), 1);
    EXPECT_EQ(PlayerDataMgr::GetMaxMissionId(), 0);
    EXPECT_EQ(PlayerDataMgr::GetUnlockMaxMissionId(), 0);
    PlayerDataMgr::AddBattleCount(10);                     // MissionNo 3: row 4 exists
    PlayerDataMgr::AddBattleCount(11);                     // MissionNo 1: row 2 exists
    PlayerDataMgr::GetBattleCount(999);                    // no row: skipped
    // Entry 10 leads to row 4, then entry 11 leads to row 2 and replaces it. The same entries made
    // in the other order would give 4.
    EXPECT_EQ(PlayerDataMgr::GetUnlockMaxMissionId(), 2);  // the last passing entry, not the largest
    EXPECT_EQ(PlayerDataMgr::GetCurrentMissionNo(), 3);
    // The id belongs to the entry with the highest MissionNo, 3 for mission 10; mission 11 has the
    // larger id but only MissionNo 1.
    EXPECT_EQ(PlayerDataMgr::GetMaxMissionId(), 10);
    PlayerDataMgr::GetBattleCount(1);  // MissionNo 1 again: the first one with 3 still wins
    EXPECT_EQ(PlayerDataMgr::GetMaxMissionId(), 10);
    // Not a count of entries: the profile holds four by now, 10, 11, 999 and 1.
    EXPECT_EQ(PlayerDataMgr::GetAllMissionCount(), 5);
}

TEST_F(MissionStatsTest, DeathsCountOnTheRunningMission) {
    engine::LogCapture log;
    PlayerDataMgr::ReocrdDieCount();  // no mission running
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ReocrdDieCount"));
    Mission* mission = engine::GameObject::Create("Mission2")->AddComponent<Mission>();
    MissionDeploy* deploy = TableMgr::GetDeploy<MissionDeploy>(2);
    ASSERT_NE(deploy, nullptr);
    // The deploy row ties the running mission to id 2, under which the deaths are counted, so it
    // is set before the first one is recorded.
    mission->SetMissionDeploy(deploy);
    ASSERT_EQ(Mission::ActiveMission(), mission) << "a mission scene is active from its creation";
    PlayerDataMgr::ReocrdDieCount();
    PlayerDataMgr::ReocrdDieCount();
    engine::Object::DestroyNow(mission->GetGameObject());
    // Read after the mission object is gone: the deaths are kept in the profile's entry. The call
    // made without a mission added nothing, so the count is 2 and not 3.
    EXPECT_EQ(PlayerDataMgr::GetDieCount(2), 2);
}

}  // namespace
