/*
 * Registers the columns of the hero skill records and turns their text parameters into objects
 * that do the real work. For passives, GetAttrParams is the common entry: GetValue,
 * GetOfflineAddFactor and GetExtraAttr fetch the object through it and forward the call, with a
 * logged fallback when it is null. GetDeploysByHeroId joins roles, street progress, abilities and
 * passives into one list, using AbilityDeploy::GetDeploy for the step from street to ability.
 */
#include "game/config/CharacterSkillDeploy.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"

ENGINE_REGISTER(CharacterSkillDeploy) {
    r.Field("id", &CharacterSkillDeploy::id);
    r.Field("Name", &CharacterSkillDeploy::Name);
    r.Field("Class", &CharacterSkillDeploy::Class);
    r.Field("Cd", &CharacterSkillDeploy::Cd);
    r.Field("CdType", &CharacterSkillDeploy::CdType);
    r.Field("CanCast", &CharacterSkillDeploy::CanCast);
    r.Field("ContTime", &CharacterSkillDeploy::ContTime);
    r.Field("HitId", &CharacterSkillDeploy::HitId);
    r.Field("ReleaseSound", &CharacterSkillDeploy::ReleaseSound);
    r.Field("EndSound", &CharacterSkillDeploy::EndSound);
    r.Field("LoopSound", &CharacterSkillDeploy::LoopSound);
    r.Field("DamageFactor", &CharacterSkillDeploy::DamageFactor);
    r.Field("HitHeadSubCd", &CharacterSkillDeploy::HitHeadSubCd);
    r.Field("Params", &CharacterSkillDeploy::Params);
}

ENGINE_REGISTER(PassivitySkillDeploy) {
    r.Field("id", &PassivitySkillDeploy::id);
    r.Field("HeroId", &PassivitySkillDeploy::HeroId);
    r.Field("PassivityType", &PassivitySkillDeploy::PassivityType);
    r.Field("desc", &PassivitySkillDeploy::desc);
    r.Field("Class", &PassivitySkillDeploy::Class);
    r.Field("Params", &PassivitySkillDeploy::Params);
}

ENGINE_REGISTER(CharacterPropDeploy) {
    r.Field("id", &CharacterPropDeploy::id);
    r.Field("Hp", &CharacterPropDeploy::Hp);
    r.Field("Atk", &CharacterPropDeploy::Atk);
    r.Field("Reduce", &CharacterPropDeploy::Reduce);
}

ENGINE_REGISTER(AbilityDeploy) {
    r.Field("id", &AbilityDeploy::id);
    r.Field("streetId", &AbilityDeploy::streetId);
    r.Field("index", &AbilityDeploy::index);
    r.Field("parentIndex", &AbilityDeploy::parentIndex);
    r.Field("passivityId", &AbilityDeploy::passivityId);
    r.Field("max", &AbilityDeploy::max);
    r.Field("start", &AbilityDeploy::start);
    r.Field("add", &AbilityDeploy::add);
    r.Field("unlockCost", &AbilityDeploy::unlockCost);
    r.Field("levelUpCost", &AbilityDeploy::levelUpCost);
    r.Field("icon", &AbilityDeploy::icon);
}

CharacterSkill::Param* CharacterSkillDeploy::GetExtraParam() {
    HOTFIX(CharacterSkillDeploy, GetExtraParam);
    // Every skill class reads its parameters: an empty column gives the class's defaults; an
    // empty or bad column is reported once for the row.
    return _paramCache.GetOrDefault(Params, CharacterSkill::FindClass(Class), "skill row " + std::to_string(id),
                                    [this](const std::string& error) {
                                        // The flag belongs to the row and is never reset, so after
                                        // the first report any later error of this row stays
                                        // silent, even one with a different text.
                                        if (_paramErrorReported) return;
                                        _paramErrorReported = true;
                                        engine::Log::Error(error);
                                    });
}

