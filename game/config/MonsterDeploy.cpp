/*
 * Registers the fields of the enemy records with the engine's type system and supplies the lookups
 * that need more than a table key. Attribute rows are picked by level from one of two tables,
 * depending on the mission that is active at the moment of the call. JSON parameters are parsed
 * for the class of the object that asks and are held by the record itself, so units using the same
 * row share them. AI rows are collected per enemy in one static cache, which GetTab fills and
 * MonsterAIDeploy::GetDeploy searches.
 */
#include "game/config/MonsterDeploy.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/DeployCache.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/missions/Mission.h"

// Lists just the members that MonsterDeploy itself declares; name, showHurtNum and entityClass,
// which its constructor presets, are declared further up the class chain. The two private
// parameter holders are left out because they are derived at run time from extra_param and the
// enemy's class.
ENGINE_REGISTER(MonsterDeploy) {
    r.Field("GroupDataType", &MonsterDeploy::GroupDataType);
    r.Field("hudIcon", &MonsterDeploy::hudIcon);
    r.Field("elite", &MonsterDeploy::elite);
    r.Field("ImmediateDestroy", &MonsterDeploy::ImmediateDestroy);
    r.Field("HitFlash", &MonsterDeploy::HitFlash);
    r.Field("calcWaveCount", &MonsterDeploy::calcWaveCount);
    r.Field("bCenterHitRateControl", &MonsterDeploy::bCenterHitRateControl);
    r.Field("bAutoHitRate", &MonsterDeploy::bAutoHitRate);
    r.Field("aicontrollerClass", &MonsterDeploy::aicontrollerClass);
    r.Field("sonMonster", &MonsterDeploy::sonMonster);
    r.Field("moveCondition", &MonsterDeploy::moveCondition);
    r.Field("moveConditionValue", &MonsterDeploy::moveConditionValue);
    r.Field("moveMode", &MonsterDeploy::moveMode);
    r.Field("bornAiGroup", &MonsterDeploy::bornAiGroup);
    r.Field("bornSpecialAiGroup", &MonsterDeploy::bornSpecialAiGroup);
    r.Field("bornSpeed", &MonsterDeploy::bornSpeed);
    r.Field("specialAiGroup", &MonsterDeploy::specialAiGroup);
    r.Field("specialCd", &MonsterDeploy::specialCd);
    r.Field("normalAiGroup", &MonsterDeploy::normalAiGroup);
    r.Field("IsWeakPoint", &MonsterDeploy::IsWeakPoint);
    r.Field("WeakPointScale", &MonsterDeploy::WeakPointScale);
    r.Field("bornBuffs", &MonsterDeploy::bornBuffs);
    r.Field("BanPool", &MonsterDeploy::BanPool);
    r.Field("HP", &MonsterDeploy::HP);
    r.Field("ATK", &MonsterDeploy::ATK);
    r.Field("Armor", &MonsterDeploy::Armor);
    r.Field("showHpHud", &MonsterDeploy::showHpHud);
    r.Field("extra_param", &MonsterDeploy::extra_param);
    r.Field("DoodadContTime", &MonsterDeploy::DoodadContTime);
    r.Field("DoodadHitId", &MonsterDeploy::DoodadHitId);
}

ENGINE_REGISTER(MonsterInfoDeploy) {
    r.Field("id", &MonsterInfoDeploy::id);
    r.Field("name", &MonsterInfoDeploy::name);
    r.Field("monster_type", &MonsterInfoDeploy::monster_type);
    r.Field("icon_head", &MonsterInfoDeploy::icon_head);
    r.Field("icon_body", &MonsterInfoDeploy::icon_body);
    r.Field("des", &MonsterInfoDeploy::des);
    r.Field("intelligence", &MonsterInfoDeploy::intelligence);
}

