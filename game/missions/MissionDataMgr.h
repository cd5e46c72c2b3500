#pragma once
// The current mission record, as far as start-up and the scene flow use it. Header only
// and in memory for now; the missions subsystem stores it and restores resumed missions.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/hero/ConsumeData.h"
#include "game/modes/SeasonTask.h"

class MissionData {
    ENGINE_RECORD(MissionData)
public:
    // ---- Stored (the record's JSON members, as far as they are described yet) ----
    // The player who owns the record.
    uint64_t Pid = 0;
    // Gold granted by wave ends so far (none until the first save).
    std::optional<int64_t> TotalAddGold;
    // The accumulated item counts of the three item pools.
    std::optional<std::vector<float>> ItemGiveCount;
    std::optional<std::vector<float>> ItemGiveCount2;
    std::optional<std::vector<float>> ItemGiveCount3;
    // In-battle experience beyond the first level's.
    int32_t TotalAddExp = 0;
    int64_t TotalMonsterGold = 0;
    // The wave to play next (0: nothing to resume).
    int32_t LastWaveId = 0;
    int32_t ResurgenceCount = 0;
    int64_t Hp = 0;
    // Buff id -> layer count, and buff id -> use count, at the last wave end.
    std::optional<std::map<int32_t, int32_t>> BuffInfo;
    std::optional<std::map<int32_t, int32_t>> BuffValidCount;
    std::optional<int64_t> EndlessScore;
    bool BEnterRandomStory = false;
    int32_t BEnterLuckyAd = 0;
    int32_t BuffCount = 0;
    bool BEnterThroughBackGame = false;
    int32_t BackGameWaveId = 0;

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
    // The rewarded ads watched in this run.
    int32_t SumAdTimes = 0;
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
    // The run is being resumed.
    static void MarkBackGame() { data_.BEnterThroughBackGame = true; }

    // Turns the stored record on or off (nothing is stored yet; the last value is kept).
    static void EnableData(bool enable) { Enabled = enable; }
    static inline bool Enabled = true;
    // The revives granted by the death screen in this run.
    static int32_t GetResurgenceCount() { return resurgenceCount_; }
    static void AddResurgenceCount() { ++resurgenceCount_; }
    // Forgets the run's record (counted until the record is stored).
    static void ClearMissionData() {
        ++ClearCount;
        resurgenceCount_ = 0;
    }
    static inline int32_t ClearCount = 0;

    // The resume point after a won wave: wave waveId is the next to play, with the wave's
    // drop counts, gold, experience above the first level, the hero's hit points, buffs,
    // equipment skills (by slot) and the buff picks left. Recorded until the record is stored.
    struct WaveEndRecord {
        int32_t missionId = 0;
        int32_t waveId = 0;
        int32_t itemWaveGiveCount = 0;
        int32_t itemWaveGiveCount2 = 0;
        int32_t itemWaveGiveCount3 = 0;
        int64_t totalAddGold = 0;
        int64_t monsterGold = 0;
        int32_t exp = 0;
        int64_t hp = 0;
        std::vector<int32_t> buffs;
        std::vector<int32_t> skillSlots;
        int32_t leftBuff = 0;
    };
    static void OnWaveEnd(WaveEndRecord record) { WaveEnds.push_back(std::move(record)); }
    static inline std::vector<WaveEndRecord> WaveEnds;
    // The street task of the fight in progress, or null (set by the street map).
    static inline ::StreetTask* StreetTask = nullptr;

private:
    static inline MissionData data_;
    static inline int32_t rooms_ = 0;
    static inline int32_t resurgenceCount_ = 0;
};
