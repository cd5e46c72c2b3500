/*
 * Runs the part common to the hero's skills: making the object a table row names, and keeping its
 * charges, cooldown and effect time. Load ties a skill to its record and calls OnInit; LogicCast
 * spends a charge and starts the clocks; Update then ends a running effect through LogicOver or
 * gives charges back. The changing state lies in the skill record, not in this object, and its
 * deadlines are absolute game times to be compared with Now. The remaining helpers find targets,
 * give the aim direction, and tie effects and routines to the skill's life.
 */
#include "game/hero/skills/CharacterSkill.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/G.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER(CharacterSkill) {
    r.Nested<CharacterSkill::Param>();
    // The family name must match the one FindClass searches, or no row would find its skill.
    r.Family("CharacterSkill");
    r.FamilyParam<CharacterSkill::Param>("CharacterSkill");
    // The base is never made by name: a row must name one of the concrete skills.
    r.Abstract();
}
ENGINE_REGISTER(CharacterSkill::Param) {}

namespace {

float Now() { return engine::Time::GameTime(); }

// The head-shot cut's text colour.
constexpr engine::Color HitHeadCdColor(1.0f, 0.92f, 0.016f, 1.0f);

}  // namespace

CharacterSkill::~CharacterSkill() {
    // The routines run on the hero's component but step through this skill.
    for (engine::RoutineHandle& routine : _routines) routine.Stop();
}

void CharacterSkill::StopRoutines() {
    HOTFIX(CharacterSkill, StopRoutines);
    std::vector<engine::RoutineHandle> routines;
    // The list is emptied before anything is stopped, so if ending a routine leads back here or
    // into StartRoutine, the loop does not walk a vector that is being changed.
    routines.swap(_routines);
    for (engine::RoutineHandle& routine : routines) routine.Stop();
}

const engine::TypeInfo* CharacterSkill::FindClass(const std::string& className) {
    HOTFIX_STATIC(CharacterSkill, FindClass, className);
    // The name comes from a downloadable table: only the skill family is searched.
    const engine::TypeInfo* type = engine::TypeRegistry::Family("CharacterSkill").Find(className);
    // Load creates the object as a CharacterSkill, so a family entry that does not derive from it
    // is refused here.
    if (!type || !type->IsA(CharacterSkill::StaticType())) return nullptr;
    return type;
}

CharacterSkill* CharacterSkill::Load(CharacterSkillData* skillData, Character* chr) {
    HOTFIX_STATIC(CharacterSkill, Load, skillData, chr);
    if (!skillData || !skillData->Deploy) {
        engine::Log::Error("Load Skill Error: a skill record without its row");
        return nullptr;
    }
    CharacterSkillDeploy* deploy = skillData->Deploy;
    const engine::TypeInfo* type = FindClass(deploy->Class);
    if (!type) {
        // Only this record stays without a skill: the caller loads the next one.
        engine::Log::Error(fmt::format("skill表配置了{0}没有的技能类型,请检查配置文件", deploy->Class));
        return nullptr;
    }
    std::unique_ptr<CharacterSkill> skill(type->CreateAs<CharacterSkill>());
    if (!skill) {
        engine::Log::Error("Load Skill Error:" + deploy->Class);
        return nullptr;
    }
    // The hero, record and parameters are set, and the record takes the skill over, before OnInit
    // runs, so OnInit can use all of them. A skill the record already held is replaced by the
    // move. The returned pointer is only borrowed: the record keeps the ownership.
    skill->Master = chr;
    skill->SkillData = skillData;
    skill->Params = deploy->GetExtraParam();
    skillData->Skill = std::move(skill);
    CharacterSkill* loaded = skillData->Skill.get();
    loaded->OnInit();
    return loaded;
}

CharacterSkillDeploy* CharacterSkill::Deploy() const {
    HOTFIX(CharacterSkill, Deploy);
    return SkillData ? SkillData->Deploy : nullptr;
}

// ---- Charges and timing ----

int32_t CharacterSkill::GetMaxLayer() {
    HOTFIX(CharacterSkill, GetMaxLayer);
    Character* master = Master.Get();
    // The extra charges are asked for on each call, so the maximum can change during a fight.
    return 1 + (master ? master->Trigger()->OnGetSkillExtraMaxLayer(SkillData) : 0);
}