ENGINE_REGISTER(MonsterIntensityDeploy) {
    r.Field("id", &MonsterIntensityDeploy::id);
    r.Field("Name", &MonsterIntensityDeploy::Name);
    r.Field("EliteShader", &MonsterIntensityDeploy::EliteShader);
    r.Field("ShaderHsv", &MonsterIntensityDeploy::ShaderHsv);
    r.Field("ShaderRimStrange", &MonsterIntensityDeploy::ShaderRimStrange);
    r.Field("ShaderRimRange", &MonsterIntensityDeploy::ShaderRimRange);
    r.Field("HpFactor", &MonsterIntensityDeploy::HpFactor);
    r.Field("AtkFactor", &MonsterIntensityDeploy::AtkFactor);
    r.Field("ArmorFactor", &MonsterIntensityDeploy::ArmorFactor);
}

ENGINE_REGISTER(MonsterPropDeploy) {
    r.Field("id", &MonsterPropDeploy::id);
    r.Field("HP", &MonsterPropDeploy::HP);
    r.Field("ATK", &MonsterPropDeploy::ATK);
}

// Adds no members to MonsterPropDeploy. The separate type is what lets GetTable select the endless
// table, while the shared base lets ClampedRow return rows of both tables through one pointer
// type.
ENGINE_REGISTER(MonsterPropEndlessDeploy) {}

ENGINE_REGISTER(MonsterSkillDeploy) {
    r.Field("Id", &MonsterSkillDeploy::Id);
    r.Field("SkillClass", &MonsterSkillDeploy::SkillClass);
    r.Field("SkillAnimation", &MonsterSkillDeploy::SkillAnimation);
    r.Field("DamageFactor", &MonsterSkillDeploy::DamageFactor);
    r.Field("belongId", &MonsterSkillDeploy::belongId);
    r.Field("skillIndex", &MonsterSkillDeploy::skillIndex);
    r.Field("DistanceFrom", &MonsterSkillDeploy::DistanceFrom);
    r.Field("Distance", &MonsterSkillDeploy::Distance);
    r.Field("Cd", &MonsterSkillDeploy::Cd);
    r.Field("HitId", &MonsterSkillDeploy::HitId);
    r.Field("Params", &MonsterSkillDeploy::Params);
}

ENGINE_REGISTER(MonsterAIDeploy) {
    r.Field("Id", &MonsterAIDeploy::Id);
    r.Field("name", &MonsterAIDeploy::name);
    r.Field("CoverCast", &MonsterAIDeploy::CoverCast);
    r.Field("MovingCast", &MonsterAIDeploy::MovingCast);
    r.Field("IndexId", &MonsterAIDeploy::IndexId);
    r.Field("belongId", &MonsterAIDeploy::belongId);
    r.Field("IdleTime", &MonsterAIDeploy::IdleTime);
    r.Field("Actions", &MonsterAIDeploy::Actions);
    r.Field("NextAction", &MonsterAIDeploy::NextAction);
}

namespace {

// Enemy id -> its AI rows; kept for the run with the table it was built from.
DeployGroupCache<MonsterAIDeploy>& AiGroups() {
    // Built on the first call rather than at program start, so it doesn't depend on the
    // initialisation order of other statics.
    static DeployGroupCache<MonsterAIDeploy> dictionary;
    return dictionary;
}

// Uses the row count as the highest key, which holds only while rows are numbered 1..n without
// gaps. With 100 rows, id 130 reads row 100 and id 40 reads row 40. Only the upper end is limited:
// zero or a negative id goes to GetSection unchanged.
template <class T>
MonsterPropDeploy* ClampedRow(int32_t id) {
    TableT<T> table = TableMgr::GetTable<T>();
    int32_t n = table.count();
    return table.GetSection(std::min(n, id));
}

}  // namespace

// Tries three sources in order: defaults made by an earlier call, the parsed extra_param, then new
// defaults. The row owns the defaults and hands out a plain pointer, so callers must not delete
// it, and a change made through it shows for every enemy of this row.
MonsterBase::Param* MonsterDeploy::GetMonsterExtraParam(MonsterBase* monster) {
    HOTFIX(MonsterDeploy, GetMonsterExtraParam, monster);
    // Once defaults exist they answer every later call, whatever the class of the monster passed
    // in, and the text is not looked at again.
    if (_defaultParam) return _defaultParam.get();
    const engine::TypeInfo* behaviour = monster ? &monster->GetType() : nullptr;
    if (MonsterBase::Param* p = _paramCache.Get(extra_param, behaviour, [this](const std::string& error) {
            engine::Log::Error(error + " " + extra_param);
        }))
        return p;
    // Units read their parameters unconditionally: a row without usable ones shares defaults.
    if (!behaviour) return nullptr;
    // The default object has to be of the parameter class nested in the enemy's own class, because
    // the unit will read the fields of that class and not just those of MonsterBase::Param.
    const engine::TypeInfo* paramType = Common::LookupNestedType(behaviour, &MonsterBase::Param::StaticType(),
                                                                 Common::Public);
    // Nothing is stored on this path, nor on the null-monster path above, so a later call starts
    // again from the cache and may still create defaults.
    if (!paramType || !paramType->CanCreate()) return nullptr;
    _defaultParam.reset(paramType->CreateAs<MonsterBase::Param>());
    return _defaultParam.get();
}

