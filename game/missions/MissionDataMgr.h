#pragma once
// The player's one in-progress fight record: made when a street mission starts, rewritten
// at the fight's start and at each wave end, cleared when the mission ends. Stored as JSON
// under "DATA_MISSION_02" so that a mission cut short by leaving the application resumes
// at its first unfinished wave with the hero's hit points, buffs, experience and gold.
//
//   MissionDataMgr::CreateMissionData(street, streetMission, mission);   // a new run
//   MissionDataMgr::OnWaveEnd(...);                                      // the resume point
//   if (int32_t id = MissionDataMgr::CanInsertMission()) ...;            // offer the resume
//
// Changes only mark the record; Update (from SaveDataMgr::Update) writes it at most once a
// second, and SaveIfChanged writes a marked record at once (the application quits or pauses).
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/hero/ConsumeData.h"
#include "game/kernel/RelayInterval.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/StreetTask.h"

class Buff;
class Character;
class CharacterSkillData;
class MissionDropMgr;
enum class EEquipSlot : int32_t;

// The stored record: one JSON member per field, in this order.
class MissionData {
    ENGINE_RECORD(MissionData)
public:
    MissionData() = default;

    uint64_t Pid = 0;  // 0 while the hero lies dead without a revival
    std::optional<std::string> RoomID;
    std::optional<int64_t> TotalAddGold;  // empty counts as 0
    std::optional<std::vector<float>> ItemGiveCount;
    std::optional<std::vector<float>> ItemGiveCount2;
    std::optional<std::vector<float>> ItemGiveCount3;
    int32_t TotalAddExp = 0;  // battle experience beyond the first level's
    int64_t TotalMonsterGold = 0;
    int32_t LastStreetId = 0;
    int32_t LastStreetMissionId = 0;
    int32_t LastMissionId = 0;  // 0: nothing to resume
    int32_t LastWaveId = 0;     // the wave (endless: the stage) to play next
    int32_t ResurgenceCount = 0;
    int64_t Hp = 0;
    std::optional<std::map<int32_t, int32_t>> BuffInfo;        // buff id -> layers
    std::optional<std::map<int32_t, int32_t>> BuffValidCount;  // buff id -> uses
    int32_t StartTime = 0;
    std::optional<std::vector<int32_t>> RoundList;
    std::optional<int64_t> EndlessScore;  // empty counts as 0
    std::optional<std::map<EEndlessEventType, int32_t>> EndlessRecord;
    bool BEnterRandomStory = false;
    int32_t LastHeadKill = 0;
    int32_t LastBodyKill = 0;
    std::optional<std::vector<int32_t>> MasterList;
    std::optional<std::map<int32_t, std::vector<int32_t>>> NewMonster;  // mission -> monsters
    int32_t BEnterLuckyAd = 0;
    int32_t SumAdTimes = 0;
    int32_t BuffCount = 0;  // buff picks left at the last wave end
    bool BEnterThroughBackGame = false;
    int32_t BackGameWaveId = 0;
    int64_t StreetTaskProgress = 0;
    // Stored as null while empty.
    std::vector<::ConsumeData> ConsumeData;
    bool AutoAttack = false;
    bool AutoChoose = false;
};

class MissionDataMgr {
public:
    static constexpr const char* Key = "DATA_MISSION_02";

    // The record, loaded (or made empty) on first use.
    static MissionData& Data();
    static void LoadMissionData();
    // Both only mark the record for writing (Save ignores its argument).
    static void SaveMissionData();
    static void Save(const MissionData* data = nullptr);
    // Writes the record at once.
    static void DoSaveData();
    // The per-frame tick: writes a marked record at most once per second.
    static void Update();
    // Writes the record now when it is marked (the application quits or goes to the
    // background, where the paced tick may never come).
    static void SaveIfChanged();
    static void CreateEmptyData();

    // The mission id of a resumable run, or 0.
    static int32_t CanInsertMission();
    static void ClearMissionData();
    static void CreateMissionData(int32_t streetId, int32_t streetMissionId, int32_t missionId);
    static void CreateStreetMissionTask(int32_t streetMissionId);
    static void AddStreetTaskLog(int32_t streetMissionId);
    // Restores a saved run into the mission that has just finished loading.
    static void InsertMission(int32_t missionId, MissionData& data);
    // The resume point reached at a wave end: waveId is the wave to play next.
    static void OnWaveEnd(int32_t missionId, int32_t waveId, const std::optional<std::vector<float>>& itemGiveCount,
                          const std::optional<std::vector<float>>& itemGiveCount2,
                          const std::optional<std::vector<float>>& itemGiveCount3, int64_t gold, int64_t monsterGold,
                          int32_t exp, int64_t curHp, const std::vector<Buff*>& buffList,
                          const std::map<EEquipSlot, std::shared_ptr<CharacterSkillData>>* skillInfo,
                          int32_t buffCount);
    static void SaveBuffInfo(const std::vector<Buff*>& buffList);
    // The restore steps a resume and a check point share: the saved buffs put back on the
    // hero (ids without a row skipped, layer counts kept within the row's), and the run's
    // gold and item counts given back to the drop manager.
    static void RestoreBuffs(Character* hero, const MissionData& data);
    static void RestoreDrops(MissionDropMgr* drops, const MissionData& data);
    static void SaveMasterList(const std::vector<int32_t>& list);
    static void RecordEnterLuckyAd();
    static void EnableData(bool b);
    static void AddResurgenceCount();
    static int32_t GetResurgenceCount();
    // True the first time a listed new monster of the mission shows in this run.
    static bool CheckNewMonster(int32_t missionId, int32_t monsterId);
    static bool BFirstPass(int32_t missionId);
    static void MarkBackGame();

    // The running street mission's task, or null. Not stored: its progress is copied into
    // StreetTaskProgress at each wave end and back on resume.
    static inline ::StreetTask* StreetTask = nullptr;

    // No record held, nothing marked, a fresh interval, no task (tests, a fresh process).
    static void ResetForTesting();

private:
    static void DestroyStreetTask();

    static inline std::unique_ptr<MissionData> _data;
    static inline bool _needSave = false;
    static inline RelayInterval SaveInterval{1.0f};
    static inline std::unique_ptr<::StreetTask> ownedTask_;
};