int32_t CharacterSkill::GetCurrLayer() {
    HOTFIX(CharacterSkill, GetCurrLayer);
    if (!SkillData) return 0;
    const int32_t max = GetMaxLayer();
    // The cut is written back, so surplus charges are lost rather than hidden: with 3 stored and a
    // maximum fallen to 2, the count stays 2 even if the maximum rises again.
    if (SkillData->CurrLayer > max) SkillData->CurrLayer = max;
    return SkillData->CurrLayer;
}

void CharacterSkill::AddCurrLayer(int32_t count) {
    HOTFIX(CharacterSkill, AddCurrLayer, count);
    if (!SkillData) return;
    SkillData->CurrLayer = std::min(SkillData->CurrLayer + count, GetMaxLayer());
}

bool CharacterSkill::InSkillCd() const {
    HOTFIX(CharacterSkill, InSkillCd);
    // The deadline itself still counts as cooldown; Update matches this by waiting until the time
    // is strictly past it.
    return SkillData && Now() <= SkillData->CdOverTime;
}

float CharacterSkill::CdPercent() {
    HOTFIX(CharacterSkill, CdPercent);
    if (!SkillData) return 1;
    const float now = Now();
    // The share already waited: with a 10 second cooldown and 4 seconds left the result is 1 -
    // 4/10 = 0.6. GetSkillCDTime never falls below 1, so the division is always possible.
    if (SkillData->CdOverTime >= now) return 1 - (SkillData->CdOverTime - now) / GetSkillCDTime();
    return 1;
}

float CharacterSkill::ContPercent() const {
    HOTFIX(CharacterSkill, ContPercent);
    CharacterSkillDeploy* deploy = Deploy();
    // With no effect running the answer is 1, the same as for a finished one, and a row without a
    // duration never reaches the division.
    if (!SkillData || !SkillData->InCast || !deploy || deploy->ContTime <= 0) return 1;
    return 1 - (SkillData->ContOverTime - Now()) / static_cast<float>(deploy->ContTime);
}

float CharacterSkill::GetSkillCDTime() {
    HOTFIX(CharacterSkill, GetSkillCDTime);
    CharacterSkillDeploy* deploy = Deploy();
    Character* master = Master.Get();
    const float factor = master ? master->Trigger()->OnCalcSkillCd(SkillData) : 0;
    // The factor is a relative change: a Cd of 20 with -0.3 gives 14 seconds. The floor of one
    // second also holds for a row with a Cd of 0.
    return std::max((deploy ? deploy->Cd : 0) * (1 + factor), 1.0f);
}

float CharacterSkill::GetSkillContTime() {
    HOTFIX(CharacterSkill, GetSkillContTime);
    CharacterSkillDeploy* deploy = Deploy();
    if (!deploy) return 0;
    Character* master = Master.Get();
    const float factor = master ? master->Trigger()->OnGetCharacterSkillContTimeFactor(deploy) : 0;
    // The row's 10 seconds with a factor of 0.5 become 15.
    return (1 + factor) * static_cast<float>(deploy->ContTime);
}

int64_t CharacterSkill::GetAtk() {
    HOTFIX(CharacterSkill, GetAtk);
    Character* master = Master.Get();
    return (master ? master->GetAtkSource() : 0) + (SkillData ? SkillData->Atk : 0);
}

DamageParam* CharacterSkill::GetDamageParam() {
    HOTFIX(CharacterSkill, GetDamageParam);
    const float factor = SkillData ? SkillData->DamageFactor : 0;
    return DamageParamPool::Create(factor, static_cast<uint64_t>(GetAtk()), Master.Get());
}

void CharacterSkill::ResetCd() {
    HOTFIX(CharacterSkill, ResetCd);
    // InSkillCd includes the deadline, so it stays true at this very game time and turns false
    // once the clock moves on.
    if (SkillData) SkillData->CdOverTime = Now();
}

