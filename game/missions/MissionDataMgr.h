#pragma once
// The current mission record, as far as start-up and the scene flow use it. Header only
// and in memory for now; the missions subsystem stores it and restores resumed missions.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/hero/ConsumeData.h"
#include "game/modes/SeasonTask.h"

class Buff;
class CharacterSkillData;
enum class EEquipSlot : int32_t;

class MissionData {
public:
    int32_t StreetId = 0;
    int32_t StreetMissionId = 0;
    int32_t MissionId = 0;
    // The mission row and street mission row of the last fight (the end record reads them).
    int32_t LastMissionId = 0;
    int32_t LastStreetMissionId = 0;
    // The room identifier sent with the focus-loss event.
    std::string RoomID;
    std::vector<::ConsumeData> ConsumeData;
    // Automatic attack and target choice allowed for this mission (a consumable sets them).
    bool AutoAttack = false;
    bool AutoChoose = false;
};

class MissionDataMgr {
public:
    static MissionData& Data() { return data_; }
    // Replaces the current record by a new one for that street, street mission and mission.
    static void CreateMissionData(int32_t streetId, int32_t streetMissionId, int32_t missionId) {
        data_ = MissionData{};
        data_.StreetId = streetId;
        data_.StreetMissionId = streetMissionId;
        data_.MissionId = missionId;
        data_.LastMissionId = missionId;
        data_.LastStreetMissionId = streetMissionId;
        data_.RoomID = std::to_string(++rooms_);
    }
    // Restores an interrupted mission's state into the active mission (recorded for now).
    static void InsertMission(int32_t missionId, MissionData& data) { InsertedMissionId = missionId; }

    // Marks the current record for saving (the missions subsystem writes it within a
    // second); counted until it does.
    static void Save() { ++SaveCount; }
    static inline int32_t SaveCount = 0;

    static inline int32_t InsertedMissionId = 0;

    // A wave of the mission ended: waveId is the next wave to play. Recorded (WaveEnds)
    // until the record keeps the state; the hero's buffs by identity only, and the
    // equipment's skills are not used.
    struct WaveEndEntry {
        int32_t missionId = 0;
        int32_t waveId = 0;
        std::vector<float> itemGiveCount;
        std::vector<float> itemGiveCount2;
        std::vector<float> itemGiveCount3;
        int64_t gold = 0;
        int64_t monsterGold = 0;
        int32_t exp = 0;
        int64_t curHp = 0;
        std::vector<const ::Buff*> buffList;
        int32_t buffCount = 0;
    };
    static void OnWaveEnd(int32_t missionId, int32_t waveId, const std::vector<float>& itemGiveCount,
                          const std::vector<float>& itemGiveCount2, const std::vector<float>& itemGiveCount3,
                          int64_t gold, int64_t monsterGold, int32_t exp, int64_t curHp,
                          const std::vector<::Buff*>& buffList,
                          const std::map<EEquipSlot, std::shared_ptr<CharacterSkillData>>& skillInfo,
                          int32_t buffCount) {
        WaveEnds.push_back({missionId, waveId, itemGiveCount, itemGiveCount2, itemGiveCount3, gold, monsterGold, exp,
                            curHp, std::vector<const ::Buff*>(buffList.begin(), buffList.end()), buffCount});
    }
    static inline std::vector<WaveEndEntry> WaveEnds;

    // The street task of the fight in progress, or null (set by the street map).
    static inline ::StreetTask* StreetTask = nullptr;

private:
    static inline MissionData data_;
    static inline int32_t rooms_ = 0;
};
