/*
 * Binds the records of the PVP, endless and box-shoot tables to their columns, and provides two
 * PVP lookups. PVPTierDeploy::GetTier sorts the tiers once into a shared static list and walks
 * that list on later calls, while PVPMonsterDeploy::GetDeployByWaveId scans its table afresh each
 * time. Both return pointers to table rows, which callers must not delete.
 */
#include "game/config/ModeDeploy.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"

ENGINE_REGISTER(PVPCfgDeploy) {
    r.Field("id", &PVPCfgDeploy::id);
    r.Field("pktime", &PVPCfgDeploy::pktime);
    r.Field("reviveCost", &PVPCfgDeploy::reviveCost);
    r.Field("boxMaxProcess", &PVPCfgDeploy::boxMaxProcess);
    r.Field("boxReward", &PVPCfgDeploy::boxReward);
    r.Field("luckyGunFactor", &PVPCfgDeploy::luckyGunFactor);
    r.Field("pvpMission", &PVPCfgDeploy::pvpMission);
    r.Field("matchTimeRange", &PVPCfgDeploy::matchTimeRange);
    r.Field("delayedBoxWeight", &PVPCfgDeploy::delayedBoxWeight);
    r.Field("firstBoxes", &PVPCfgDeploy::firstBoxes);
    r.Field("firstPVPBuffPool", &PVPCfgDeploy::firstPVPBuffPool);
    r.Field("killHostageScore", &PVPCfgDeploy::killHostageScore);
}

ENGINE_REGISTER(PVPTierDeploy) {
    r.Field("id", &PVPTierDeploy::id);
    r.Field("name", &PVPTierDeploy::name);
    r.Field("img", &PVPTierDeploy::img);
    // The lowest cup count that belongs to the tier; GetTier sorts and compares by this column.
    r.Field("cup", &PVPTierDeploy::cup);
    r.Field("winReward", &PVPTierDeploy::winReward);
    r.Field("loseReward", &PVPTierDeploy::loseReward);
    r.Field("tierUpReward", &PVPTierDeploy::tierUpReward);
}

ENGINE_REGISTER(PVPMonsterDeploy) {
    r.Field("id", &PVPMonsterDeploy::id);
    // Together with wave this forms the pair that GetDeployByWaveId searches for; id plays no part
    // in that search.
    r.Field("mission", &PVPMonsterDeploy::mission);
    r.Field("wave", &PVPMonsterDeploy::wave);
    r.Field("delay", &PVPMonsterDeploy::delay);
    r.Field("monsterId", &PVPMonsterDeploy::monsterId);
    r.Field("height", &PVPMonsterDeploy::height);
    r.Field("level", &PVPMonsterDeploy::level);
    r.Field("addonId", &PVPMonsterDeploy::addonId);
}

ENGINE_REGISTER(PVPBoxDeploy) {
    r.Field("id", &PVPBoxDeploy::id);
    r.Field("name", &PVPBoxDeploy::name);
    r.Field("unlockTime", &PVPBoxDeploy::unlockTime);
    r.Field("unlockCostPer18Min", &PVPBoxDeploy::unlockCostPer18Min);
    r.Field("ItemPool", &PVPBoxDeploy::ItemPool);
    r.Field("itemNum1", &PVPBoxDeploy::itemNum1);
    r.Field("ItemCFG1", &PVPBoxDeploy::ItemCFG1);
    r.Field("ItemCFG2", &PVPBoxDeploy::ItemCFG2);
    r.Field("ItemCFG3", &PVPBoxDeploy::ItemCFG3);
    r.Field("ItemCFG4", &PVPBoxDeploy::ItemCFG4);
    r.Field("cashRange", &PVPBoxDeploy::cashRange);
    r.Field("openEffect", &PVPBoxDeploy::openEffect);
    r.Field("VipItemPool", &PVPBoxDeploy::VipItemPool);
    r.Field("vipItemNum", &PVPBoxDeploy::vipItemNum);
    r.Field("noDelay", &PVPBoxDeploy::noDelay);
}

ENGINE_REGISTER(EndlessCfgDeploy) {
    r.Field("id", &EndlessCfgDeploy::id);
    r.Field("atk", &EndlessCfgDeploy::atk);
    r.Field("def", &EndlessCfgDeploy::def);
    r.Field("hp", &EndlessCfgDeploy::hp);
    r.Field("scoreFactor", &EndlessCfgDeploy::scoreFactor);
    r.Field("luckyGunFactor", &EndlessCfgDeploy::luckyGunFactor);
    r.Field("luckyHeroFactor", &EndlessCfgDeploy::luckyHeroFactor);
    r.Field("firstFightBuffPool", &EndlessCfgDeploy::firstFightBuffPool);
}

ENGINE_REGISTER(EndlessAddonDeploy) {
    r.Field("id", &EndlessAddonDeploy::id);
    r.Field("buffId", &EndlessAddonDeploy::buffId);
    r.Field("title", &EndlessAddonDeploy::title);
    r.Field("info", &EndlessAddonDeploy::info);
    r.Field("firstShow", &EndlessAddonDeploy::firstShow);
    r.Field("delay", &EndlessAddonDeploy::delay);
    r.Field("playerWaveBuff", &EndlessAddonDeploy::playerWaveBuff);
    r.Field("monsterRebron", &EndlessAddonDeploy::monsterRebron);
}

