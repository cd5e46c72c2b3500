/*
 * Turns passive table rows into combat effects: each kind reads its row's parameters through P(),
 * scales AddFactor, usually by the passive's level, and answers a hook with a bonus or acts on the
 * hero. Damage, duration and reward hooks return the extra part, and 0 means no change from this
 * passive. The kill and shield hooks return nothing and go through SubSkillCd to the hero's skill
 * manager instead. GetExtraAttr and GetDesc sit on the parameter object and get the level as an
 * argument, so they work without a passive object. The cover-break kind alone keeps a running
 * state between hooks.
 */
#include "game/combat/passives/PassivityKinds.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterZombie.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// The skill cool-down cut of the kinds that act on kills and shield hits.
void SubSkillCd(Character* master, float percent) {
    // Master is null once the passive's OnDestroy has run, and the cut is then dropped. Callers
    // pass the negated fraction, so AddFactor 0.1 at level 2 arrives here as -0.2.
    if (master) master->SkillMgr()->SubSkillCdPercent(percent);
}

}  // namespace

// The string is the key in the row's JSON and must stay in step with the table data, whatever the
// C++ member is called.
ENGINE_REGISTER(PassivityFactorParam) { r.Field("AddFactor", &PassivityFactorParam::AddFactor); }

// AddFactor is a fraction, so 0.05 at level 3 reads "15.0%". The deploy row is not used.
std::string PassivityFactorParam::GetDesc(PassivitySkillDeploy* deploy, float level) {
    HOTFIX(PassivityFactorParam, GetDesc, deploy, level);
    return fmt::format("{:.1f}%", AddFactor * level * 100.0f);
}

// Kinds that act only in battle inherit this all-zero record, which adds nothing when bonuses are
// summed.
PassivityAttrData PassivityFactorParam::GetExtraAttr(PassivitySkillDeploy* deploy, int32_t currHeroId, float level) {
    HOTFIX(PassivityFactorParam, GetExtraAttr, deploy, currHeroId, level);
    return PassivityAttrData();
}

// ---- Passivity_AddAtk ----

ENGINE_REGISTER(Passivity_AddAtk) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_AddAtk::Param>();
}
// These keys come on top of the inherited AddFactor. A filter left at 0 counts as not set.
ENGINE_REGISTER(Passivity_AddAtk::Param) {
    r.Field("GunType", &Passivity_AddAtk::Param::GunType);
    r.Field("Rarity", &Passivity_AddAtk::Param::Rarity);
    r.Field("MonsterType", &Passivity_AddAtk::Param::MonsterType);
}

// The gun and monster filters are battle conditions and are not looked at here: AddFactor 0.05 at
// level 4 gives AtkPercent 0.2 whatever they say.
PassivityAttrData Passivity_AddAtk::Param::GetExtraAttr(PassivitySkillDeploy* deploy, int32_t currHeroId, float level) {
    HOTFIX(Passivity_AddAtk::Param, GetExtraAttr, deploy, currHeroId, level);
    PassivityAttrData data;
    data.AtkPercent = AddFactor * level;
    return data;
}

