#pragma once
// The versus mode. Its save (the cup and day resets, the next match's street, mission and
// lucky guns, the Fight page's box, the timed reward boxes, the eight pre-match offers and
// the rewards shown on return to the city) is built here; the match and its settlement
// are still the scene flow's stand-in members below (counted or settable).
//
//   PVPMgr::OnCheckReset();                 // after each successful server-time sync
//   PVPMgr::PVPData().rewardBoxesList;      // the profile's record, made on first access
//   PVPMgr::Get8Buff();                     // the pre-match offers (fewer when they run out)
//
// Static members only; main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/PVPData.h"
#include "game/progress/ItemIconData.h"
#include "game/storage/PlayerDataMgr.h"

class Creature;
class DamageParam;

class PVPMgr {
public:
    static constexpr int32_t PVP_STREET_MISSION_ID = 102;
    static constexpr int32_t BoxProgressItemId = 23;
    // An eight-offer draw gives up after this many attempts (a pool that cannot give eight).
    static constexpr int32_t MaxOfferAttempts = 200;

    // ---- The save ----
    // The profile's record, made with its defaults when it holds none (a record of its own,
    // never saved, while there is no profile).
    static ::PVPData& PVPData();
    // The period reset (cups to 0) and the local-day reset (allowance, next street, mission
    // and lucky guns).
    static void OnCheckReset();
    static void RandomStreetAndMission();
    // Three distinct gun item ids, the same for everybody on that date ("yyyy-MM-dd").
    static std::vector<int32_t> GetLuckyGunList(int32_t streetId, const std::string& dateText);

    // ---- The Fight page's box and the timed boxes ----
    static bool CanGetBox();
    // The items added, or null (not enough progress, or the progress could not be taken).
    static std::optional<std::vector<ItemIconData>> GetBoxReward();
    // Adds one timed box (the box row of the item's tableId); gives the item id.
    static int32_t AddDelayBox(int32_t itemId, int64_t count);
    static void RefreshDelayedBoxStartTime(PVPBoxData& box);
    static void SpeedUpDelayedBox(PVPBoxData& box);
    static void RemoveDelayedBoxData(const PVPBoxData& box);

    // ---- The pre-match offers ----
    // Eight rows of the versus buff pool: no row during the first nine attempts twice, a
    // buff of one layer never twice. Fewer (logged) when the pool cannot give eight.
    static std::vector<RougeLikePoolDeploy*> Get8Buff();
    // The draw of Get8Buff over any rows (the endless offers use it too): reseeds the shared
    // generator from the clock, then at most MaxOfferAttempts attempts for count offers.
    static std::vector<RougeLikePoolDeploy*> Draw8Buff(const std::vector<RougeLikePoolDeploy*>& rows,
                                                       int32_t count = 8);
    // The rows of the last Get8Buff.
    static inline std::vector<RougeLikePoolDeploy*> _buffRandomPools;

    // ---- Rewards shown on return to the city ----
    // The settled match's rewards not shown yet (already in the inventory).
    static inline std::vector<ItemIconData> _rewardDatas;
    static void TryShowPvpReward();
    static void PlayHomeAni1(int64_t count, std::function<void()> done);
    static void PlayHomeAni2(std::function<void()> done);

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
    // The versus scene is entered: the buffs chosen before the match go to the hero and the
    // match start is recorded (counted until the modes subsystem builds it).
    static void OnEnterPVPScene() { ++EnterPVPSceneCount; }
    static inline int32_t EnterPVPSceneCount = 0;
    // The versus mission's per-frame tick (counted).
    static void Update() { ++UpdateCount; }
    static inline int32_t UpdateCount = 0;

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
    static inline ::PVPData _detached;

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
