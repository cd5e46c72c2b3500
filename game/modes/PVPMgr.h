#pragma once
// The versus mode. Its save (the cup and day resets, the next match's street, mission and
// lucky guns, the Fight page's box, the timed reward boxes, the eight pre-match offers and
// the rewards shown on return to the city), the match against a recorded opponent and its
// settlement.
//
//   PVPMgr::OnCheckReset();                 // after each successful server-time sync
//   PVPMgr::PVPData().rewardBoxesList;      // the profile's record, made on first access
//   PVPMgr::Get8Buff();                     // the pre-match offers (fewer when they run out)
//   PVPMgr::OnMatch(missionId, done);       // "pvp_match": the opponent and his log
//   PVPMgr::Init();                         // a new match from that answer
//   PVPMgr::OnEnterPVPScene(); PVPMgr::StartMatch();  // either order; the clock runs
//   PVPMgr::Update();                       // each frame: replay, end at pktime
//
// The match clock runs on unscaled time; the opponent's steps are replayed strictly in log
// order once the clock has passed their time. The own steps are recorded in the same form
// and uploaded with the result, so that they can serve as another player's opponent.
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
#include "game/modes/PVPServer.h"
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

    // ---- The match ----
    // Asks the server for an opponent; done(true) once MatchResult is set. A failed call or
    // an answer that is not a match record gives done(false) and keeps MatchResult.
    static void OnMatch(int32_t missionId, std::function<void(bool)> done);
    static void Init();
    static void OnEnterPVPScene();
    static void StartMatch();
    static void Update();
    static bool IsOutsideMatch() { return bOutsideMatch; }
    // Adds to the own score in a versus scene (never below 0) and records it.
    static void AddScore(int64_t score);
    static void OnKillMonster(Creature* killed, DamageParam* param);
    static void PlayDeadDropScore(Creature* killed, int64_t score);
    static void OnHpChanged(int64_t hp, int64_t maxHp);
    static void OnMissionSuccess();
    static void GiveUp();
    // Applies one opponent step; false (logged, nothing changed) for a step that does not
    // read: an unknown type or a value not in its kind's form.
    static bool ProcessServerMessage(const FightStep& step);

    // ---- The settlement ----
    static void OnMatchOver();
    static int32_t CalcAddCup(bool isWin, int32_t myCup, int32_t enemyCup);
    // A match interrupted by the application closing: settled as a loss at the next check
    // for a resumable mission.
    static void OnCheckInsertMission(int32_t missionId);

    // ---- The match state (main thread; in memory only) ----
    // The clock as the HUD reads it: 0 until the pre-match buffs are applied.
    struct MatchClock {
        operator float() const;
        MatchClock& operator=(float seconds);
    };
    static inline MatchClock CurrTime;
    using PVPMatchResult = s2c_pvp_match;
    static inline s2c_pvp_match MatchResult{};
    static inline int64_t Score = 0;
    static inline PVPServer server;
    static inline bool IsWin = false;
    static inline bool bOutsideMatch = true;
    static inline bool& OutsideMatch = bOutsideMatch;
    static inline bool bSelectBuff = false;
    static inline int32_t PlayerKilled = 0;
    static inline int32_t PlayerHeadKilled = 0;
    static inline int32_t EnemyKilled = 0;
    static inline int32_t EnemyHeadKilled = 0;
    static inline int32_t EnemyHP = 1;
    static inline int32_t EnemyFullHP = 1;
    static inline int64_t EnemyScore = 0;
    static inline std::vector<int32_t> EnemyBuff;
    static inline float _currTime = 0;

private:
    static void Record(FightStepType type, std::string value);
    static void FreezeEnemies();
    static inline ::PVPData _detached;
    // The running match has been settled (cleared by Init).
    static inline bool _settled = false;
};

inline PVPMgr::MatchClock::operator float() const { return PVPMgr::bSelectBuff ? PVPMgr::_currTime : 0.0f; }
inline PVPMgr::MatchClock& PVPMgr::MatchClock::operator=(float seconds) {
    PVPMgr::_currTime = seconds;
    return *this;
}