// Returns only the extra damage, not the new total. The gun filters look at the master gun at the
// moment of the hit, so the bonus follows a weapon change.
int64_t Passivity_AddAtk::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(Passivity_AddAtk, OnCheckAddDamage, hurtValue, d, behitter);
    const Param& p = P();
    Character* master = Master.Get();
    Gun* gun = master ? master->GunMgr()->GetMasterGun() : nullptr;
    // The filters are alternatives: one match is enough.
    bool match = false;
    // Without a hero or a gun in hand the two gun filters cannot match, but a monster filter still
    // can.
    if (p.GunType >= 1 && gun && static_cast<int32_t>(gun->GunType) == p.GunType) match = true;
    if (p.Rarity >= 1 && gun && gun->GunData && gun->GunData->Rarity == p.Rarity) match = true;
    if (p.MonsterType >= 1) {
        // Starts as "anything else", so a null target or a creature of neither class below ends as
        // kind 3, because dynamic_cast of a null pointer gives null.
        int32_t kind = 3;
        if (dynamic_cast<MonsterHuman*>(behitter)) {
            kind = 1;
        } else if (dynamic_cast<MonsterZombie*>(behitter)) {
            kind = 2;
        }
        if (p.MonsterType == kind) match = true;
        // The kind above is never 4, so this value matches through the elite flag alone. A unit
        // without a Deploy row counts as not elite.
        if (p.MonsterType == 4) {
            if (auto* unit = dynamic_cast<MonsterBase*>(behitter); unit && unit->Deploy() && unit->Deploy()->elite)
                match = true;
        }
    }
    // Any non-zero filter makes a match necessary. A negative value counts as set but can never
    // match, so a row with only that gives no bonus.
    if ((p.GunType != 0 || p.Rarity != 0 || p.MonsterType != 0) && !match) return 0;
    // With AddFactor 0.25, level 2 and a hit of 1000 the bonus is 500. The product is made in
    // float, which holds whole numbers exactly only up to 16777216, so bonuses on larger hits are
    // approximate.
    return engine::TruncToI64(p.AddFactor * static_cast<float>(level) * static_cast<float>(hurtValue));
}

// ---- Passivity_AddBuffDurtion ----

ENGINE_REGISTER(Passivity_AddBuffDurtion) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_AddBuffDurtion::Param>();
}
ENGINE_REGISTER(Passivity_AddBuffDurtion::Param) { r.Field("BuffId", &Passivity_AddBuffDurtion::Param::BuffId); }

// Answers a fraction, not seconds: AddFactor 0.1 at level 3 gives 0.3. The creature carrying the
// buff plays no part, only the buff's row id.
float Passivity_AddBuffDurtion::OnGetBuffDurationFactor(Creature* par, BuffDeploy* deploy) {
    HOTFIX(Passivity_AddBuffDurtion, OnGetBuffDurationFactor, par, deploy);
    const Param& p = P();
    if (!deploy || deploy->id != p.BuffId) return 0;
    return p.AddFactor * static_cast<float>(level);
}

// ---- Passivity_AddCharacterSkillDamage ----

ENGINE_REGISTER(Passivity_AddCharacterSkillDamage) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_AddCharacterSkillDamage::Param>();
}
ENGINE_REGISTER(Passivity_AddCharacterSkillDamage::Param) {}

// Filters on the damage type alone, so the target and the particular skill make no difference. A
// call without a DamageParam cannot be classified and adds nothing.
int64_t Passivity_AddCharacterSkillDamage::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(Passivity_AddCharacterSkillDamage, OnCheckAddDamage, hurtValue, d, behitter);
    if (!d || d->DamageType != EDamageType::CharacterSkill) return 0;
    return engine::TruncToI64(P().AddFactor * static_cast<float>(hurtValue) * static_cast<float>(level));
}

// ---- Passivity_AddCharacterSkillDurtion ----

ENGINE_REGISTER(Passivity_AddCharacterSkillDurtion) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_AddCharacterSkillDurtion::Param>();
}
ENGINE_REGISTER(Passivity_AddCharacterSkillDurtion::Param) {
    r.Field("SkillId", &Passivity_AddCharacterSkillDurtion::Param::SkillId);
}

// Skills other than SkillId get 0, which leaves their time alone. For the matching one, AddFactor
// 0.1 at level 2 answers -0.2.
float Passivity_AddCharacterSkillDurtion::OnGetCharacterSkillContTimeFactor(CharacterSkillDeploy* skillDataDeploy) {
    HOTFIX(Passivity_AddCharacterSkillDurtion, OnGetCharacterSkillContTimeFactor, skillDataDeploy);
    const Param& p = P();
    if (!skillDataDeploy || skillDataDeploy->id != p.SkillId) return 0;
    return -(p.AddFactor * static_cast<float>(level));
}

// ---- Passivity_AddDamage_HitHead ----