void CharacterSkill::SubCd(float factor) {
    HOTFIX(CharacterSkill, SubCd, factor);
    CharacterSkillDeploy* deploy = Deploy();
    // The factor is added with its sign and is a share of the row's Cd, before any trigger changes
    // it: with a Cd of 20, -0.25 brings the end 5 seconds closer.
    if (SkillData && deploy) SkillData->CdOverTime += deploy->Cd * factor;
}

// ---- The class's own steps ----

void CharacterSkill::ResetMasterState() {
    HOTFIX(CharacterSkill, ResetMasterState);
    // Closes the effect without the steps of LogicOver: no cooldown starts and no end sound plays.
    if (SkillData) SkillData->InCast = false;
}

void CharacterSkill::LogicCast() {
    HOTFIX(CharacterSkill, LogicCast);
    Character* master = Master.Get();
    CharacterSkillDeploy* deploy = Deploy();
    if (!master || !SkillData || !deploy) return;
    // Every refusal comes before the first write, so a refused cast costs neither a charge nor
    // time.
    if (!CanCastSkill() || master->InDie() || master->SelfPause()) return;
    const float now = Now();
    SkillData->CastTime = now;
    // With two charges, a Cd of 10 and no duration, casts at 0 and 4 move the deadline from 10 to
    // 14; the first charge returns after 14 and the second about 10 seconds later.
    SkillData->CurrLayer -= 1;
    // With several charges every cast restarts the recharge, whatever the row's type.
    if (GetMaxLayer() > 1 || deploy->CdType == CharacterSkillDeploy::ECdType::Cast)
        SkillData->CdOverTime = now + GetSkillCDTime();
    master->GunMgr()->CancelShoot();
    // The row's own duration decides, before any factor: below 1 the skill is over at once, and
    // Update never calls LogicOver for this cast.
    if (deploy->ContTime < 1) {
        SkillData->InCast = false;
    } else {
        SkillData->ContOverTime = now + GetSkillContTime();
        SkillData->InCast = true;
    }
    master->SfxMgr()->PlayRandomSound(deploy->ReleaseSound, false);
    master->SfxMgr()->PlaySkillLoopSound(deploy->LoopSound);
}

bool CharacterSkill::InCast() {
    HOTFIX(CharacterSkill, InCast);
    return SkillData && SkillData->InCast;
}

void CharacterSkill::LogicOver() {
    HOTFIX(CharacterSkill, LogicOver);
    CharacterSkillDeploy* deploy = Deploy();
    if (!SkillData || !deploy) return;
    // The counterpart of the test in LogicCast: in the other cases the recharge has been running
    // since the cast, and setting it here would lengthen the wait.
    if (GetMaxLayer() <= 1 && deploy->CdType == CharacterSkillDeploy::ECdType::Over)
        SkillData->CdOverTime = Now() + GetSkillCDTime();
    // Without a hero only the sounds are skipped; the record is still closed below.
    if (Character* master = Master.Get()) {
        master->SfxMgr()->PlayRandomSound(deploy->EndSound, false);
        master->SfxMgr()->StopSkillLoopSound();
    }
    SkillData->InCast = false;
}

void CharacterSkill::Update() {
    HOTFIX(CharacterSkill, Update);
    if (!SkillData) return;
    const float now = Now();
    // The cooldown deadline can pass unnoticed meanwhile: with a cooldown of 5 seconds from the
    // cast and an effect of 8, the charge comes back on the first update after the one that ended
    // the effect.
    if (SkillData->InCast) {
        // Nothing recharges while the effect runs.
        if (now > SkillData->ContOverTime) LogicOver();
        return;
    }
    // GetCurrLayer trims the stored count first, so the added charge cannot exceed the maximum. A
    // call gives back one charge at most, and the next one needs a full cooldown again.
    if (GetCurrLayer() < GetMaxLayer() && now > SkillData->CdOverTime) {
        SkillData->CurrLayer += 1;
        SkillData->CdOverTime = now + GetSkillCDTime();
    }
}

void CharacterSkill::AddContTime(float seconds) {
    HOTFIX(CharacterSkill, AddContTime, seconds);
    // Outside an effect this leaves nothing behind, since the next cast with a duration sets the
    // end time anew.
    if (SkillData) SkillData->ContOverTime += seconds;
}