// An optional keeps a missing row apart from a row whose Name is empty.
std::optional<std::string> MonsterIntensityDeploy::GetName(::MonsterIntensity id) {
    HOTFIX_STATIC(MonsterIntensityDeploy, GetName, id);
    MonsterIntensityDeploy* row = TableMgr::GetDeploy<MonsterIntensityDeploy>(id);
    if (!row) return std::nullopt;
    return row->Name;
}

// The same id can give different rows before and during an endless mission, so a pointer kept by
// the caller stays with the table chosen here. Without an active mission, or when the mission has
// no record, the normal table is used.
MonsterPropDeploy* MonsterPropDeploy::GetDeploy(int32_t id) {
    HOTFIX_STATIC(MonsterPropDeploy, GetDeploy, id);
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* missionDeploy = mission ? mission->MissionDeploy() : nullptr;
    if (missionDeploy && missionDeploy->SceneType == ESceneType::Endless)
        return ClampedRow<MonsterPropEndlessDeploy>(id);
    return ClampedRow<MonsterPropDeploy>(id);
}

// Has no fallback to defaults, unlike GetMonsterExtraParam: the caller gets whatever the cache
// returns. A parse error is logged in two entries, first the skill's Id to locate the row, then
// the error text.
MonsterSkill::Param* MonsterSkillDeploy::GetMonsterSkillParam(MonsterSkill* monsterSkill) {
    HOTFIX(MonsterSkillDeploy, GetMonsterSkillParam, monsterSkill);
    const engine::TypeInfo* behaviour = monsterSkill ? &monsterSkill->GetType() : nullptr;
    return _paramCache.Get(Params, behaviour, [this](const std::string& error) {
        engine::Log::Error("怪物技能JSON配置错误，SkillId：" + std::to_string(Id));
        engine::Log::Error(error);
    });
}

// Matches IndexId, the number within the enemy's own group, and not the table-wide Id. If two rows
// of the group share an IndexId, the earlier one in the table wins.
MonsterAIDeploy* MonsterAIDeploy::GetDeploy(int32_t monsterId, int32_t id) {
    HOTFIX_STATIC(MonsterAIDeploy, GetDeploy, monsterId, id);
    for (MonsterAIDeploy* row : GetTab(monsterId))
        if (row->IndexId == id) return row;
    return nullptr;
}

const std::vector<MonsterAIDeploy*>& MonsterAIDeploy::GetTab(int32_t monsterId) {
    HOTFIX_STATIC(MonsterAIDeploy, GetTab, monsterId);
    DeployGroupCache<MonsterAIDeploy>& groups = AiGroups();
    // A hit returns before the table is requested, so the scan below runs only for an enemy that
    // has no stored list yet.
    if (const std::vector<MonsterAIDeploy*>* cached = groups.Find(monsterId)) return *cached;
    TableT<MonsterAIDeploy> table = TableMgr::GetTable<MonsterAIDeploy>();
    if (!table) {
        // Logged by the loader; not kept, so a later call tries the table again.
        static const std::vector<MonsterAIDeploy*> none;
        return none;
    }
    // Scans the whole table once for this enemy and keeps pointers to the matching rows, not
    // copies. The table is handed over as well, so that it is kept together with the pointers into
    // it.
    return groups.Store(
        monsterId, DeployRowsWhere(table, [&](const MonsterAIDeploy& r) { return r.belongId == monsterId; }), table);
}