ENGINE_REGISTER(Passivity_AddDamage_HitHead) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_AddDamage_HitHead::Param>();
}
ENGINE_REGISTER(Passivity_AddDamage_HitHead::Param) {}

// The base is the hero's own head damage figure, not hurtValue, so the bonus does not grow with
// the hit. That is why a missing hero ends the method here, unlike in the kinds that scale
// hurtValue.
int64_t Passivity_AddDamage_HitHead::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(Passivity_AddDamage_HitHead, OnCheckAddDamage, hurtValue, d, behitter);
    Character* master = Master.Get();
    if (!d || !d->HitHead || !master) return 0;
    return engine::TruncToI64(P().AddFactor * static_cast<float>(level) *
                              static_cast<float>(master->GetFireRateDmgHead()));
}

// ---- Passivity_AddItemCount_MissionEnd ----

ENGINE_REGISTER(Passivity_AddItemCount_MissionEnd) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_AddItemCount_MissionEnd::Param>();
}
ENGINE_REGISTER(Passivity_AddItemCount_MissionEnd::Param) {}

// A row without readable parameters falls back to the default AddFactor of 0 and so adds no
// reward.
float Passivity_AddItemCount_MissionEnd::OnCheckAddMissionFirstItem() {
    HOTFIX(Passivity_AddItemCount_MissionEnd, OnCheckAddMissionFirstItem);
    return P().AddFactor;
}

float Passivity_AddItemCount_MissionEnd::OnCheckAddMissionNormalItem() {
    HOTFIX(Passivity_AddItemCount_MissionEnd, OnCheckAddMissionNormalItem);
    return P().AddFactor;
}

// ---- Passivity_AddPassivityAttrData ----

ENGINE_REGISTER(Passivity_AddPassivityAttrData) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_AddPassivityAttrData::Param>();
}
ENGINE_REGISTER(Passivity_AddPassivityAttrData::Param) {
    r.Field("Name", &Passivity_AddPassivityAttrData::Param::Name);
}

// Finds the target member by name through the type's registered fields, then writes AddFactor x
// level into a fresh record. The found field is kept in this parameter object, which all passives
// of the row share, so the search runs once per row and not once per call.
PassivityAttrData Passivity_AddPassivityAttrData::Param::GetExtraAttr(PassivitySkillDeploy* deploy, int32_t currHeroId,
                                                                      float level) {
    HOTFIX(Passivity_AddPassivityAttrData::Param, GetExtraAttr, deploy, currHeroId, level);
    PassivityAttrData data;
    if (!_fieldLooked) {
        // Set before the search, so a bad Name is not searched for and logged again on every call.
        _fieldLooked = true;
        const engine::FieldInfo* field = PassivityAttrData::StaticType().FindField(Name);
        // As<float> gives no pointer for a member of another type. A Name such as AddHp, which is
        // an int64_t, is therefore refused rather than overwritten with float bits.
        if (field && field->As<float>(&data)) {
            _fieldInfo = field;
        } else {
            engine::Log::Error("Passivity_AddPassivityAttrData: " + Name + " is no float field of PassivityAttrData");
        }
    }
    // The kept FieldInfo describes the member, not one object, so it is applied to the new record
    // on each call.
    if (_fieldInfo) *_fieldInfo->As<float>(&data) = AddFactor * level;
    return data;
}

// ---- Passivity_CoverBreak_AddSkillDamage ----

ENGINE_REGISTER(Passivity_CoverBreak_AddSkillDamage) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_CoverBreak_AddSkillDamage::Param>();
}
ENGINE_REGISTER(Passivity_CoverBreak_AddSkillDamage::Param) {}

void Passivity_CoverBreak_AddSkillDamage::OnSkillWhaleBreak() {
    HOTFIX(Passivity_CoverBreak_AddSkillDamage, OnSkillWhaleBreak);
    // The count has no upper limit here and lasts until the hero's hit points reach 0.
    ++_times;
}