ENGINE_REGISTER(EndlessMonsterDeploy) {
    r.Field("id", &EndlessMonsterDeploy::id);
    // Unlike PVPMonsterDeploy, this record has a wave but no mission column.
    r.Field("wave", &EndlessMonsterDeploy::wave);
    r.Field("delay", &EndlessMonsterDeploy::delay);
    r.Field("monsterId", &EndlessMonsterDeploy::monsterId);
    r.Field("height", &EndlessMonsterDeploy::height);
}

ENGINE_REGISTER(EndlessRoundDeploy) {
    r.Field("id", &EndlessRoundDeploy::id);
    r.Field("ScenePath", &EndlessRoundDeploy::ScenePath);
    r.Field("nodeList", &EndlessRoundDeploy::nodeList);
    // Starts with a small letter here, while MissionDeploy registers "AStarPath". Each string
    // follows its own member's spelling, so the two are not interchangeable.
    r.Field("aStarPath", &EndlessRoundDeploy::aStarPath);
}

ENGINE_REGISTER(EndlessStageDeploy) {
    r.Field("id", &EndlessStageDeploy::id);
    r.Field("backto", &EndlessStageDeploy::backto);
}

ENGINE_REGISTER(EndlessRewardDeploy) {
    r.Field("id", &EndlessRewardDeploy::id);
    r.Field("interval", &EndlessRewardDeploy::interval);
    r.Field("reward", &EndlessRewardDeploy::reward);
}

ENGINE_REGISTER(EndlessRankRewardDeploy) {
    r.Field("id", &EndlessRankRewardDeploy::id);
    r.Field("reward", &EndlessRankRewardDeploy::reward);
}

ENGINE_REGISTER(BoxShootDeploy) {
    r.Field("id", &BoxShootDeploy::id);
    r.Field("box1Score", &BoxShootDeploy::box1Score);
    r.Field("box2Score", &BoxShootDeploy::box2Score);
    r.Field("box3Score", &BoxShootDeploy::box3Score);
    r.Field("box4Score", &BoxShootDeploy::box4Score);
    r.Field("scoreForDebris", &BoxShootDeploy::scoreForDebris);
    r.Field("combo", &BoxShootDeploy::combo);
    r.Field("comboFactor", &BoxShootDeploy::comboFactor);
    r.Field("unlockStreetID", &BoxShootDeploy::unlockStreetID);
}

namespace {
// The tiers sorted by cups, built once; the table is kept alive with them.
struct SortedTiers {
    // Kept apart from deploys being empty: a table that loaded without usable rows still counts as
    // built and is not read again.
    bool built = false;
    // Ascending by cup once built. These are bare pointers into the table that keep holds.
    std::vector<PVPTierDeploy*> deploys;
    std::shared_ptr<Table> keep;
};
// One instance for the whole run, created on the first call.
SortedTiers& Tiers() {
    static SortedTiers tiers;
    return tiers;
}
}  // namespace

// Finds the tier with the highest cup threshold that the given cup count reaches. The result is
// null only when there are no tiers at all.
PVPTierDeploy* PVPTierDeploy::GetTier(int32_t cup) {
    HOTFIX_STATIC(PVPTierDeploy, GetTier, cup);
    SortedTiers& t = Tiers();
    if (!t.built) {
        TableT<PVPTierDeploy> table = TableMgr::GetTable<PVPTierDeploy>();
        // If the table is not available, built stays false and the next call tries again.
        if (table) {
            t.built = true;
            // Sharing ownership of the table stops its rows from being freed while deploys still
            // points at them. It also means the sorted list stays with this table for the rest of
            // the run.
            t.keep = table.table;
            for (PVPTierDeploy* row : table)
                if (row) t.deploys.push_back(row);
            // The stable sort leaves tiers with equal cup in table order. As the search below runs
            // from the back, the last of such equals in the table is the one returned.
            std::stable_sort(t.deploys.begin(), t.deploys.end(),
                             [](const PVPTierDeploy* a, const PVPTierDeploy* b) { return a->cup < b->cup; });
        }
    }
    // Covers both a table that could not be obtained and one without rows, and it protects the
    // front() call at the end.
    if (t.deploys.empty()) {
        engine::Log::Error("PVPTierDeploy::GetTier: no tier rows");
        return nullptr;
    }
    // Walks from the highest threshold down and stops at the first one reached. With tiers at 0,
    // 100 and 300, a cup of 250 fails 300 and gets the 100 tier; exactly 300 gets the 300 tier.
    for (auto it = t.deploys.rbegin(); it != t.deploys.rend(); ++it)
        if ((*it)->cup <= cup) return *it;
    // A cup below every threshold falls back to the lowest tier: if that one starts at 10, a cup
    // of 5 still gets it.
    return t.deploys.front();
}

PVPMonsterDeploy* PVPMonsterDeploy::GetDeployByWaveId(int32_t missionId, int32_t curWave) {
    HOTFIX_STATIC(PVPMonsterDeploy, GetDeployByWaveId, missionId, curWave);
    // Both mission and wave must match, and the first such row in table order wins, so further
    // rows for the same pair are not reached through this method. There is no fallback to another
    // wave, unlike the endless case of MissionWaveDeploy::GetDeployByWaveId.
    for (PVPMonsterDeploy* row : TableMgr::GetTable<PVPMonsterDeploy>())
        if (row && row->mission == missionId && row->wave == curWave) return row;
    // A wave without a row is logged as an error and gives null, which callers have to check.
    engine::Log::Error("GetDeployByWaveId Null, missionId:" + std::to_string(missionId) + " waveId" +
                       std::to_string(curWave));
    return nullptr;
}