PassivitySkill::Param* PassivitySkillDeploy::GetAttrParams() {
    HOTFIX(PassivitySkillDeploy, GetAttrParams);
    // A kind reads its parameters in its hooks: an empty column gives the kind's defaults.
    return _paramCache.GetOrDefault(Params, Common::GetType(Class), "passive row " + std::to_string(id),
                                    JsonParamCache<PassivitySkill::Param>::EngineError);
}

std::string PassivitySkillDeploy::GetDesc() {
    HOTFIX(PassivitySkillDeploy, GetDesc);
    // The result is ignored on purpose of the call alone: it builds the parameters, and the text
    // returned is the plain column either way.
    GetAttrParams();
    return desc;
}

std::string PassivitySkillDeploy::GetValue(float level) {
    HOTFIX(PassivitySkillDeploy, GetValue, level);
    // The row passes itself along, so the parameter object can combine its own values with the
    // row's columns and the level.
    if (PassivitySkill::Param* p = GetAttrParams()) return p->GetDesc(this, level);
    engine::Log::Error("Passivity GetValue Error:" + std::to_string(id));
    return desc;
}

float PassivitySkillDeploy::GetOfflineAddFactor() {
    HOTFIX(PassivitySkillDeploy, GetOfflineAddFactor);
    if (PassivitySkill::Param* p = GetAttrParams()) return p->GetOfflineAddFactor();
    engine::Log::Error("Passivity GetOfflineAddFactor Error:" + std::to_string(id));
    return 0;
}

PassivityAttrData PassivitySkillDeploy::GetExtraAttr(int32_t heroId, float level) {
    HOTFIX(PassivitySkillDeploy, GetExtraAttr, heroId, level);
    if (PassivitySkill::Param* p = GetAttrParams()) return p->GetExtraAttr(this, heroId, level);
    engine::Log::Error("Passivity GetExtraAttr Error:" + std::to_string(id));
    // A default-constructed result lets callers use the bonuses without a separate check for
    // failure.
    return PassivityAttrData();
}

std::vector<std::pair<PassivitySkillDeploy*, int32_t>> PassivitySkillDeploy::GetDeploysByHeroId(int32_t heroId) {
    HOTFIX_STATIC(PassivitySkillDeploy, GetDeploysByHeroId, heroId);
    std::vector<std::pair<PassivitySkillDeploy*, int32_t>> list;
    // A hero missing from the role table has no street; its own passives still count.
    if (RoleDeploy* role = TableMgr::GetDeploy<RoleDeploy>(heroId)) {
        int32_t streetId = role->streetId;
        // Each entry pairs an ability index with its level. If the street has index 2 at level 3
        // and the ability row for index 2 names passive 501, the list receives passive 501 with
        // level 3.
        for (auto [index, level] : StreetDataMgr::GetStreetInfo(streetId)->LevelUpInfo) {
            AbilityDeploy* ability = AbilityDeploy::GetDeploy(streetId, index);
            // GetDeploy has already logged the missing ability, so the entry is just skipped.
            if (!ability) continue;
            // The lookup result is added unchecked, so callers must test the pointer of each pair
            // before using it.
            list.emplace_back(TableMgr::GetDeploy<PassivitySkillDeploy>(ability->passivityId), level);
        }
    }
    // Nothing removes duplicates: a passive granted by the street whose HeroId also matches is
    // listed twice, once with the street's level and once with level 1.
    for (PassivitySkillDeploy* row : TableMgr::GetTable<PassivitySkillDeploy>())
        if (row && row->HeroId == heroId) list.emplace_back(row, 1);
    return list;
}

AbilityDeploy* AbilityDeploy::GetDeploy(int32_t streetId, int32_t index) {
    HOTFIX_STATIC(AbilityDeploy, GetDeploy, streetId, index);
    // This is a linear scan of the whole table, repeated for each street entry in
    // GetDeploysByHeroId. When two rows share a street and index, table order decides.
    for (AbilityDeploy* row : TableMgr::GetTable<AbilityDeploy>())
        if (row && row->streetId == streetId && row->index == index) return row;
    Dbg::LogError("找不到AbilityDeploy streetId:" + std::to_string(streetId) + " index:" + std::to_string(index));
    return nullptr;
}
