// The in-progress fight record: its stored JSON form, the paced write, a new run, the
// resume check, the restore into a mission made by the combat kit, clearing and the
// new-monster notice.

#include <gtest/gtest.h>

#include <any>
#include <cctype>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/text/File.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/LuckyStoryMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/platform/SDKUtils.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/ui/battle/UiAutoAttackBtn.h"

namespace {

// The stored text of a default-constructed MissionData; the adjacent raw literals join into one
// string without breaks. It fixes both the member order and which members start as null, and the
// test below derives its other expected texts from it by replacing single members. A member added,
// renamed or moved in MissionData has to be changed here as well.
constexpr const char* ConstructedJson =
    R"({"Pid":0,"RoomID":null,"TotalAddGold":null,"ItemGiveCount":null,"ItemGiveCount2":null,"ItemGiveCount3":null,)"
    R"("TotalAddExp":0,"TotalMonsterGold":0,"LastStreetId":0,"LastStreetMissionId":0,"LastMissionId":0,)"
    R"("LastWaveId":0,"ResurgenceCount":0,"Hp":0,"BuffInfo":null,"BuffValidCount":null,"StartTime":0,)"
    R"("RoundList":null,"EndlessScore":null,"EndlessRecord":null,"BEnterRandomStory":false,"LastHeadKill":0,)"
    R"("LastBodyKill":0,"MasterList":null,"NewMonster":null,"BEnterLuckyAd":0,"SumAdTimes":0,"BuffCount":0,)"
    R"("BEnterThroughBackGame":false,"BackGameWaveId":0,"StreetTaskProgress":0,"ConsumeData":null,)"
    R"("AutoAttack":false,"AutoChoose":false})";

// The record, the endless score, the lucky story flag and the two event lists are static state
// that outlives a test, so the fixture resets them around each one. Tests that change a table row
// put it back themselves.
class MissionRecordTest : public CombatTest {
protected:
    void SetUp() override {
        MissionDataMgr::ResetForTesting();
        // OnWaveEnd copies this score and the story flag into the record, so values left by an
        // earlier test would show up in the saved run.
        EndlessMgr::Score = 0;
        LuckyStoryMgr::bEnterRandomStory = false;
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
    }
    void TearDown() override {
        LogMgr::RecordForTesting = false;
        MissionDataMgr::ResetForTesting();
        // Cleared before the base fixture tears down, so that GamePlayer no longer points at the
        // hero spawned by the kit while that runs.
        GamePlayer::SetActiveCharacter(nullptr);
        CombatTest::TearDown();
    }
    // The hero has to be the active character as well as spawned: InsertMission is given only a
    // mission id and the record, yet it restores this hero's hit points and buffs.
    Character* Hero() {
        Character* hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        return hero;
    }
    // A missing entry reads as empty text, so a search in it fails the expectation instead of
    // throwing.
    static std::string Stored() { return LocalStorage::ReadText(MissionDataMgr::Key).value_or(""); }
    // Counts writes by the line logged for each one. A message adds 0 or 1, and only messages seen
    // by the given capture count, so a test opens its capture after the writes it wants to leave
    // out.
    static size_t Writes(const engine::LogCapture& log) {
        size_t n = 0;
        for (const engine::LogMessage& m : log.Messages()) n += m.text.find("Save MissionData!") != std::string::npos;
        return n;
    }
};

// ---- The stored form ----

TEST_F(MissionRecordTest, ConstructedEmptyAndClearedRecordsWriteTheirMembersInOrderWithNulls) {
    EXPECT_EQ(engine::JsonWrite(MissionData{}), ConstructedJson);

    MissionDataMgr::CreateEmptyData();
    std::string empty = ConstructedJson;
    // Replaces the first match only, so each pattern carries the opening quote and the colon to
    // hit one member. An ASSERT leaves just this lambda: after a missing pattern the test goes on
    // with the text unchanged and fails at the comparison too.
    const auto set = [](std::string& text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    set(empty, R"("Pid":0)", R"("Pid":424242)");
    set(empty, R"("TotalAddGold":null)", R"("TotalAddGold":0)");
    set(empty, R"("LastWaveId":0)", R"("LastWaveId":1)");
    set(empty, R"("BuffInfo":null,"BuffValidCount":null)", R"("BuffInfo":{},"BuffValidCount":{})");
    set(empty, R"("MasterList":null,"NewMonster":null)", R"("MasterList":[],"NewMonster":{})");
    EXPECT_EQ(engine::JsonWrite(MissionDataMgr::Data()), empty);

    // Clearing keeps the run's gold, ids and hit points for the next run to overwrite.
    MissionData& data = MissionDataMgr::Data();
    // Values that differ from the empty record, to show which ones survive. LastMissionId,
    // ResurgenceCount and AutoAttack are expected back at 0 and false, while the gold of 40 and
    // the 90 hit points stay.
    data.LastMissionId = 2;
    data.LastWaveId = 3;
    data.Hp = 90;
    data.TotalAddGold = 40;
    data.ResurgenceCount = 1;
    data.AutoAttack = true;
    MissionDataMgr::ClearMissionData();
    // Starts from the empty record's text, so each member not replaced below must equal its empty
    // value after clearing.
    std::string cleared = empty;
    set(cleared, R"("TotalAddGold":0)", R"("TotalAddGold":40)");
    set(cleared, R"("LastWaveId":1)", R"("LastWaveId":0)");
    set(cleared, R"("Hp":0)", R"("Hp":90)");
    set(cleared, R"("EndlessRecord":null)", R"("EndlessRecord":{})");
    // Reads through the reference taken before the clearing, which therefore has to change the
    // record in place.
    EXPECT_EQ(engine::JsonWrite(data), cleared);
}

TEST_F(MissionRecordTest, RunningRecordWritesDecimalKeysEnumNamesAndReadsBack) {
    MissionData data;
    data.Pid = 7;
    data.RoomID = "0123456789ABCDEF01234567";
    // 1.5 and 0.25 are exact in binary, so their decimal text is short and can be compared
    // literally.
    data.ItemGiveCount = std::vector<float>{1.5f, 0.25f};
    // The maps are optional and hold no value at first, so each is emplaced before it is
    // dereferenced. Key 12 goes in before 3, but the text has "3" first: the order is numeric,
    // where sorting the keys as text would put "12" first.
    data.BuffInfo.emplace();
    (*data.BuffInfo)[12] = 2;
    (*data.BuffInfo)[3] = 1;
    data.EndlessRecord.emplace();
    (*data.EndlessRecord)[EEndlessEventType::HEAD_HIT] = 4;
    // The list under a key keeps its own order, 2 before 1, unlike the keys of the map.
    data.NewMonster.emplace();
    (*data.NewMonster)[1] = {2, 1};
    data.EndlessScore = 900;
    data.ConsumeData = {{5, 1}};
    const std::string text = engine::JsonWrite(data);
    for (const char* part :
         {R"("RoomID":"0123456789ABCDEF01234567")", R"("ItemGiveCount":[1.5,0.25])", R"("BuffInfo":{"3":1,"12":2})",
          R"("EndlessScore":900)", R"("EndlessRecord":{"HEAD_HIT":4})", R"("NewMonster":{"1":[2,1]})",
          R"("ConsumeData":[{"ItemId":5,"ItemCount":1}])"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;

    MissionData back;
    std::string error;
    ASSERT_TRUE(engine::JsonRead(text, back, &error)) << error;
    // Comparing the two texts covers each written member at once, including those left null.
    EXPECT_EQ(engine::JsonWrite(back), text);
}

TEST_F(MissionRecordTest, LoadKeepsDefaultsForMissingMembersAndReplacesAnUnreadableRecord) {
    // Stored before the first call of Data(), which loads the record; a later write would not be
    // picked up without another reset.
    LocalStorage::Write(MissionDataMgr::Key, std::string(R"({"Pid":424242,"LastMissionId":2,"EndlessScore":null})"));
    EXPECT_EQ(MissionDataMgr::Data().LastMissionId, 2);
    // An explicit null and a missing member both end up without a value.
    EXPECT_FALSE(MissionDataMgr::Data().EndlessScore.has_value());
    EXPECT_FALSE(MissionDataMgr::Data().TotalAddGold.has_value());
    // 0 is the constructed default, while an empty record has 1 here, so this shows that the
    // stored text was read and not replaced.
    EXPECT_EQ(MissionDataMgr::Data().LastWaveId, 0);

    MissionDataMgr::ResetForTesting();
    // Unreadable in two ways: text where Pid needs a number, and no closing brace.
    LocalStorage::Write(MissionDataMgr::Key, std::string(R"({"Pid":"not a number")"));
    EXPECT_EQ(MissionDataMgr::Data().LastWaveId, 1) << "an empty record in its place";
    // Moves past the one-second pacing, so that the next Update may write.
    kit.StepSeconds(1.2f);
    MissionDataMgr::Update();
    EXPECT_NE(Stored().find(R"("LastWaveId":1)"), std::string::npos) << "written at the next tick";
}

// ---- Pacing ----

TEST_F(MissionRecordTest, ChangesWithinASecondMakeOneWriteAndNoChangeNoWrite) {
    MissionDataMgr::Data();  // the empty record is marked
    // Gets the write of the new record out of the way before the capture opens. The second
    // measured below starts at this write.
    kit.StepSeconds(1.1f);
    MissionDataMgr::Update();
    engine::LogCapture log;
    MissionDataMgr::RecordEnterLuckyAd();
    // The record has changed, but no time has passed since the last write, so this tick must leave
    // it marked and unwritten.
    MissionDataMgr::Update();
    MissionDataMgr::AddResurgenceCount();
    kit.StepSeconds(0.5f);
    SaveDataMgr::Update();
    EXPECT_EQ(Writes(log), 0u) << "within the second of the last write";
    // 0.5 and 0.6 make 1.1 seconds since the last write, so this tick writes, and one write
    // carries both changes.
    kit.StepSeconds(0.6f);
    SaveDataMgr::Update();
    EXPECT_EQ(Writes(log), 1u);
    EXPECT_NE(Stored().find(R"("ResurgenceCount":1)"), std::string::npos);
    EXPECT_NE(Stored().find(R"("BEnterLuckyAd":1)"), std::string::npos);
    // Each step is longer than the pacing, so only the lack of a change can hold back a write
    // here.
    for (int i = 0; i < 4; ++i) {
        kit.StepSeconds(1.1f);
        SaveDataMgr::Update();
    }
    EXPECT_EQ(Writes(log), 1u);
}

TEST_F(MissionRecordTest, PauseAndQuitWriteAMarkedRecordAtOnce) {
    MissionDataMgr::Data();
    // Flushes the new record first, so that the only change the first event finds is the one made
    // in the loop.
    kit.StepSeconds(1.1f);
    MissionDataMgr::Update();
    // The writer thread's store slowed down: the file changes before the event returns only
    // when the event waits for it.
    hp::ScopedPatch slow("LocalStorage.StoreQueued", [](hp::Call& call) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Runs the patched function itself, so the store still happens, only 30 milliseconds
        // later.
        call.Body();
    });
    // Reads the file itself instead of asking LocalStorage, so a store still waiting in its queue
    // shows up as unchanged bytes.
    const auto onDisk = [] {
        return engine::File::ReadAllBytes(LocalStorage::StorageFolder() + "/" + MissionDataMgr::Key).value;
    };
    for (bool quit : {false, true}) {
        engine::LogCapture log;
        // Disabling stores Pid as 0, which CanInsertMission later refuses. No time is stepped
        // after the previous write, so the pacing alone would hold this change back; the event has
        // to write regardless.
        MissionDataMgr::EnableData(false);  // the hero's death, just before leaving
        const engine::Bytes before = onDisk();
        if (quit) {
            GameWorld::OnApplicationQuit();
        } else {
            GameWorld::OnApplicationPause(true);
        }
        EXPECT_NE(onDisk(), before) << quit;
        EXPECT_EQ(Writes(log), 1u) << quit;
        EXPECT_NE(Stored().find(R"("Pid":0)"), std::string::npos) << quit;
        // Enabling changes the record again and SaveIfChanged makes the second write, so the pause
        // after it adds none. This also puts a different record on disk for the quit pass, which
        // would otherwise find Pid 0 already stored and see no change in the bytes.
        MissionDataMgr::EnableData(true);
        MissionDataMgr::SaveIfChanged();
        GameWorld::OnApplicationPause(true);
        EXPECT_EQ(Writes(log), 2u) << "nothing marked, nothing written";
    }
    GameWorld::OnApplicationPause(false);
}

// ---- A new run ----

TEST_F(MissionRecordTest, NewRunHoldsItsIdsATaskARoomIdAndLogsStreetEntries) {
    // Fixes the round list, so the run's copy can be compared exactly, order included.
    EndlessPatch rounds("EndlessMgr.GetRoundList", [](hp::Call& call) {
        call.SetResult(std::vector<int32_t>{3, 1, 2});
    });
    // The story flag and the resurgence count are set as if left by a previous run; starting a new
    // one must put both back.
    LuckyStoryMgr::bEnterRandomStory = true;
    MissionDataMgr::Data().ResurgenceCount = 2;
    MissionDataMgr::CreateMissionData(1, 2, 2);
    const MissionData& data = MissionDataMgr::Data();
    EXPECT_EQ(data.LastStreetId, 1);
    EXPECT_EQ(data.LastStreetMissionId, 2);
    EXPECT_EQ(data.LastMissionId, 2);
    EXPECT_EQ(data.ResurgenceCount, 0);
    EXPECT_EQ(data.RoundList.value_or(std::vector<int32_t>{}), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_FALSE(LuckyStoryMgr::bEnterRandomStory);
    ASSERT_TRUE(data.RoomID);
    ASSERT_EQ(data.RoomID->size(), 24u);
    // Accepts 0-9 and A-F only. The cast matters because isxdigit is undefined for a negative
    // char.
    for (char c : *data.RoomID) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::islower(c)) << c;
    ASSERT_TRUE(MissionDataMgr::StreetTask);
    EXPECT_EQ(MissionDataMgr::StreetTask->Deploy->id, TableMgr::GetDeploy<StreetMissionDeploy>(2)->taskId);
    ASSERT_EQ(LogMgr::Events.size(), 1u);
    EXPECT_EQ(LogMgr::Events[0].name, "log_street");
    // Names and values alternate in one flat list, with numbers already turned into text. The room
    // id must be the one the record holds, so the log entry can be matched with the run.
    EXPECT_EQ(LogMgr::Events[0].pairs, (std::vector<std::string>{"streetmission_id", "2", "type", "1", "gun_id", "-1",
                                                                 "room_id", *data.RoomID}));
    ASSERT_EQ(SDKUtils::Calls.size(), 1u);
    EXPECT_EQ(SDKUtils::Calls[0].prefix, "MissionTrack");
    ASSERT_EQ(SDKUtils::Calls[0].args.size(), 7u);
    // any_cast throws unless the argument was stored as exactly a std::string, so this checks its
    // type as well as its value.
    EXPECT_EQ(std::any_cast<std::string>(SDKUtils::Calls[0].args[6]), "enter");

    // A street beyond 49 logs nothing; street mission 0 (no row) has no task.
    StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(1);
    // The row belongs to the shared table, so its street is changed only around the call and then
    // put back.
    const int32_t street = row->streetId;
    row->streetId = 50;
    MissionDataMgr::CreateMissionData(50, 1, 1);
    row->streetId = street;
    // Both counts still stand at 1, from the first run alone.
    EXPECT_EQ(LogMgr::Events.size(), 1u);
    EXPECT_EQ(SDKUtils::Calls.size(), 1u);
    engine::LogCapture log;
    // The run of street mission 2 made a task, so StreetTask must be emptied here and not merely
    // left alone.
    MissionDataMgr::CreateMissionData(0, 0, 1);
    EXPECT_FALSE(MissionDataMgr::StreetTask);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "street mission 0 has no row"));
}

// ---- The resume check ----

TEST_F(MissionRecordTest, ResumeCheckAnswersOnlyTheOwnersRunOfAKnownNonVersusMission) {
    ::MissionDeploy* row = TableMgr::GetDeploy<::MissionDeploy>(1);
    ASSERT_TRUE(row);
    const ESceneType type = row->SceneType;
    // The answer is the mission id to resume, or 0 for none; cleared tells whether the check also
    // wipes the record. The two are separate: the unknown mission answers 0 but its record stays,
    // with 987654 still in LastMissionId.
    const struct {
        const char* name;
        uint64_t pid;
        int32_t missionId;
        ESceneType type;
        int32_t answer;
        bool cleared;
    } cases[] = {
        {"own run", 424242, 1, ESceneType::Normal, 1, false},
        {"hero down", 0, 1, ESceneType::Normal, 0, true},
        {"other player", 99, 1, ESceneType::Normal, 0, true},
        {"unknown mission", 424242, 987654, ESceneType::Normal, 0, false},
        {"versus", 424242, 1, ESceneType::PVP, 0, true},
    };
    for (const auto& c : cases) {
        // A case may have cleared the record, so each starts from a new run and then overwrites
        // only the owner and the scene type.
        MissionDataMgr::CreateMissionData(1, 1, c.missionId);
        MissionDataMgr::Data().Pid = c.pid;
        row->SceneType = c.type;
        // Keeps the function's behaviour and counts its calls. It is made inside the loop, so the
        // count starts at 0 for each case.
        hp::ScopedPatch givenUp("PVPMgr.OnCheckInsertMission", [](hp::Call& call) { call.Body(); });
        EXPECT_EQ(MissionDataMgr::CanInsertMission(), c.answer) << c.name;
        EXPECT_EQ(MissionDataMgr::Data().LastMissionId, c.cleared ? 0 : c.missionId) << c.name;
        EXPECT_EQ(givenUp.calls, c.type == ESceneType::PVP ? 1 : 0) << c.name;
    }
    row->SceneType = type;
}

// ---- Wave ends and the restore ----

TEST_F(MissionRecordTest, WaveEndRecordsTheResumePointAndTheEndlessStageRule) {
    Mission* mission = kit.StartMission({.waveCount = 5});
    Character* hero = Hero();
    MissionDataMgr::CreateMissionData(1, 1, 1);
    ASSERT_TRUE(MissionDataMgr::StreetTask);
    // This slot of the task's data is the progress that the wave end saves: the 6 comes back as
    // StreetTaskProgress.
    MissionDataMgr::StreetTask->SourceData->D[3] = 6;
    // The same buff twice gives one entry in the saved maps. Its layers are compared with the live
    // buff's own count, not with a fixed number, so the check holds whatever two additions come
    // to.
    hero->BuffMgr()->Add(10, hero, 0, nullptr);
    hero->BuffMgr()->Add(10, hero, 0, nullptr);
    Buff* buff = hero->BuffMgr()->GetBuffById(10);
    ASSERT_TRUE(buff);
    buff->ValidCount = 3;
    EndlessMgr::Score = 77;
    LuckyStoryMgr::bEnterRandomStory = true;
    // Each number is different, so two swapped arguments would show. 300, 40, 25 and 555 land in
    // TotalAddGold, TotalMonsterGold, TotalAddExp and Hp, and the final 2 in BuffCount.
    MissionDataMgr::OnWaveEnd(1, 4, std::vector<float>{1.2f}, std::nullopt, std::vector<float>{}, 300, 40, 25, 555,
                              hero->BuffMgr()->BuffList, nullptr, 2);
    const MissionData& data = MissionDataMgr::Data();
    EXPECT_EQ(data.LastWaveId, 4);
    EXPECT_EQ(data.ItemGiveCount.value_or(std::vector<float>{}), (std::vector<float>{1.2f}));
    // A list passed as nullopt stays without a value in the record.
    EXPECT_FALSE(data.ItemGiveCount2);
    EXPECT_EQ(data.TotalAddGold.value_or(-1), 300);
    EXPECT_EQ(data.TotalMonsterGold, 40);
    EXPECT_EQ(data.TotalAddExp, 25);
    EXPECT_EQ(data.Hp, 555);
    EXPECT_EQ(data.EndlessScore.value_or(-1), 77);
    EXPECT_TRUE(data.BEnterRandomStory);
    EXPECT_EQ(data.BuffCount, 2);
    EXPECT_EQ(data.StreetTaskProgress, 6);
    ASSERT_TRUE(data.BuffInfo && data.BuffValidCount);
    EXPECT_EQ(data.BuffInfo->at(10), buff->LayerCount);
    EXPECT_EQ(data.BuffValidCount->at(10), 3);

    // An endless mission saves its stage: the current one at the start, the next later.
    kit.MissionRow()->SceneType = ESceneType::Endless;
    ::MissionDeploy* row = TableMgr::GetDeploy<::MissionDeploy>(1);
    const ESceneType type = row->SceneType;
    row->SceneType = ESceneType::Endless;
    mission->EndlessMgr()->currentEndlessWave.stageId = 6;
    // The current stage is 6. Wave 1 saves 6 itself, wave 3 saves 6 + 1 = 7; the wave number
    // passed in is not what gets stored.
    for (auto [wave, expected] : {std::pair{1, 6}, std::pair{3, 7}}) {
        MissionDataMgr::OnWaveEnd(1, wave, std::nullopt, std::nullopt, std::nullopt, 0, 0, 0, 1, {}, nullptr, 0);
        EXPECT_EQ(data.LastWaveId, expected) << wave;
    }
    row->SceneType = type;
    kit.MissionRow()->SceneType = ESceneType::Normal;
}

TEST_F(MissionRecordTest, RestoreAtWaveFourBringsBackTheHeroGoldPicksAndTask) {
    Mission* mission = kit.StartMission({.waveCount = 5});
    Character* hero = Hero();
    MissionDataMgr::CreateMissionData(1, 1, 1);
    MissionData& data = MissionDataMgr::Data();
    // The record is filled by hand as a run that stopped at wave 4, with values unlike a fresh
    // mission's, so each check below can only pass through the restore.
    data.LastWaveId = 4;
    data.TotalAddExp = 30;
    data.Hp = 321;
    data.BuffCount = 2;
    data.EndlessScore = 12;
    data.TotalAddGold = 150;
    data.TotalMonsterGold = 45;
    data.ItemGiveCount = std::vector<float>{1.5f};
    data.ItemGiveCount3 = std::vector<float>{};
    data.StreetTaskProgress = 4;
    // One entry for each path: buff 10 is restored normally, 424242 has no table row, and buff 3
    // asks for 1000 layers.
    data.BuffInfo = std::map<int32_t, int32_t>{{10, 2}, {424242, 3}, {3, 1000}};
    data.BuffValidCount = std::map<int32_t, int32_t>{{10, 5}};
    hp::ScopedPatch tryShows("UiAutoAttackBtn.TryShow", [](hp::Call& call) { call.Body(); });
    engine::LogCapture log;

    MissionDataMgr::InsertMission(1, data);
    // The restore also writes to the record it is given, marking the run as resumed and noting the
    // wave it came back at.
    EXPECT_TRUE(data.BEnterThroughBackGame);
    EXPECT_EQ(data.BackGameWaveId, 4);
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->CurWave->WaveId, 4);
    // Of the total, 30 is the record's TotalAddExp; the rest is read from the manager, so the
    // check does not depend on the level table.
    EXPECT_EQ(mission->BattleLevelMgr()->CurExp, 30 + mission->BattleLevelMgr()->FirstLevelExp())
        << "the saved share, then the first level's";
    EXPECT_EQ(mission->RougeLikeMgr()->LeftBuff, 2);
    EXPECT_EQ(EndlessMgr::Score, 12);
    ASSERT_TRUE(MissionDataMgr::StreetTask);
    EXPECT_EQ(MissionDataMgr::StreetTask->GetCurProgress(), 4);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 321);
    EXPECT_EQ(mission->DropMgr()->TotalAddGold, 150);
    EXPECT_EQ(mission->DropMgr()->MonsterGold, 45);
    EXPECT_EQ(mission->DropMgr()->ItemWaveGiveCount.value_or(std::vector<float>{}), (std::vector<float>{1.5f}));
    EXPECT_FALSE(mission->DropMgr()->ItemWaveGiveCount3) << "an empty array is not restored";
    EXPECT_EQ(tryShows.calls, 1) << "the resumed mission offers its auto-attack switch";
    Buff* buff = hero->BuffMgr()->GetBuffById(10);
    ASSERT_TRUE(buff);
    // The saved count of 5 must replace the one the buff received when it was added again.
    EXPECT_EQ(buff->ValidCount, 5);
    // A damaged record: an unknown buff is skipped, a huge layer count is capped.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "saved buff 424242 has no row"));
    ASSERT_TRUE(hero->BuffMgr()->GetBuffById(3));
    EXPECT_LE(hero->BuffMgr()->GetBuffById(3)->LayerCount, 1);
}

