/*
 * Binds the mission record types to their table columns by name and answers the lookups the game
 * makes over those rows. Most lookups ask TableMgr for a table and filter or scan it; the prop
 * tables are one per mission, so they are loaded by path through TableDatabase. Two function-local
 * statics hold results between calls: the wave lists grouped by mission and the prop tables by
 * mission id. The pointers handed out refer to table rows, which callers share and must not
 * delete, whereas DifficultyDeploy::GetDeploy builds a new record that the caller owns. Each
 * public lookup starts with HOTFIX_STATIC, given the same arguments as the method itself.
 */
#include "game/config/MissionDeploy.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/DeployCache.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"

// Only the columns MissionDeploy adds are bound here. The id that GetDropItems reads from a
// mission is declared in the SceneDeploy base. Each string is the registered name, so a member can
// be renamed in C++ without touching the data as long as its string stays.
ENGINE_REGISTER(MissionDeploy) {
    r.Field("AutoAttack", &MissionDeploy::AutoAttack);
    r.Field("AutoSelect", &MissionDeploy::AutoSelect);
    r.Field("SoundId", &MissionDeploy::SoundId);
    r.Field("Regions", &MissionDeploy::Regions);
    r.Field("MissionNo", &MissionDeploy::MissionNo);
    r.Field("WaveCount", &MissionDeploy::WaveCount);
    r.Field("SceneType", &MissionDeploy::SceneType);
    r.Field("AdRebornCount", &MissionDeploy::AdRebornCount);
    r.Field("BuffMaxDpsFac", &MissionDeploy::BuffMaxDpsFac);
    r.Field("BuffMaxHpFac", &MissionDeploy::BuffMaxHpFac);
    r.Field("AdTripleProb", &MissionDeploy::AdTripleProb);
    r.Field("passedMin", &MissionDeploy::passedMin);
    r.Field("passedMax", &MissionDeploy::passedMax);
    r.Field("masterCount", &MissionDeploy::masterCount);
    r.Field("AStarPath", &MissionDeploy::AStarPath);
    r.Field("masterPool", &MissionDeploy::masterPool);
    r.Field("enterGuideId", &MissionDeploy::enterGuideId);
}

// These objects are the elements of MissionWaveDeploy::luckyStoryType. Both members carry the JSON
// mark, as does the list that contains them. The two lists must stay the same length and order,
// because ids[0] belongs to weights[0] and so on.
ENGINE_REGISTER(StoryWeight) {
    r.Field("ids", &StoryWeight::ids).JsonObjectField();
    r.Field("weights", &StoryWeight::weights).JsonObjectField();
}

ENGINE_REGISTER(MissionWaveDeploy) {
    r.Field("id", &MissionWaveDeploy::id);
    r.Field("mission", &MissionWaveDeploy::mission);
    r.Field("wave", &MissionWaveDeploy::wave);
    r.Field("centerHitRatelimit", &MissionWaveDeploy::centerHitRatelimit);
    r.Field("attack", &MissionWaveDeploy::attack);
    r.Field("wait", &MissionWaveDeploy::wait);
    r.Field("characterCoverHpFactor", &MissionWaveDeploy::characterCoverHpFactor);
    r.Field("monsterCoverHpFactor", &MissionWaveDeploy::monsterCoverHpFactor);
    r.Field("coverAddHurtInterval", &MissionWaveDeploy::coverAddHurtInterval);
    r.Field("coverAddHurtFactor", &MissionWaveDeploy::coverAddHurtFactor);
    r.Field("luckyStoryType", &MissionWaveDeploy::luckyStoryType).JsonObjectField();
    r.Field("event_pool_id", &MissionWaveDeploy::event_pool_id);
    r.Field("reachLevel", &MissionWaveDeploy::reachLevel);
    r.Field("monsterHpFac", &MissionWaveDeploy::monsterHpFac);
    r.Field("monsterAtkFac", &MissionWaveDeploy::monsterAtkFac);
    r.Field("customBuff", &MissionWaveDeploy::customBuff);
}

ENGINE_REGISTER(MissionItemDropDeploy) {
    r.Field("id", &MissionItemDropDeploy::id);
    // GetDropItems reads the three pools and takes the first number of each entry as the item id.
    r.Field("ItemIdPool", &MissionItemDropDeploy::ItemIdPool);
    r.Field("ItemIdPool2", &MissionItemDropDeploy::ItemIdPool2);
    r.Field("ItemIdPool3", &MissionItemDropDeploy::ItemIdPool3);
    r.Field("BaseItemCount", &MissionItemDropDeploy::BaseItemCount);
    r.Field("BaseItemCount2", &MissionItemDropDeploy::BaseItemCount2);
    r.Field("BaseItemCount3", &MissionItemDropDeploy::BaseItemCount3);
    r.Field("WaveItemCount", &MissionItemDropDeploy::WaveItemCount);
    r.Field("WaveItemCount2", &MissionItemDropDeploy::WaveItemCount2);
    r.Field("WaveItemCount3", &MissionItemDropDeploy::WaveItemCount3);
}

