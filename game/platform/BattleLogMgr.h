#pragma once
// The battle telemetry: what the player does in a mission, counted per mission and per
// wave, and the play events the battle code reports at its fixed moments (a mission is
// chosen, loaded, started, a wave starts and ends, the mission ends or is left). The
// "log_" lines go to the play-event log, the analytics actions through the SDK facade.
//
//   BattleLogMgr::OnLoadMission(1);            // the scene starts loading: new records
//   BattleLogMgr::OnStartMission(1, false);    // "log_mission" (start), normal missions only
//   BattleLogMgr::OnShoot(gun);                // one shot in both records
//
// "log_mission", "log_wave" and "OnWaveReport" are sent for normal missions (scene type 1)
// only; revives, deaths, picks, casts and buff choices in every kind of mission. Counting
// between missions goes into the last records and is dropped at the next load.

#include <cstdint>
#include <string>

class IDamageSource;

// One set of counters: the mission's, or the current wave's.
struct BattleRecord {
    float totalFps = 0;  // sum of the frame-rate samples
    int32_t fpsCount = 0;
    int32_t killCount = 0;
    int32_t totalBulletCount = 0;
    int32_t hitBulletCount = 0;
    int32_t hitHeadBulletCount = 0;
    // 1 when the auto-attack, respectively auto-select, switch was on when the record
    // started, or was switched on since.
    int32_t bUseAutoAttack = 0;
    int32_t bUseAutoSelect = 0;
    float startTime = 0;      // unscaled time at the start
    int32_t startOnline = 0;  // the player's online seconds at the start
    int32_t reviveTimes = 0;
    int32_t dieTimes = 0;
    int32_t grenadeHitTimes = 0;
    float TouchScreenTime = 0;  // seconds, mission record only
    float NotTouchScreenTime = 0;
    int32_t RollCount = 0;
    int32_t SecondGunId = 0;
    int32_t SecondGunSwitchCount = 0;
    int32_t SecondGunShootCount = 0;
    int32_t ReloadCountTotal = 0;
    int32_t ReloadCountHigh = 0;
    int32_t ReloadCountLow = 0;
    int32_t ReloadCountFail = 0;
};

class BattleLogMgr {
public:
    // The mission's record (from one load to the next) and the current wave's (from the
    // mission start or the last wave end to the next wave end).
    static inline BattleRecord battleMissionRecoded;
    static inline BattleRecord battleWaveRecord;
    // The mission was started as an inserted (resumed) mission; taken by the next wave start.
    static inline bool _bInsert = false;

    // ---- Counters (both records unless noted) ----
    // A shot of the hero's aimed bullets; also a second-gun shot when the source is the
    // active hero's Weapon2 gun.
    static void OnShoot(IDamageSource* source);
    // A bullet of the hero hit a creature: a shot and a hit, as stored logs count it.
    static void OnHit();
    static void OnShootHead();
    static void OnKill();
    static void OnGrenadeHit();
    static void OnRoll();
    static void OnStartReload();
    static void OnReloadHigh();
    static void OnReloadLow();
    static void OnReloadFail();
    static void OnSecondGunInit(int32_t gunId);
    static void OnSecondGunShoot();
    static void OnSecondGunSwitch();
    // One frame-rate sample (the counter measures once a second).
    static void OnCurrentFps(float fps);
    // The frame's duration into the mission record's touch or no-touch time, while
    // CheckRecordScreenTime holds.
    static void OnTouchScreen();
    static void OnNotTouchScreen();
    // Not paused and not auto-playing.
    static bool CheckRecordScreenTime();

    // ---- Events ----
    // A street mission was chosen (also the endless entry with 101, a versus match with 102).
    static void OnClickMission(int32_t missionId, int32_t streetMissionId, int32_t streetId);
    static void OnLoadMission(int32_t missionId);
    static void OnStartMission(int32_t missionId, bool bInsert);
    static void OnStartWave(int32_t missionId, int32_t waveId);
    // type: "2" a wave ended in play, "3" the player left the mission.
    static void OnFinishWave(int32_t missionId, int32_t waveId, const std::string& type, bool bPassedAll);
    static void OnFinishMission(int32_t missionId, int32_t waveId, bool bPassedAll, const std::string& type,
                                int32_t streetId);
    static void OnBreakToCity(int32_t missionId, int32_t waveId);
    static void OnRevive(int32_t missionId, int32_t waveId);
    static void OnDie(int32_t missionId, int32_t waveId);
    static void OnPickGun(int32_t missionId, int32_t waveId, int32_t gunid);
    static void OnPickSkill(int32_t missionId, int32_t waveId, int32_t skillId);
    static void OnCastSkill(int32_t missionId, int32_t waveId, int32_t skillId);
    static void OnSelectBuff(int32_t buffId, const std::string& reason);
    static void OnSelectBuff2(int32_t buffId, const std::string& type);
};
