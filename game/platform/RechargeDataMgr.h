#pragma once
// The purchase record, as far as the start-up code and the item service use it. A
// stand-in until the platform subsystem lands: the registration time is kept in memory,
// and with purchases switched off (as here) a new gun changes nothing.

#include <cstdint>
#include <vector>

class SlotInfo;

#include "engine/core/Log.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/TableMgr.h"

class RechargeDataMgr {
public:
    // Records the registration time once (the real one synchronises server time first).
    static void InitRegTime() {
        if (regTimeSet) return;
        regTimeSet = true;
        engine::Log::Info("RechargeDataMgr.InitRegTime");
    }

    static inline bool regTimeSet = false;

    // The purchase switch of row 1 of the purchase switch table (off here): whether
    // purchases are offered.
    static bool OpenRecharge() { return OpenRechargeOn; }
    static inline bool OpenRechargeOn = false;

    // The seven-day sign-in switch of row 1 of the purchase switch table (off here).
    static bool OpenSign() { return OpenSignOn; }
    static inline bool OpenSignOn = false;

    // A gun was obtained (raises the recorded highest gun rarity when purchases are on).
    static void OnGetGun(SlotInfo* slot) { ++GetGunCalls; }
    static inline int32_t GetGunCalls = 0;
    // A mission was passed, respectively lost in its first wave (recorded by mission id).
    static void OnMissionPass(int32_t missionId) { PassedMissions.push_back(missionId); }
    static void OnMissionFail(int32_t missionId) { FailedMissions.push_back(missionId); }
    static inline std::vector<int32_t> PassedMissions;
    static inline std::vector<int32_t> FailedMissions;

    // The ad switch of row 1 of the purchase switch table (false without the row).
    static bool OpenAd() {
        const RechargeSwitchDeploy* row = TableMgr::GetDeploy<RechargeSwitchDeploy>(1);
        return row && row->OpenAd;
    }
};