ENGINE_REGISTER(MissionGoldDropDeploy) {
    r.Field("id", &MissionGoldDropDeploy::id);
    r.Field("TotalGoldCount", &MissionGoldDropDeploy::TotalGoldCount);
    r.Field("IncreaseWaveCount", &MissionGoldDropDeploy::IncreaseWaveCount);
    r.Field("IncreaseGold", &MissionGoldDropDeploy::IncreaseGold);
}

ENGINE_REGISTER(MissionExpDropDeploy) {
    r.Field("id", &MissionExpDropDeploy::id);
    r.Field("WaveExp", &MissionExpDropDeploy::WaveExp);
}

ENGINE_REGISTER(MissionFirstPassDropDeploy) {
    r.Field("id", &MissionFirstPassDropDeploy::id);
    r.Field("Gold", &MissionFirstPassDropDeploy::Gold);
    r.Field("Items", &MissionFirstPassDropDeploy::Items);
}

ENGINE_REGISTER(MissionDifficultyDeploy) {
    r.Field("id", &MissionDifficultyDeploy::id);
    r.Field("constx", &MissionDifficultyDeploy::constx);
    r.Field("fightNumber", &MissionDifficultyDeploy::fightNumber);
    r.Field("normalATK", &MissionDifficultyDeploy::normalATK);
    r.Field("normalDEF", &MissionDifficultyDeploy::normalDEF);
    r.Field("difficulty", &MissionDifficultyDeploy::difficulty);
    r.Field("fightNumberFac", &MissionDifficultyDeploy::fightNumberFac);
    r.Field("fightNumberRevertCount", &MissionDifficultyDeploy::fightNumberRevertCount);
}

ENGINE_REGISTER(DifficultyDeploy) {
    r.Field("id", &DifficultyDeploy::id);
    r.Field("debugS", &DifficultyDeploy::debugS);
    r.Field("debugN", &DifficultyDeploy::debugN);
    r.Field("debugHumanAttackMonsterTimeFac", &DifficultyDeploy::debugHumanAttackMonsterTimeFac);
    r.Field("debugMonsterAttackHumanTimeFac", &DifficultyDeploy::debugMonsterAttackHumanTimeFac);
    // The eight columns from view to coverGrow are the ones DifficultyDeploy::GetDeploy blends
    // between rows. A new column that should follow the curve needs a line there as well as here.
    r.Field("view", &DifficultyDeploy::view);
    r.Field("humanAttackMonsterTime", &DifficultyDeploy::humanAttackMonsterTime);
    r.Field("monsterAttackHumanTime", &DifficultyDeploy::monsterAttackHumanTime);
    r.Field("blockShootWait", &DifficultyDeploy::blockShootWait);
    r.Field("coverHP", &DifficultyDeploy::coverHP);
    r.Field("monsterHPGrow", &DifficultyDeploy::monsterHPGrow);
    r.Field("monsterAtkGrow", &DifficultyDeploy::monsterAtkGrow);
    r.Field("coverGrow", &DifficultyDeploy::coverGrow);
    r.Field("limitedAtk", &DifficultyDeploy::limitedAtk);
    r.Field("limitedDef", &DifficultyDeploy::limitedDef);
}

ENGINE_REGISTER(DifficultyPlusDeploy) {
    r.Field("id", &DifficultyPlusDeploy::id);
    r.Field("start", &DifficultyPlusDeploy::start);
    r.Field("end", &DifficultyPlusDeploy::end);
    r.Field("humanAttackMonsterTimeFactor", &DifficultyPlusDeploy::humanAttackMonsterTimeFactor);
    r.Field("monsterAttackHumanTimeFactor", &DifficultyPlusDeploy::monsterAttackHumanTimeFactor);
}

ENGINE_REGISTER(MissionNewMonsterDeploy) {
    r.Field("id", &MissionNewMonsterDeploy::id);
    r.Field("newMonster", &MissionNewMonsterDeploy::newMonster);
    r.Field("autoShow", &MissionNewMonsterDeploy::autoShow);
    // bossId has the same C++ type as newMonster but carries the extra ListColumn attribute, so
    // the two columns are not registered alike.
    r.Field("bossId", &MissionNewMonsterDeploy::bossId).FieldAttribute(TableDatabase::ListColumn);
}

