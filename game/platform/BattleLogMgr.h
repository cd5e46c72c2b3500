#pragma once
// The battle telemetry, as far as the combat core feeds it: counters of the mission and
// of the current wave. Header only until the platform subsystem sends them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionAutoPlayMgr.h"

class IDamageSource;

// One set of battle telemetry counters; so far the flags set to 1 when the player switches
// auto-play, respectively auto-select, on.
struct BattleRecord {
    int32_t bUseAutoAttack = 0;
    int32_t bUseAutoSelect = 0;
    // Active reloads: bars started, and presses in the perfect zone, the good zone, or
    // outside both.
    int32_t ReloadCount = 0;
    int32_t ReloadHighCount = 0;
    int32_t ReloadLowCount = 0;
    int32_t ReloadFailCount = 0;
};

class BattleLogMgr {
public:
    // A grenade hit the local hero.
    static void OnGrenadeHit() {
        ++MissionGrenadeHits;
        ++WaveGrenadeHits;
    }
    // A shot of the local hero hit: one shot and one hit, in both records.
    static void OnHit() {
        ++MissionShotCount;
        ++MissionHitCount;
        ++WaveShotCount;
        ++WaveHitCount;
    }
    // The local hero fired one shot (a shotgun's pellets are one): the bullet count of
    // both records. Which gun fired is not told apart until the platform subsystem lands.
    static void OnShoot(IDamageSource* source) {
        ++MissionTotalBulletCount;
        ++WaveTotalBulletCount;
    }
    // The local hero's second gun of the mission, and a switch to it.
    static void OnSecondGunInit(int64_t gunItemId) { SecondGunItemId = gunItemId; }
    static void OnSecondGunSwitch() { ++SecondGunSwitchCount; }
    // The local hero died, respectively was revived, in the mission's wave (recorded).
    struct WaveEntry {
        int32_t missionId = 0;
        int32_t waveId = 0;
    };
    static void OnDie(int32_t missionId, int32_t waveId) { Deaths.push_back({missionId, waveId}); }
    static void OnRevive(int32_t missionId, int32_t waveId) { Revives.push_back({missionId, waveId}); }
    // The local hero cast the skill item in the mission's wave: the play event
    // "log_castskill" (recorded until the platform subsystem sends it).
    struct CastEntry {
        int32_t missionId = 0;
        int32_t waveId = 0;
        int32_t skillId = 0;
    };
    static void OnCastSkill(int32_t missionId, int32_t waveId, int32_t skillId) {
        CastSkills.push_back({missionId, waveId, skillId});
    }
    static inline std::vector<CastEntry> CastSkills;
    // A wave started, respectively ended, in the mission: the wave telemetry (recorded).
    // The wave script passes type "2" for an ended wave.
    static void OnStartWave(int32_t missionId, int32_t waveId) { StartedWaves.push_back({missionId, waveId}); }
    struct FinishedWave {
        int32_t missionId = 0;
        int32_t waveId = 0;
        std::string type;
        bool bPassedAll = false;
    };
    static void OnFinishWave(int32_t missionId, int32_t waveId, const std::string& type, bool bPassedAll) {
        FinishedWaves.push_back({missionId, waveId, type, bPassedAll});
    }
    static inline std::vector<WaveEntry> StartedWaves;
    static inline std::vector<FinishedWave> FinishedWaves;
    // A mission's load began, respectively its scene is ready (and whether it is resumed).
    static void OnLoadMission(int32_t missionId) { LoadedMissions.push_back(missionId); }
    static void OnStartMission(int32_t missionId, bool bInsert) { StartedMissions.push_back({missionId, bInsert}); }
    struct StartEntry {
        int32_t missionId = 0;
        bool bInsert = false;
    };
    // A mission ended after waveId passed waves (recorded; the type is "2" for a fight).
    struct FinishedMission {
        int32_t missionId = 0;
        int32_t waveId = 0;
        bool bPassedAll = false;
        std::string type;
        int32_t extra = 0;
    };
    static void OnFinishMission(int32_t missionId, int32_t waveId, bool bPassedAll, const std::string& type,
                                int32_t extra) {
        FinishedMissions.push_back({missionId, waveId, bPassedAll, type, extra});
    }
    static inline std::vector<FinishedMission> FinishedMissions;
    static inline std::vector<int32_t> LoadedMissions;
    static inline std::vector<StartEntry> StartedMissions;
    // The local hero killed a creature, respectively hit a head: both records.
    static void OnKill() {
        ++MissionKillCount;
        ++WaveKillCount;
    }
    static void OnShootHead() {
        ++MissionHeadShotCount;
        ++WaveHeadShotCount;
    }
    // A finger rests on the battle screen this frame, respectively not: the frame's
    // duration goes to the mission's touch or no-touch time, unless the game is paused or
    // plays itself.
    static void OnTouchScreen() {
        if (CheckRecordScreenTime()) TouchScreenTime += engine::Time::DeltaTime();
    }
    static void OnNotTouchScreen() {
        if (CheckRecordScreenTime()) NotTouchScreenTime += engine::Time::DeltaTime();
    }
    static bool CheckRecordScreenTime() { return !GamePause::InPause() && !MissionAutoPlayMgr::IsAutoPlay(); }
    static inline float TouchScreenTime = 0;
    static inline float NotTouchScreenTime = 0;

