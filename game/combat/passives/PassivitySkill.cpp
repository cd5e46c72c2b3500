/*
 * Makes a passive object from a table row and gives it its hero, row and shared parameters. Load
 * resolves the class name in the row to a registered type, checks that it is a creatable passive
 * kind, builds it and runs OnInit. The caller owns the result and sets its level afterwards, while
 * the row keeps the parameter object and so must outlive the passive.
 */
#include "game/combat/passives/PassivitySkill.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/Common.h"

// Passivity_AddPassivityAttrData rows name their target by these strings, so renaming one breaks
// the rows that use it.
ENGINE_REGISTER(PassivityAttrData) {
    r.Field("HpPercent", &PassivityAttrData::HpPercent);
    r.Field("AtkPercent", &PassivityAttrData::AtkPercent);
    r.Field("ReduceDmgPercent", &PassivityAttrData::ReduceDmgPercent);
    r.Field("AddHp", &PassivityAttrData::AddHp);
    r.Field("AddAtk", &PassivityAttrData::AddAtk);
    r.Field("AddReduce", &PassivityAttrData::AddReduce);
    r.Field("ConsumeItem_ATK_AddFactor", &PassivityAttrData::ConsumeItem_ATK_AddFactor);
    r.Field("ConsumeItem_HP_AddFactor", &PassivityAttrData::ConsumeItem_HP_AddFactor);
    r.Field("OfflineCoin_AddFactor", &PassivityAttrData::OfflineCoin_AddFactor);
    r.Field("AirExplosionDamage_AddFactor", &PassivityAttrData::AirExplosionDamage_AddFactor);
}

ENGINE_REGISTER(PassivitySkill) {
    r.Nested<PassivitySkill::Param>();
    r.Family("PassivitySkill");
    r.FamilyParam<PassivitySkill::Param>("PassivitySkill");
}
// GetDesc and GetExtraAttr are pure virtual here, so only a kind's own Param can be instantiated.
ENGINE_REGISTER(PassivitySkill::Param) { r.Abstract(); }

float PassivitySkill::Param::GetOfflineAddFactor() {
    HOTFIX(PassivitySkill::Param, GetOfflineAddFactor);
    return 0;
}

std::unique_ptr<PassivitySkill> PassivitySkill::Load(PassivitySkillDeploy* skillDeploy, Character* chr) {
    HOTFIX_STATIC(PassivitySkill, Load, skillDeploy, chr);
    // A null row gives null without a log entry, unlike the failures below.
    if (!skillDeploy) return nullptr;
    const engine::TypeInfo* type = Common::GetType(skillDeploy->Class);
    if (!type) {
        // An unknown class only loses this passive: the hero's set-up goes on.
        engine::Log::Error(fmt::format("skill表配置了{0}没有的技能类型,请检查配置文件", skillDeploy->Class));
        engine::Log::Error("invald skillDeploy type");
        return nullptr;
    }
    // The name comes from a downloadable table: only a passive kind is ever made.
    if (!Common::IsType(&PassivitySkill::StaticType(), type) || !type->CanCreate()) {
        // Also reached by a passive type that cannot be instantiated, not only by classes outside
        // the family.
        engine::Log::Error("Load Skill Error:" + skillDeploy->Class);
        return nullptr;
    }
    std::unique_ptr<PassivitySkill> skill = Common::CreateInstance<PassivitySkill>(type);
    if (!skill) {
        engine::Log::Error("Load Skill Error:" + skillDeploy->Class);
        return nullptr;
    }
    skill->Master = chr;
    skill->Deploy = skillDeploy;
    // May be null or of another kind's class; ParamsAs then answers with the defaults of the kind
    // that asks.
    skill->Params = skillDeploy->GetAttrParams();
    // Runs after the three assignments so that an override can use them. The level is still 0 at
    // this point, so nothing that depends on it can be worked out in OnInit.
    skill->OnInit();
    return skill;
}

void PassivitySkill::Equip(Character* master) {
    HOTFIX(PassivitySkill, Equip, master);
    Master = master;
}

// Drops only the hero; Deploy and Params stay set. An override has to call this version too if
// Master is to be cleared.
void PassivitySkill::OnDestroy() {
    HOTFIX(PassivitySkill, OnDestroy);
    Master = nullptr;
}
