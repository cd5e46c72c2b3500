#pragma once
// The versus mode, as far as the scene flow and the item service use it. Header only;
// the modes subsystem builds it. Timed reward boxes are recorded in memory (DelayBoxes).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/storage/PlayerDataMgr.h"

class Creature;
class DamageParam;

// The buff choice made before a versus match: the pool row of each card, the marked card
// indexes (ascending) and whether the extra pick was earned.
struct RandomBuffAndSelectInfo {
    std::vector<int32_t> nineBuffRougePoolID;
    std::vector<int32_t> selectedBuffIndexes;
    bool haveSeenAD = false;
};

// The versus record, in memory until the modes subsystem stores it.
struct PVPSaveData {
    std::optional<::RandomBuffAndSelectInfo> RandomBuffAndSelectInfo;
    // The day's lucky guns of the versus mode (item ids).
    std::vector<int32_t> gunIdList;
};

class PVPMgr {
public:
    static PVPSaveData& PVPData() { return pvpData_; }
    // Eight rows of the versus buff pool (fewer when the pool has fewer), no row twice.
    static std::vector<RougeLikePoolDeploy*> Get8Buff() {
        return RougeLikeMgr::DrawRows(RougeLikeMgr::PoolOfSceneType(ESceneType::PVP), 8, 0);
    }

    // Counts a kill of the versus mode for its score.
    static void OnKillMonster(Creature* killed, DamageParam* param) { ++Kills; }
    static inline int32_t Kills = 0;
    // In a versus mission adds to the player's score (never below 0) and records the step
    // sent to the match; nothing outside one.
    static void AddScore(int64_t score) {
        Mission* mission = Mission::ActiveMission();
        ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
        if (!row || row->SceneType != ESceneType::PVP) return;
        Score = Score + score < 0 ? 0 : Score + score;
        ScoreSteps.push_back(score);
    }
    static inline int64_t Score = 0;
    static inline std::vector<int64_t> ScoreSteps;
    // The hero's hit points plus shield and full hit points, as the screen bar shows them;
    // recorded (newest last) in a versus mission only.
    static void OnHpChanged(int64_t hp, int64_t maxHp) {
        Mission* mission = Mission::ActiveMission();
        ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
        if (!row || row->SceneType != ESceneType::PVP) return;
        HpChanges.emplace_back(hp, maxHp);
    }
    static inline std::vector<std::pair<int64_t, int64_t>> HpChanges;
    // Queues the rank rewards that are due as automatic pop-ups.
    static void TryShowPvpReward() {}
    // The versus scene is entered: the buffs chosen before the match go to the hero and the
    // match start is recorded (counted until the modes subsystem builds it).
    static void OnEnterPVPScene() { ++EnterPVPSceneCount; }
    static inline int32_t EnterPVPSceneCount = 0;
    // The versus mission's per-frame tick (counted).
    static void Update() { ++UpdateCount; }
    static inline int32_t UpdateCount = 0;

    // Adds one timed reward box (the box row of the item's tableId); gives the item id.
    static int32_t AddDelayBox(int32_t itemId, int64_t count) {
        if (count != 1) Dbg::LogError("AddDelayBox count必须为1 itemId:" + std::to_string(itemId));
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
        const PVPBoxDeploy* box = item ? TableMgr::GetDeploy<PVPBoxDeploy>(item->tableId) : nullptr;
        if (!box) {
            Dbg::LogError("AddDelayBox: no box row, itemId:" + std::to_string(itemId));
            return itemId;
        }
        if (box->unlockTime < 1) {
            Dbg::LogError("宝箱的延迟时间不能为0 itemId:" + std::to_string(itemId) +
                          " boxid:" + std::to_string(box->id));
            return itemId;
        }
        DelayBoxes.push_back(box->id);
        PlayerDataMgr::SavePlayerData();
        return itemId;
    }
    static inline std::vector<int32_t> DelayBoxes;

    // True while no match is running (set by whoever drives the mode).
    static bool IsOutsideMatch() { return OutsideMatch; }
    static inline bool OutsideMatch = true;
    // A stored versus match is never resumed: it counts as given up (recorded here until
    // the mode settles it) and the record is cleared.
    static void OnCheckInsertMission(int32_t missionId) {
        GivenUpMissions.push_back(missionId);
        MissionDataMgr::ClearMissionData();
    }
    static inline std::vector<int32_t> GivenUpMissions;
    // A versus scene is not meant to run out of waves: only reported.
    // The player gave up the match, or lost it (counted until the mode is built).
    static void GiveUp() { ++GiveUpCount; }
    static inline int32_t GiveUpCount = 0;
    static void OnMissionSuccess() { Dbg::LogError("PVP通关了 你说气人不"); }

private:
    static inline PVPSaveData pvpData_;

public:
    // ---- The match, as the versus HUD reads it (settable until the mode replays logs) ----
    // The match clock in seconds.
    static inline float CurrTime = 0;
    // The opponent's score, hit points and buff ids from the replayed log.
    static inline int64_t EnemyScore = 0;
    static inline int64_t EnemyHP = 0;
    static inline int64_t EnemyFullHP = 0;
    static inline std::vector<int32_t> EnemyBuff;
    // Kills of each side.
    static inline int32_t PlayerKilled = 0;
    static inline int32_t EnemyKilled = 0;
    // The matched opponent.
    struct PVPMatchResult {
        std::string nick;
        int32_t face;
    };
    static inline PVPMatchResult MatchResult{};
    // Ends the outside-match state so that the clock runs (counted).
    static void StartMatch() {
        OutsideMatch = false;
        ++StartMatchCount;
    }
    static inline int32_t StartMatchCount = 0;
};