ENGINE_REGISTER(MissionPropDeploy) {
    // The id is the wave number, since GetDeploy passes its waveId as the row key.
    r.Field("id", &MissionPropDeploy::id);
    r.Field("level", &MissionPropDeploy::level);
}

ENGINE_REGISTER(MissionScoreDeploy) {
    r.Field("id", &MissionScoreDeploy::id);
    r.Field("factorHead", &MissionScoreDeploy::factorHead);
    r.Field("factorBody", &MissionScoreDeploy::factorBody);
}

ENGINE_REGISTER(MissionSoundDeploy) {
    r.Field("id", &MissionSoundDeploy::id);
    r.Field("loop_ambients", &MissionSoundDeploy::loop_ambients);
    r.Field("Bgm", &MissionSoundDeploy::Bgm);
    r.Field("AudioReverbPreset", &MissionSoundDeploy::AudioReverbPreset);
    r.Field("reverbZoneMix", &MissionSoundDeploy::reverbZoneMix);
}

ENGINE_REGISTER(MissionTriggerDeploy) {
    r.Field("id", &MissionTriggerDeploy::id);
    r.Field("triggerClass", &MissionTriggerDeploy::triggerClass);
    r.Field("triggerParam", &MissionTriggerDeploy::triggerParam);
    r.Field("conditionClass1", &MissionTriggerDeploy::conditionClass1);
    r.Field("conditionParam1", &MissionTriggerDeploy::conditionParam1);
    r.Field("conditionClass2", &MissionTriggerDeploy::conditionClass2);
    r.Field("conditionParam2", &MissionTriggerDeploy::conditionParam2);
    r.Field("conditionClass3", &MissionTriggerDeploy::conditionClass3);
    r.Field("conditionParam3", &MissionTriggerDeploy::conditionParam3);
    r.Field("firstValid", &MissionTriggerDeploy::firstValid);
}

ENGINE_REGISTER(MissionEndLinkDeploy) {
    r.Field("id", &MissionEndLinkDeploy::id);
    r.Field("CurrencyType", &MissionEndLinkDeploy::CurrencyType);
    r.Field("Name", &MissionEndLinkDeploy::Name);
    r.Field("JumpTo", &MissionEndLinkDeploy::JumpTo);
    r.Field("img", &MissionEndLinkDeploy::img);
}

ENGINE_REGISTER(BattleLevelDeploy) {
    r.Field("id", &BattleLevelDeploy::id);
    r.Field("exp", &BattleLevelDeploy::exp);
}

// ---- MissionDeploy ----

int32_t MissionDeploy::GetMaxMissionNo() {
    // Scans the whole table on each call. The search starts at 0, so a table holding only negative
    // numbers also gives 0; rows numbered 3, 7 and 5 give 7.
    HOTFIX_STATIC(MissionDeploy, GetMaxMissionNo);
    int32_t max = 0;
    for (MissionDeploy* row : TableMgr::GetTable<MissionDeploy>())
        if (row && row->MissionNo > max) max = row->MissionNo;
    return max;
}

// An unknown mission gives false, the same answer as a known mission of another type. mType is
// compared with the numeric value of ESceneType.
bool MissionDeploy::IsMissionType(int32_t missionId, int32_t mType) {
    HOTFIX_STATIC(MissionDeploy, IsMissionType, missionId, mType);
    MissionDeploy* d = TableMgr::GetDeploy<MissionDeploy>(missionId);
    return d && static_cast<int32_t>(d->SceneType) == mType;
}

std::vector<MissionDeploy*> MissionDeploy::GetMissionDeployByMissionNo(int32_t min, int32_t max) {
    HOTFIX_STATIC(MissionDeploy, GetMissionDeployByMissionNo, min, max);
    // The vector is new on each call, but its pointers lead to the table's own rows. Bounds given
    // the wrong way round, such as min 5 and max 3, match nothing and end in the error log below.
    std::vector<MissionDeploy*> out = DeployRowsWhere(TableMgr::GetTable<MissionDeploy>(), [&](const MissionDeploy& d) {
        return d.MissionNo >= min && d.MissionNo <= max;
    });
    // Callers still receive a valid empty vector, so they can loop over the result without a
    // check.
    if (out.empty())
        engine::Log::Error("GetMissionDeployByMissionNo == null, min:" + std::to_string(min) +
                           " max:" + std::to_string(max));
    return out;
}

// ---- MissionWaveDeploy ----

