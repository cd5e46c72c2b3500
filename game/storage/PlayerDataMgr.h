#pragma once
// The player profile, as far as configuration reads it: the saved data of each mission.
// Header only and in memory for now; the storage subsystem builds the stored profile
// behind the same calls.

#include <cstdint>
#include <map>

// The player's saved data of one mission.
class MissionSaveData {
public:
    int32_t MissionId = 0;
    int64_t TaskProgress = 0;
};

// The stored player data, as far as the start-up code uses it.
class PlayerData {
public:
    int64_t Pid = 0;
    int32_t BattleStartCount = 0;
};

class PlayerDataMgr {
public:
    // The stored player data; setting it stores it at once (in memory until the storage
    // layer lands: DataWrites counts the stores).
    static PlayerData& Data() { return data_; }
    static void SetData(const PlayerData& data) {
        data_ = data;
        ++DataWrites;
    }
    static inline int32_t DataWrites = 0;
    // Marks the player data for storing.
    static void SavePlayerData() { Dirty = true; }
    static inline bool Dirty = false;

    // The saved data of a mission, created with zero counts when it does not exist yet.
    static MissionSaveData* GetMissionSaveData(int32_t missionId) {
        auto [it, added] = missionSaves_.try_emplace(missionId);
        if (added) it->second.MissionId = missionId;
        return &it->second;
    }
    // Forgets every mission's data (tests, a new profile).
    static void ClearMissionSaveData() { missionSaves_.clear(); }

private:
    static inline PlayerData data_;
    // A node map: the records keep their addresses while others are added.
    static inline std::map<int32_t, MissionSaveData> missionSaves_;
};
