#pragma once
// The endless mode, as far as the scene flow and the kills use it. Header only and
// recording for now; the modes subsystem builds it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <optional>

#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "game/kernel/Dbg.h"
#include "game/modes/RougeLikeMgr.h"

class Creature;
class DamageParam;
class EndlessAddonDeploy;

// The endless events a run counts in the mission record.
enum class EEndlessEventType : int32_t {
    ZHUANPAN = 1,
    SUCK_BLOOD = 2,
    INSTANT_KILL = 3,
    HEAD_HIT = 4,
    MAX_ZHUANPAN = 5,
};
ENGINE_ENUM(EEndlessEventType, ZHUANPAN, SUCK_BLOOD, INSTANT_KILL, HEAD_HIT, MAX_ZHUANPAN)

// A stage of the endless run: its number (from 1) and the wave root it plays.
struct EndlessWave {
    int32_t stageId = 1;
    int32_t waveId = 0;
};

class EndlessMgr {
public:
    // The run's endless score (saved at wave ends, restored on resume).
    static inline int64_t Score = 0;
    // The order of the endless rounds for a new run; null until the mode draws one (set by
    // tests until the modes subsystem builds it).
    static std::optional<std::vector<int32_t>> GetRoundList() { return RoundList; }
    static inline std::optional<std::vector<int32_t>> RoundList;
    // Counts an instant kill in the mission's endless record, whatever the mode.
    static void OnInstantKill() { ++InstantKills; }
    static inline int32_t InstantKills = 0;
    // Counts a kill of the endless mode for its score.
    void OnKillMonster(Creature* killed, DamageParam* param) { ++Kills; }
    int32_t Kills = 0;

    // Starts the first stage of the endless mode in the active mission.
    void EnterStage() { ++EnterStageCount; }
    // Queues the rank rewards that are due as automatic pop-ups.
    static void TryShowEndlessReward() {}

    int EnterStageCount = 0;
    // Ends the endless run (its rewards, best score and result come with the modes
    // subsystem): counted.
    void OnMissionFinished() { ++MissionFinishedCount; }
    int32_t MissionFinishedCount = 0;

    // The running stage.
    EndlessWave currentEndlessWave;
    // Makes stage the running one (recorded in SwitchedStages; the stage's enemies and
    // wave come with the modes subsystem).
    void SwitchStage(int32_t stage, bool debugStart) {
        currentEndlessWave.stageId = stage;
        SwitchedStages.push_back(stage);
    }
    std::vector<int32_t> SwitchedStages;
    // Prepares the running stage's scenery, then calls action; the scenery loads come with
    // the modes subsystem, so the action runs at once (counted).
    void StartEndlessWave(const std::function<void()>& action) {
        ++StartEndlessWaveCount;
        if (action) action();
    }
    int32_t StartEndlessWaveCount = 0;
    // The add-on row of the current block of stages, or null (set by tests until the
    // modes subsystem draws it).
    static const EndlessAddonDeploy* GetAddonDeploy() { return AddonDeploy; }
    static inline const EndlessAddonDeploy* AddonDeploy = nullptr;

    // Counts one suck-blood event in the mission's endless record.
    void OnSuckBlood() { ++SuckBloods; }
    int32_t SuckBloods = 0;

    // The enemies' level: the current stage.
    int32_t GetMonsterLevel() const { return currentEndlessWave.stageId; }

    // A fixed creation seed that replaces the computed one when 1 or more.
    static inline int32_t DebugRandomSeed = 0;
    // The server's week number the creation seed depends on (set by whoever drives the mode).
    static inline int32_t ServerWeek = 0;
    // A creation seed from 1 to 20, fixed by stage, wave and server week.
    static int32_t GetCreateMonsterRandomSeed(int32_t waveId, int32_t stageId) {
        engine::Random::InitState(stageId + waveId * 1000 + ServerWeek * 100000);
        const int32_t drawn = engine::Random::Range(0, 20);
        Dbg::Log("random wave:" + std::to_string(waveId) + " seed:" + std::to_string(drawn));
        return drawn + 1;
    }

    // Eight rows of the endless mode's buff pool for its buff choice (fewer when the pool
    // has fewer), no row twice; with isRoll only rows of rarity above 1.
    static std::vector<RougeLikePoolDeploy*> Get8Buff(bool isRoll) {
        return RougeLikeMgr::DrawRows(RougeLikeMgr::PoolOfSceneType(ESceneType::Endless), 8, isRoll ? 2 : 0);
    }
    // The gold of the last result, and whether the main city plays its flying animation.
    static inline int64_t TotalGold = 0;
    static inline bool ShowGoldAnim = false;
    // The endless save record, as far as the battle HUD reads it: the day's best score.
    struct EndlessData {
        int64_t maxScore;
        // The day's bonus gun of the endless mode (item id; 0: none).
        int32_t gunId;
    };
    static inline EndlessData endlessData{};

    // A wheel prize of the endless run: a big one lengthens the wheel streak, any other
    // ends it; the longest streak is kept. The run's record keeps them with the modes
    // subsystem; until then they are counted here.
    static void OnZhuanpan(bool isBig) {
        ZhuanpanStreak = isBig ? ZhuanpanStreak + 1 : 0;
        if (ZhuanpanStreak > MaxZhuanpanStreak) MaxZhuanpanStreak = ZhuanpanStreak;
        ++ZhuanpanCount;
    }
    static inline int32_t ZhuanpanStreak = 0;
    static inline int32_t MaxZhuanpanStreak = 0;
    static inline int32_t ZhuanpanCount = 0;
    // The day state's refresh when the main city has loaded; counted until the endless
    // mode is built.
    static void Init() { ++InitCount; }
    static inline int32_t InitCount = 0;
};