TEST_F(MissionRecordTest, RestoreOfAnUnsavedRunStartsWaveOneAndAnotherMissionRestoresNothing) {
    Mission* mission = kit.StartMission({.waveCount = 3});
    Hero();
    MissionDataMgr::CreateMissionData(1, 1, 1);  // the first save never came
    // Puts the mission at wave 3 first, so that ending at wave 1 proves the restore moved it.
    MissionWaveMgr::WaveMgr()->CurWave = MissionWaveMgr::WaveMgr()->GetWave(3);
    MissionDataMgr::InsertMission(1, MissionDataMgr::Data());
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->CurWave->WaveId, 1);

    engine::LogCapture log;
    MissionDataMgr::ResetForTesting();
    MissionDataMgr::CreateMissionData(1, 1, 1);
    MissionDataMgr::Data().BuffCount = 3;
    // The record holds mission 1 but mission 2 is entered. The ids are compared before anything is
    // applied: the 3 saved picks do not reach LeftBuff, and the record is not marked as resumed.
    MissionDataMgr::InsertMission(2, MissionDataMgr::Data());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "InsertMission MissionId Error, saveed MissionId:1 enterId:2"));
    EXPECT_FALSE(MissionDataMgr::Data().BEnterThroughBackGame);
    EXPECT_EQ(mission->RougeLikeMgr()->LeftBuff, 0);
}

