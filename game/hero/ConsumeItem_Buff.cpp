/*
 * Turns a chosen buff consumable into a buff on its hero, who is also passed as the caster. Each
 * OnInit first checks that the parameters are of its own kind and that the hero still exists, and
 * otherwise does nothing. The two boosts differ in the passive they read and the effect value they
 * override; both finish in AddBoost.
 */
#include "game/hero/ConsumeItem_Buff.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/passives/PassivitySkill.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/hero/Character.h"
#include "game/progress/HeroDataMgr.h"
#include "game/storage/PlayerDataMgr.h"

ENGINE_REGISTER(ConsumeItem_Buff) {
    r.Family("ConsumeItem");
    r.Nested<ConsumeItem_Buff::Param>();
}
ENGINE_REGISTER(ConsumeItem_Buff::Param) { r.Field("BuffId", &ConsumeItem_Buff::Param::BuffId); }
ENGINE_REGISTER(ConsumeItem_Buff_Atk) {
    r.Family("ConsumeItem");
    r.Nested<ConsumeItem_Buff_Atk::Param>();
}
ENGINE_REGISTER(ConsumeItem_Buff_Atk::Param) { r.Field("BuffId", &ConsumeItem_Buff_Atk::Param::BuffId); }
ENGINE_REGISTER(ConsumeItem_Buff_HP) {
    r.Family("ConsumeItem");
    r.Nested<ConsumeItem_Buff_HP::Param>();
}
ENGINE_REGISTER(ConsumeItem_Buff_HP::Param) { r.Field("BuffId", &ConsumeItem_Buff_HP::Param::BuffId); }

namespace {

// The passive bonuses of the hero selected in the profile (none without that hero).
PassivityAttrData SelectedHeroPassives() {
    // The bonus belongs to the hero whose RoleId the profile holds; Master is not consulted.
    const PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) return {};
    if (const HeroDataMgr::HeroInfo* info = HeroDataMgr::GetHeroInfoById(profile->RoleId))
        return info->PassivityAttrData;
    return {};
}

// Adds the buff with the hero's attack and one override of the boost's factor.
void AddBoost(Character* hero, int32_t buffId, EBuffAttrType attr, EBuffAttrParam param, float factor) {
    // The pooled object is filled before it is passed to Add, so the override is in place when the
    // buff is added.
    BuffDynamicParam* dynamicParam = BuffDynamicParam::GetFromPool();
    dynamicParam->WriteBuffAttr(attr, param, factor);
    hero->BuffMgr()->Add(buffId, hero, hero->GetAtk(), dynamicParam);
}

}  // namespace

void ConsumeItem_Buff::OnInit() {
    HOTFIX(ConsumeItem_Buff, OnInit);
    Character* hero = Master.Get();
    if (!GetParams() || !hero) return;
    hero->BuffMgr()->Add(GetParams()->BuffId, hero, 0, nullptr);
}

void ConsumeItem_Buff_Atk::OnInit() {
    HOTFIX(ConsumeItem_Buff_Atk, OnInit);
    Character* hero = Master.Get();
    if (!GetParams() || !hero) return;
    // A row Factor of 0.2 with a passive bonus of 0.5 gives 0.2 × 1.5 = 0.3; a bonus of 0 leaves
    // the Factor as it is.
    const float factor = Deploy->Factor * (1 + SelectedHeroPassives().ConsumeItem_ATK_AddFactor);
    AddBoost(hero, GetParams()->BuffId, EBuffAttrType::AddAtk, EBuffAttrParam::ChangeFactor, factor);
}

void ConsumeItem_Buff_HP::OnInit() {
    HOTFIX(ConsumeItem_Buff_HP, OnInit);
    Character* hero = Master.Get();
    // Leaving here also means that no parameter object is taken from the pool for an item that
    // can't be applied.
    if (!GetParams() || !hero) return;
    const float factor = Deploy->Factor * (1 + SelectedHeroPassives().ConsumeItem_HP_AddFactor);
    AddBoost(hero, GetParams()->BuffId, EBuffAttrType::ChangeMaxHp, EBuffAttrParam::HpFactor, factor);
}