MissionWaveDeploy* MissionWaveDeploy::GetDeployByWaveId(int32_t missionId, int32_t curWave) {
    // One pass does two jobs: it looks for the exact wave and, in case there is none, remembers
    // the highest wave of the mission. An exact match is returned whether or not the mission row
    // itself exists.
    HOTFIX_STATIC(MissionWaveDeploy, GetDeployByWaveId, missionId, curWave);
    MissionDeploy* mission = TableMgr::GetDeploy<MissionDeploy>(missionId);
    MissionWaveDeploy* highest = nullptr;
    for (MissionWaveDeploy* row : TableMgr::GetTable<MissionWaveDeploy>()) {
        if (!row || row->mission != missionId) continue;
        if (row->wave == curWave) return row;
        // The strict comparison keeps the first row in table order when two share the highest
        // wave.
        if (!highest || row->wave > highest->wave) highest = row;
    }
    // With waves 1, 2 and 3, asking for wave 9 gives the wave 3 row in an endless mission and an
    // error with null in another type. An endless mission without wave rows gives null with no
    // log, so callers must check the result in both cases.
    if (mission && mission->SceneType == ESceneType::Endless) return highest;
    engine::Log::Error("GetDeployByWaveId Null, missionId:" + std::to_string(missionId) + " waveId" +
                       std::to_string(curWave));
    return nullptr;
}

namespace {
// A function-local static is built on first use and lives until the program ends, which lets
// GetDeployTableByMission return a reference into it.
DeployGroupCache<MissionWaveDeploy>& WavesByMission() {
    static DeployGroupCache<MissionWaveDeploy> cache;
    return cache;
}
}  // namespace

const std::vector<MissionWaveDeploy*>& MissionWaveDeploy::GetDeployTableByMission(int32_t mission) {
    HOTFIX_STATIC(MissionWaveDeploy, GetDeployTableByMission, mission);
    auto& cache = WavesByMission();
    // A hit returns without asking TableMgr, so a list already stored does not pick up rows from a
    // table loaded later.
    if (const auto* list = cache.Find(mission)) return *list;
    // The handle is held in a local so that the rows filtered below and the table passed to Store
    // are the same one. The list is made of bare pointers into that table.
    TableT<MissionWaveDeploy> table = TableMgr::GetTable<MissionWaveDeploy>();
    return cache.Store(mission,
                       DeployRowsWhere(table, [&](const MissionWaveDeploy& w) { return w.mission == mission; }), table);
}

// ---- MissionItemDropDeploy ----

std::vector<int32_t> MissionItemDropDeploy::GetDropItems(int32_t minMissionNo, int32_t maxMissionNo, int32_t itemType) {
    // Collects ids mission by mission. A mission without a drop row or an entry with an unknown
    // item is logged and skipped, and the rest are still listed. When no mission lies in the
    // range, the helper logs it and the result is empty.
    HOTFIX_STATIC(MissionItemDropDeploy, GetDropItems, minMissionNo, maxMissionNo, itemType);
    std::vector<int32_t> out;
    for (MissionDeploy* mission : MissionDeploy::GetMissionDeployByMissionNo(minMissionNo, maxMissionNo)) {
        // The drop row is keyed by the mission's id, not by the MissionNo used for the range.
        MissionItemDropDeploy* drop = TableMgr::GetDeploy<MissionItemDropDeploy>(mission->id);
        if (!drop) {
            engine::Log::Error("找不到关卡的掉落配置, missionId:" + std::to_string(mission->id));
            continue;
        }
        // The pools are read in the order 2, 3, 1, and the result keeps that order. If the pools
        // hold 201, 301 and 101 in this sequence, the output is 201, 301, 101.
        for (const auto* pool : {&drop->ItemIdPool2, &drop->ItemIdPool3, &drop->ItemIdPool}) {
            for (const std::vector<int32_t>& entry : *pool) {
                // Guards the entry[0] read on the next line, which would be undefined for an empty
                // entry.
                if (entry.empty()) continue;
                // Only the first number matters here: an entry {501, 2, 10} contributes 501.
                int32_t itemId = entry[0];
                ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
                if (!item) {
                    engine::Log::Error("关卡掉落配置中配置了不存在的物品Id, missionId:" + std::to_string(mission->id) +
                                       " itemId:" + std::to_string(itemId));
                    continue;
                }
                if (static_cast<int32_t>(item->type) == itemType) out.push_back(itemId);
            }
        }
    }
    return out;
}

// ---- MissionPropDeploy ----

