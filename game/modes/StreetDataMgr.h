#pragma once
// The street map's saved state, as far as configuration reads it. Header only and in
// memory for now; the modes subsystem builds the stored street data behind the same calls.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/OrderedMap.h"
#include "game/config/TableMgr.h"
#include "game/config/TaskPoolDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/modes/SeasonTask.h"

// The saved state of one street.
class StreetInfo {
public:
    int32_t StreetId = 0;
    int32_t HeroId = 0;  // the hero shown for the street
    // Ability index -> its level, in insertion order.
    engine::OrderedMap<int32_t, int32_t> LevelUpInfo;
};

class StreetDataMgr {
public:
    // The saved state of a street, created when missing.
    static StreetInfo* GetStreetInfo(int32_t streetId) {
        auto [it, added] = streets_.try_emplace(streetId);
        if (added) it->second.StreetId = streetId;
        return &it->second;
    }
    // The selected street; setting it sends "OnChangeSelectStreetId".
    static int32_t SelectStreetId() { return selectStreetId_; }
    static void SetSelectStreetId(int32_t streetId) {
        selectStreetId_ = streetId;
        GameEventCenter::Send(GameEventName::OnChangeSelectStreetId);
    }
    // The position (from 1) of the first street the player has not passed; in memory
    // (CurrentStreetId) until the street data is stored.
    static int32_t GetCurrentStreetId() { return CurrentStreetId; }
    static inline int32_t CurrentStreetId = 1;
    // The highest mission passed on the street (0 until the street data is stored).
    static int32_t GetStreetPassMissionId(int32_t /*streetId*/) { return 0; }

    // A new task of the street task pool's row taskId for a street mission's run; null
    // (logged) without the row.
    static std::unique_ptr<StreetTask> CreateStreetTask(int32_t taskId) {
        StreetTaskPoolDeploy* row = TableMgr::GetDeploy<StreetTaskPoolDeploy>(taskId);
        if (!row) {
            Dbg::LogError("CreateStreetTask: no task row " + std::to_string(taskId));
            return nullptr;
        }
        return std::make_unique<StreetTask>(row);
    }
    // Opens the streets the passed missions unlock (counted until the street map is built).
    static void CheckStreetPass() { ++CheckStreetPassCount; }
    static inline int32_t CheckStreetPassCount = 0;

    // Forgets every street's state (tests, a new profile).
    static void ClearStreetInfo() { streets_.clear(); }

private:
    static inline std::map<int32_t, StreetInfo> streets_;
    static inline int32_t selectStreetId_ = 0;
};