void CharacterSkill::OnDestroy() {
    HOTFIX(CharacterSkill, OnDestroy);
    // From here on the methods take their path without a hero and StartRoutine starts nothing.
    // Routines already running are not stopped here but by StopRoutines or the destructor.
    Master = nullptr;
}

void CharacterSkill::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(CharacterSkill, AfterKilledEnemy, killedCreature, damageParam, damageType);
    CharacterSkillDeploy* deploy = Deploy();
    // The cut applies only while the skill is recharging, so a ready skill or a running effect
    // shows no tip.
    if (!deploy || deploy->HitHeadSubCd <= 0 || !SkillData || SkillData->InCast || !InSkillCd()) return;
    if (!damageParam || !damageParam->HitHead) return;
    // The deadline may land in the past: with 2 seconds left and a cut of 3 it lies 1 second back,
    // and the next update returns the charge.
    SkillData->CdOverTime -= deploy->HitHeadSubCd;
    std::string text = G::R("技能CD -{0}秒");
    // The text is looked up at run time, so the placeholder is replaced by a plain search: a text
    // without it is shown as it stands, where a formatter could fail on stray braces.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, fmt::format("{}", deploy->HitHeadSubCd));
    UiHurtNumberX::CreateBuffTips(Master.Get(), text, HitHeadCdColor, 0, 0);
}

// ---- Targets and routines ----

std::vector<MonsterBase*> CharacterSkill::CandidateEnemies(Character* master) {
    HOTFIX_STATIC(CharacterSkill, CandidateEnemies, master);
    if (!master) return {};
    // The filter holds for the moment of the call; a caller that keeps the pointers over several
    // frames must test them again.
    return MonsterBase::EntitySet.Find([master](MonsterBase* m) {
        return !m->InCache && !m->InDie() && GameUtility::CanDamage<MonsterBase>(master, m) &&
               !m->ImmuneMgr()->Has(EImmuneState::NotEnemy);
    });
}

void CharacterSkill::CreateCastEffect(const std::string& path, std::function<void(Effect*)> show) {
    HOTFIX(CharacterSkill, CreateCastEffect, path, show);
    // The effect may arrive after this skill is gone, so the callback carries a weak token beside
    // the bare this pointer.
    std::weak_ptr<bool> alive = AliveToken();
    EffectFactory::CreateEffect(
        path,
        [this, alive, show = std::move(show)](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            // The token must be tested first, because InCast reads this object. An effect that
            // comes after the cast has ended is destroyed here, as show never receives it and
            // could not clean it up.
            if (alive.expired() || !InCast()) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            show(effect);
        },
        false, std::nullopt, false);
}

// The near camera's direction comes first, so skills follow the view rather than the body. Without
// that camera the hero is used, so master must not be null.
engine::Vector3 CharacterSkill::AimForward(Character* master) {
    HOTFIX_STATIC(CharacterSkill, AimForward, master);
    if (engine::Transform* n = CameraMain::Near()) return n->Forward();
    return master->GetTransform()->Forward();
}

engine::Vector3 CharacterSkill::AimRight(Character* master) {
    HOTFIX_STATIC(CharacterSkill, AimRight, master);
    if (engine::Transform* n = CameraMain::Near()) return n->Right();
    return master->GetTransform()->Right();
}

engine::RoutineHandle CharacterSkill::StartRoutine(engine::Routine routine) {
    HOTFIX(CharacterSkill, StartRoutine, routine);
    Character* master = Master.Get();
    if (!master) return {};
    // Finished handles are dropped at each start, which keeps the list from growing over a long
    // fight.
    std::erase_if(_routines, [](const engine::RoutineHandle& h) { return !h.Running(); });
    engine::RoutineHandle handle = engine::Routines::Start(*master, std::move(routine));
    // A routine that finishes within Start has nothing left to stop and is not recorded.
    if (handle.Running()) _routines.push_back(handle);
    return handle;
}

bool CharacterSkill::RoutineRunning() const {
    HOTFIX(CharacterSkill, RoutineRunning);
    // Only routines begun through StartRoutine are seen here.
    return std::any_of(_routines.begin(), _routines.end(), [](const engine::RoutineHandle& h) { return h.Running(); });
}
