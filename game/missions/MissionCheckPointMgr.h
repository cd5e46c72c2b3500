#pragma once
// Check points: for each mission id, the state reached at its last saved wave end, in the
// mission record's form, so that a mission could restart at its last check point. Stored
// under "DATA_CHECKPOINT_01" as one JSON object keyed by the mission ids' decimal text.
//
//   MissionCheckPointMgr::OnWaveEnd(missionId, waveId, ...);   // marks the store
//   MissionCheckPointMgr::Update();                            // writes at most once a second
//   if (MissionCheckPointMgr::CanStartFromCheckPoint(id)) ...
//
// The fight resumes from the mission record instead: no part of the mission flow calls this
// store, and the storage layer's tick does not tick it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/hero/EquipedDataBase.h"
#include "game/kernel/RelayInterval.h"
#include "game/missions/MissionDataMgr.h"

class Buff;
class CharacterSkillData;

class MissionCheckPointMgr {
public:
    static constexpr const char* Key = "DATA_CHECKPOINT_01";

    // The records by mission id, loaded on first use.
    static std::map<int32_t, MissionData>& CheckPointData();
    // Reads the stored text; missing, empty or unreadable text gives an empty store that is
    // marked for writing.
    static void LoadCheckPointData();
    // Marks the store for writing.
    static void SaveCheckPointData() { _needSave = true; }
    static bool NeedSave() { return _needSave; }
    // Writes the store at once.
    static void DoSaveData();
    // The paced write: once the interval has passed and the store is marked.
    static void Update();

    // A record of the current player with a mission and a wave to start from; a record of
    // another player is reset and answers false.
    static bool CanStartFromCheckPoint(int32_t missionId);
    // Resets the mission's record (or makes one) for the current player.
    static void CreateNewCheckPointData(int32_t missionId);
    // The record's next wave, 0 without a record.
    static int32_t GetCheckPointWave(int32_t missionId);
    // Drops every record.
    static void Clear();
    // Saves the state at the end of a wave (the mission record's arguments; skillInfo is
    // not used).
    static void OnWaveEnd(int32_t missionId, int32_t waveId, const std::vector<float>& itemGiveCount,
                          const std::vector<float>& itemGiveCount2, const std::vector<float>& itemGiveCount3,
                          int64_t gold, int64_t monsterGold, int32_t exp, int64_t curHp,
                          const std::vector<Buff*>& buffList,
                          const std::map<EEquipSlot, std::shared_ptr<CharacterSkillData>>* skillInfo,
                          int32_t buffCount);
    // Restores a check point into the mission just loaded; a record of another mission is
    // refused (logged).
    static void InsertMission(int32_t missionId, const MissionData& data);

    // Forgets the store in memory and the pacing (tests).
    static void ResetForTesting();

private:
    static inline std::optional<std::map<int32_t, MissionData>> _checkPointData;
    static inline bool _needSave = false;
    static inline RelayInterval SaveInterval{1.0f};
};