    static inline std::vector<WaveEntry> Deaths;
    static inline std::vector<WaveEntry> Revives;
    static inline int32_t MissionKillCount = 0;
    static inline int32_t WaveKillCount = 0;
    static inline int32_t MissionHeadShotCount = 0;
    static inline int32_t WaveHeadShotCount = 0;
    static inline int64_t SecondGunItemId = 0;
    static inline int32_t SecondGunSwitchCount = 0;
    static inline int32_t MissionGrenadeHits = 0;
    static inline int32_t WaveGrenadeHits = 0;
    static inline int32_t MissionShotCount = 0;
    static inline int32_t MissionHitCount = 0;
    static inline int32_t WaveShotCount = 0;
    static inline int32_t WaveHitCount = 0;
    static inline int32_t MissionTotalBulletCount = 0;
    static inline int32_t WaveTotalBulletCount = 0;

    // The buff play events: "log_buff" (buff, reason) and "log_buff2" (buff, type),
    // recorded in order until the platform subsystem sends them.
    struct BuffEvent {
        std::string event;
        int32_t buffId = 0;
        std::string value;
        bool operator==(const BuffEvent&) const = default;
    };
    static void OnSelectBuff(int32_t buffId, const std::string& reason) {
        BuffEvents.push_back({"log_buff", buffId, reason});
    }
    static void OnSelectBuff2(int32_t buffId, const std::string& type) {
        BuffEvents.push_back({"log_buff2", buffId, type});
    }
    static inline std::vector<BuffEvent> BuffEvents;
    // The player left the mission for the city (recorded).
    static void OnBreakToCity(int32_t missionId, int32_t waveId) { BreaksToCity.push_back({missionId, waveId}); }
    static inline std::vector<WaveEntry> BreaksToCity;

    // The running mission's and the running wave's records.
    static inline BattleRecord MissionRecord;
    static inline BattleRecord WaveRecord;

    // The trial picks: "log_pickgun" (mission, wave, gun id) and "log_pickskill" (mission,
    // wave, skill id), recorded in order until the platform subsystem sends them.
    struct PickEvent {
        std::string event;
        int32_t missionId = 0;
        int32_t waveId = 0;
        int32_t id = 0;
        bool operator==(const PickEvent&) const = default;
    };
    static void OnPickGun(int32_t missionId, int32_t waveId, int32_t gunId) {
        PickEvents.push_back({"log_pickgun", missionId, waveId, gunId});
    }
    static void OnPickSkill(int32_t missionId, int32_t waveId, int32_t skillId) {
        PickEvents.push_back({"log_pickskill", missionId, waveId, skillId});
    }
    static inline std::vector<PickEvent> PickEvents;
    // The local hero rolled to another cover, counted in both records.
    static void OnRoll() {
        ++MissionRollCount;
        ++WaveRollCount;
    }
    static inline int32_t MissionRollCount = 0;
    static inline int32_t WaveRollCount = 0;
    // The active-reload bar: started, and its perfect, good and failed presses.
    static void OnStartReload() {
        ++MissionRecord.ReloadCount;
        ++WaveRecord.ReloadCount;
    }
    static void OnReloadHigh() {
        ++MissionRecord.ReloadHighCount;
        ++WaveRecord.ReloadHighCount;
    }
    static void OnReloadLow() {
        ++MissionRecord.ReloadLowCount;
        ++WaveRecord.ReloadLowCount;
    }
    static void OnReloadFail() {
        ++MissionRecord.ReloadFailCount;
        ++WaveRecord.ReloadFailCount;
    }

    // A street mission chosen on the street view (recorded).
    struct MissionClick {
        int32_t missionId, streetMissionId, streetId;
    };
    static void OnClickMission(int32_t missionId, int32_t streetMissionId, int32_t streetId) {
        MissionClicks.push_back({missionId, streetMissionId, streetId});
    }
    static inline std::vector<MissionClick> MissionClicks;
};