void Passivity_CoverBreak_AddSkillDamage::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(Passivity_CoverBreak_AddSkillDamage, OnHpChange, master, currHp, fullHp);
    // The hit points are a float, so zero is tested with a small tolerance. The CheckIsSelf test
    // keeps the death of another creature from wiping the count.
    if (master && master->CheckIsSelf() && std::fabs(currHp) < 0.001f) _times = 0;
}

int64_t Passivity_CoverBreak_AddSkillDamage::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(Passivity_CoverBreak_AddSkillDamage, OnCheckAddDamage, hurtValue, d, behitter);
    if (!d || d->DamageType != EDamageType::CharacterSkill) return 0;
    // The count multiplies the bonus: AddFactor 0.25, level 2, a hit of 1000 and 3 broken covers
    // give 1500. Before the first break it is 0.
    return engine::TruncToI64(P().AddFactor * static_cast<float>(hurtValue) * static_cast<float>(level) *
                              static_cast<float>(_times));
}

// ---- Passivity_KillVertigo_MinusCd ----

ENGINE_REGISTER(Passivity_KillVertigo_MinusCd) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_KillVertigo_MinusCd::Param>();
}
ENGINE_REGISTER(Passivity_KillVertigo_MinusCd::Param) {}

void Passivity_KillVertigo_MinusCd::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam,
                                                     EDamageType damageType) {
    HOTFIX(Passivity_KillVertigo_MinusCd, AfterKilledEnemy, killedCreature, damageParam, damageType);
    // The stun is read from the victim's buffs when this hook runs, so they must still be in place
    // at that point.
    if (!killedCreature || !killedCreature->BuffMgr()->HasBuffAttr(EBuffAttrType::Vertigo)) return;
    engine::Log::Warning("kill Vertigo, MinusCd");
    SubSkillCd(Master.Get(), -(P().AddFactor * static_cast<float>(level)));
}

// ---- Passivity_ShieldHurt_MinusCd ----

ENGINE_REGISTER(Passivity_ShieldHurt_MinusCd) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_ShieldHurt_MinusCd::Param>();
}
// Times divides the cut, so it needs a positive value in the row; its default is 0.
ENGINE_REGISTER(Passivity_ShieldHurt_MinusCd::Param) { r.Field("Times", &Passivity_ShieldHurt_MinusCd::Param::Times); }

void Passivity_ShieldHurt_MinusCd::OnCharacterSkillShieldReduceDamage() {
    HOTFIX(Passivity_ShieldHurt_MinusCd, OnCharacterSkillShieldReduceDamage);
    const Param& p = P();
    // A row without a positive Times would move the cool-downs by an infinite amount.
    if (!(p.Times > 0)) {
        // The negated comparison also brings NaN here, which a plain test for Times <= 0 would let
        // through.
        engine::Log::Error(
            fmt::format("Passivity_ShieldHurt_MinusCd row: Times {} is not above 0, no cool-down cut", p.Times));
        return;
    }
    // With Times 4, AddFactor 0.25 and level 2, each absorbed hit is worth 0.125, so four of them
    // add up to the full 0.5.
    const float x = (1.0f / p.Times) * (p.AddFactor * static_cast<float>(level));
    // A trace of every absorbed hit, not a failure: it goes to the normal log.
    engine::Log::Info(fmt::format("MinusCd:{}", x));
    SubSkillCd(Master.Get(), -x);
}

// ---- Passivity_SkillKill_MinusCd ----

ENGINE_REGISTER(Passivity_SkillKill_MinusCd) {
    r.Family("PassivitySkill");
    r.Nested<Passivity_SkillKill_MinusCd::Param>();
}
ENGINE_REGISTER(Passivity_SkillKill_MinusCd::Param) {}

void Passivity_SkillKill_MinusCd::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam,
                                                   EDamageType damageType) {
    HOTFIX(Passivity_SkillKill_MinusCd, AfterKilledEnemy, killedCreature, damageParam, damageType);
    // The damageType argument decides, not the DamageParam, which may therefore be null.
    if (damageType != EDamageType::CharacterSkill) return;
    SubSkillCd(Master.Get(), -(P().AddFactor * static_cast<float>(level)));
}