// ---- New monsters ----

TEST_F(MissionRecordTest, EachListedNewMonsterIsIntroducedOncePerRunAlsoAfterAResume) {
    MissionDataMgr::CreateMissionData(1, 1, 1);  // mission 1 lists monsters 1 and 2
    EXPECT_TRUE(MissionDataMgr::CheckNewMonster(1, 1));
    EXPECT_TRUE(MissionDataMgr::CheckNewMonster(1, 2));
    // The first call for monster 1 noted it in the record, so asking is itself what uses up the
    // introduction.
    EXPECT_FALSE(MissionDataMgr::CheckNewMonster(1, 1));
    EXPECT_FALSE(MissionDataMgr::CheckNewMonster(1, 3)) << "not listed";
    EXPECT_FALSE(MissionDataMgr::CheckNewMonster(1, 0));
    EXPECT_FALSE(MissionDataMgr::CheckNewMonster(424242, 1)) << "no row";

    // Saves at once, with no time stepped for the pacing. The reset then drops the record in
    // memory, so the next check has to load the stored one and still know monster 2.
    MissionDataMgr::DoSaveData();
    MissionDataMgr::ResetForTesting();  // a new process reads it back
    EXPECT_FALSE(MissionDataMgr::CheckNewMonster(1, 2));
    MissionDataMgr::ClearMissionData();
    // Clearing empties the noted monsters, so monster 2 counts as new again.
    EXPECT_TRUE(MissionDataMgr::CheckNewMonster(1, 2)) << "a new run";
    EXPECT_TRUE(MissionDataMgr::BFirstPass(1));
}

}  // namespace
