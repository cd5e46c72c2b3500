#pragma once
// The city map: a chain of streets, each owning street missions. A street is passed when
// every one of its missions has been won once (its BattleCount above 0); the first street
// not passed is the current one. The model opens streets, pays each street's first-pass
// reward, grows the street talents, pays the offline income and builds the street tasks.
//
//   StreetDataMgr::GetCurrentStreetId();          // 1-based position in the street table
//   StreetDataMgr::CheckStreetPass();             // on each return from a mission
//   StreetDataMgr::OnEnterMainView();             // each time the Fight page shows
//
// The record lives in the player profile; without a profile (an offline run) the model works
// on a record of its own that is never saved. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/modes/StreetData.h"
#include "game/modes/StreetTask.h"

class StreetMissionDeploy;

class StreetDataMgr {
public:
    enum class AbilityState : int32_t { UNKNOWN = 0, LOCKED = 1, CAN_UNLOCK = 2, CAN_LEVEL_UP = 3, FULL = 4 };

    // ---- Streets ----
    // The profile's record, made (and the profile marked for saving) when it has none.
    static ::StreetData* StreetData();
    static int32_t SelectStreetId() { return _selectStreetId; }
    // Stores the street and sends "OnChangeSelectStreetId", even when unchanged.
    static void SetSelectStreetId(int32_t streetId);
    // When the main city has loaded: selects the current street and indexes the missions.
    static void Init();
    static void InitStreetDeployList();
    // The street's mission rows in table order; null for a street without missions.
    static const std::vector<StreetMissionDeploy*>* GetStreetList(int32_t streetId);
    static bool GetStreetPassState(int32_t streetId);
    static int32_t GetStreetPassMissionNum(int32_t streetId);
    // The MissionDataIndex of the passed mission with the greatest id; 0 when none.
    static int32_t GetStreetPassMissionId(int32_t streetId);
    static int32_t GetCurrentStreetId();
    // The street's record, made on first access with its default hero and talent 1 at level 1.
    static StreetInfo* GetStreetInfo(int32_t streetId);
    static int32_t GetStreetOpenTime(int32_t streetId);
    // Each street's chosen hero -> the street, in table order.
    static engine::OrderedMap<int32_t, int32_t> GetHeroIDStreetID();
    // Stamps the streets that have become open (on each return from a mission).
    static void CheckStreetPass();
    // Pays the first-pass reward of the street just passed and queues the map's opening step.
    static void OnEnterMainView();
    // The queued opening step: selects the new street's hero and plays the map's animation.
    static void StreetMapViewOpenAnim(std::function<void()> complete);
    static void SaveBeforeFightItem(std::vector<int32_t> items);
    // The saved pick, or an empty list (not stored) before any save.
    static std::vector<int32_t> GetBeforeFightSelect();

    // ---- Talents and offline income ----
    static AbilityState GetAbilityState(int32_t streetId, int32_t index);
    // Unlocks or levels up the talent: {level before, level after}; none when not allowed.
    static std::optional<std::pair<int32_t, int32_t>> AbilityLevelUp(int32_t streetId, int32_t index);
    // Recomputes the talent red dot (on entering the main city from the start screen).
    static void EnoughAbilityPointUnlock();
    static bool CanShowHeroViewLvUpRedDot() { return _canShowHeroViewLVUpRedDot; }
    static void OnClickHeroViewLvUpRedDot() { _canShowHeroViewLVUpRedDot = false; }
    // The street's income waiting now: the item and its count (whole periods up to the cap).
    static std::pair<int32_t, int64_t> GetStreetRewardMoneyCount(int32_t streetId);
    // Some passed street has waited past its income cap.
    static bool CheckRedDotStreetRewardMoney();
    // Collects the street's income; false when not a whole period is waiting.
    static bool GetStreetRewardMoney(int32_t streetId);

    // ---- Street tasks ----
    // A live task of the street task row, on a new record; null (logged) without the row.
    static std::unique_ptr<StreetTask> CreateStreetTask(int32_t taskId);
    // The gun item meets the street mission's task.
    static bool CheckGunInTaskCondition(int32_t streetMissionId, int32_t itemId);
    // The kind of gun the street mission's task asks for.
    static std::string GetTaskGunTypeName(int32_t streetMissionId);

    // Set: taken as the current street instead of the computed one (tests, developer panel).
    static inline std::optional<int32_t> CurrentStreetId;
    // Forgets the records, the index, the selection and the red dot (tests).
    static void ClearStreetInfo();

private:
    static inline int32_t _selectStreetId = 0;
    static inline std::map<int32_t, std::vector<StreetMissionDeploy*>> _streetDeployList;
    static inline bool _canShowHeroViewLVUpRedDot = false;
    // The record used while there is no profile.
    static inline ::StreetData _detached;
    // Streets whose income period is not positive, already reported (logged once each).
    static inline std::vector<int32_t> _noIncomeLogged;
};
