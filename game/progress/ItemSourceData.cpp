/*
 * Clears, copies and totals the stored values of one owned piece. A total starts from the base
 * value, which stands for level 1, and adds one step from EquipDataMgr for each level from 2 up.
 * Totals are worked out on each call, so a change of Level shows at once. The extra totals start
 * from the ornament part and are 0 without it.
 */
#include "game/progress/ItemSourceData.h"

#include <algorithm>

#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/progress/EquipDataMgr.h"

void GrenadesSourceData::Clear() {
    HOTFIX(GrenadesSourceData, Clear);
    DelayTime = 0;
    DamageFactor = 0;
    GrenadesRange = 0;
}

std::shared_ptr<GrenadesSourceData> GrenadesSourceData::Clone() const {
    HOTFIX(GrenadesSourceData, Clone);
    return std::make_shared<GrenadesSourceData>(*this);
}

void OrnamentSourceData::Clear() {
    HOTFIX(OrnamentSourceData, Clear);
    BaseExtraAtk = 0;
    BaseExtraHp = 0;
    BaseExtraReduceDmg = 0;
    // A null BuffData stays null; an existing one is emptied in place rather than dropped.
    if (BuffData) BuffData->clear();
}

std::shared_ptr<OrnamentSourceData> OrnamentSourceData::Clone() const {
    HOTFIX(OrnamentSourceData, Clone);
    return std::make_shared<OrnamentSourceData>(*this);
}

void ItemSourceData::Clear() {
    HOTFIX(ItemSourceData, Clear);
    Id = 0;
    Tid = 0;
    ItemId = 0;
    Level = 0;
    BaseAtk = 0;
    BaseHp = 0;
    BaseReduceDamage = 0;
    RandomWords.clear();
    // Lets go of the parts instead of clearing them, so another holder of the same part keeps its
    // values.
    GrenadesSourceData.reset();
    OrnamentSourceData.reset();
}

std::shared_ptr<ItemSourceData> ItemSourceData::Clone() {
    HOTFIX(ItemSourceData, Clone);
    if (GrenadesSourceData) GrenadesSourceData = GrenadesSourceData->Clone();
    if (OrnamentSourceData) OrnamentSourceData = OrnamentSourceData->Clone();
    return std::make_shared<ItemSourceData>(*this);
}

// Level 3 gives BaseAtk plus the steps for levels 2 and 3; at level 1 or below the loop does not
// run and the base comes back alone.
int64_t ItemSourceData::GetTotalAtk() const {
    HOTFIX(ItemSourceData, GetTotalAtk);
    int64_t total = BaseAtk;
    for (int32_t l = 2; l <= Level; ++l) total += EquipDataMgr::GetAtkLevelAdd(ItemId, l);
    return total;
}

int64_t ItemSourceData::GetTotalHp() const {
    HOTFIX(ItemSourceData, GetTotalHp);
    int64_t total = BaseHp;
    for (int32_t l = 2; l <= Level; ++l) total += EquipDataMgr::GetHpLevelAdd(ItemId, l);
    return total;
}

int64_t ItemSourceData::GetTotalReduceDmg() const {
    HOTFIX(ItemSourceData, GetTotalReduceDmg);
    int64_t total = BaseReduceDamage;
    for (int32_t l = 2; l <= Level; ++l) total += EquipDataMgr::GetReduceDmgLevelAdd(ItemId, l);
    return total;
}

int64_t ItemSourceData::GetNextLevelAtk() const {
    HOTFIX(ItemSourceData, GetNextLevelAtk);
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(ItemId);
    // Without a row the cap is the current level, so the result equals GetTotalAtk.
    const int32_t maxLevel = row ? row->MaxLevel : Level;
    int64_t total = BaseAtk;
    // Level 3 of MaxLevel 5 adds the steps 2, 3 and 4; at level 5 the cap holds and the current
    // total comes back.
    for (int32_t l = 2; l <= std::min(maxLevel, Level + 1); ++l) total += EquipDataMgr::GetAtkLevelAdd(ItemId, l);
    return total;
}

float ItemSourceData::GetTotalExtraAtk() const {
    HOTFIX(ItemSourceData, GetTotalExtraAtk);
    // A base of 0 or less counts as not having this bonus, so the level steps are left out too.
    if (!OrnamentSourceData || OrnamentSourceData->BaseExtraAtk <= 0) return 0;
    float total = OrnamentSourceData->BaseExtraAtk;
    for (int32_t l = 2; l <= Level; ++l) total += EquipDataMgr::GetExtraAtkLevelAdd(ItemId, l);
    return total;
}

float ItemSourceData::GetTotalExtraHp() const {
    HOTFIX(ItemSourceData, GetTotalExtraHp);
    if (!OrnamentSourceData || OrnamentSourceData->BaseExtraHp <= 0) return 0;
    float total = OrnamentSourceData->BaseExtraHp;
    for (int32_t l = 2; l <= Level; ++l) total += EquipDataMgr::GetExtraHpLevelAdd(ItemId, l);
    return total;
}

float ItemSourceData::GetTotalExtraReduceDamage() const {
    HOTFIX(ItemSourceData, GetTotalExtraReduceDamage);
    if (!OrnamentSourceData || OrnamentSourceData->BaseExtraReduceDmg <= 0) return 0;
    float total = OrnamentSourceData->BaseExtraReduceDmg;
    for (int32_t l = 2; l <= Level; ++l) total += EquipDataMgr::GetExtraReduceDamageLevelAdd(ItemId, l);
    return total;
}