namespace {
// Maps a mission id to its table handle. Keeping the handles here means a table is loaded at most
// once per mission through GetTable.
std::unordered_map<int32_t, TableT<MissionPropDeploy>>& PropTables() {
    static std::unordered_map<int32_t, TableT<MissionPropDeploy>> dict;
    return dict;
}
}  // namespace

TableT<MissionPropDeploy> MissionPropDeploy::GetTable(int32_t missionId) {
    HOTFIX_STATIC(MissionPropDeploy, GetTable, missionId);
    auto& dict = PropTables();
    auto it = dict.find(missionId);
    if (it != dict.end()) return it->second;
    // The mission id is part of the path: mission 12 loads "battle/mission/mission_prop/prop_12".
    TableT<MissionPropDeploy> table = TableDatabase::Load<MissionPropDeploy>("battle/mission/mission_prop/prop_" +
                                                                             std::to_string(missionId));
    // Stored without testing the handle, so a mission that has no table does not trigger another
    // load on every call.
    dict[missionId] = table;
    return table;
}

MissionPropDeploy* MissionPropDeploy::GetDeploy(int32_t missionId, int32_t waveId) {
    HOTFIX_STATIC(MissionPropDeploy, GetDeploy, missionId, waveId);
    TableT<MissionPropDeploy> table = GetTable(missionId);
    // The handle is tested before use because GetTable may return one that holds no table; the
    // caller then gets null, with nothing logged here.
    return table ? table.GetSection(waveId) : nullptr;
}

// ---- DifficultyDeploy ----

std::unique_ptr<DifficultyDeploy> DifficultyDeploy::GetDeploy(float n, float min, float max) {
    HOTFIX_STATIC(DifficultyDeploy, GetDeploy, n, min, max);
    // All three rows are fetched and required up front, even though a blend uses at most two of
    // them. Missing data therefore shows up on the first call and not only for certain values of
    // n.
    DifficultyDeploy* d1 = TableMgr::GetDeploy<DifficultyDeploy>(1);
    DifficultyDeploy* d2 = TableMgr::GetDeploy<DifficultyDeploy>(2);
    DifficultyDeploy* d3 = TableMgr::GetDeploy<DifficultyDeploy>(3);
    if (!d1 || !d2 || !d3) {
        engine::Log::Error("DifficultyDeploy needs rows 1, 2 and 3");
        return nullptr;
    }
    // Writing to a new record leaves the shared table rows unchanged. Fields that are not assigned
    // below, such as id, keep their default values.
    auto result = std::make_unique<DifficultyDeploy>();
    // Clamp as the platform did: below min gives min, else above max gives max.
    if (n < min) n = min;
    else if (n > max) n = max;
    // Records the value after clamping: n 2.5 with max 2 is stored as 2.
    result->debugN = n;

    // Both ends start on the middle row with t at 0, so the blend yields row 2 unless a branch
    // below moves one end.
    const DifficultyDeploy* from = d2;
    const DifficultyDeploy* to = d2;
    float t = 0;
    // With min 0.5 and max 2, n 0.75 gives t = 0.25 / 0.5 = 0.5, halfway from row 1 to row 2. The
    // value 1 goes to the other branch with t 0, which is row 2, so the curve has no jump there.
    if (n < 1) {
        float span = 1 - min;
        if (span != 0) {  // a zero span leaves the middle row
            from = d1;
            t = (n - min) / span;
        }
    } else {
        float span = max - 1;
        // With min 0.5 and max 1, n reaches this branch as 1. Without the test, t would be 0 / 0,
        // a NaN that would spread into every blended field. For max 2 and n 1.5, t is 0.5, halfway
        // from row 2 to row 3.
        if (span != 0) {
            to = d3;
            t = (n - 1) / span;
        }
    }
    // The lambda copies t when it is created, so it has to come after the branches that set t. For
    // a 10, b 20 and t 0.25 it returns 12.5.
    auto lerp = [t](float a, float b) { return a + t * (b - a); };
    result->view = lerp(from->view, to->view);
    result->humanAttackMonsterTime = lerp(from->humanAttackMonsterTime, to->humanAttackMonsterTime);
    result->monsterAttackHumanTime = lerp(from->monsterAttackHumanTime, to->monsterAttackHumanTime);
    result->blockShootWait = lerp(from->blockShootWait, to->blockShootWait);
    result->coverHP = lerp(from->coverHP, to->coverHP);
    result->monsterHPGrow = lerp(from->monsterHPGrow, to->monsterHPGrow);
    result->monsterAtkGrow = lerp(from->monsterAtkGrow, to->monsterAtkGrow);
    result->coverGrow = lerp(from->coverGrow, to->coverGrow);
    return result;
}
