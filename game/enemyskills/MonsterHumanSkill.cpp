/*
 * Gives humanoid skills their access to the unit and the steps that several bursts share. Init
 * resolves the unit to an IHuman once; Human, Guns and State then hand it out only while the unit
 * lives, and the queries build on them, answering false when there is nothing to ask. The burst
 * helpers keep no state of their own: the derived skill owns the timers and the bShoot flag and
 * passes them in, first to CastAimedBurst and then each frame to UpdateAimedBurst.
 */
#include "game/enemyskills/MonsterHumanSkill.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/DelayTimer.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanSkill::Init() {
    HOTFIX(MonsterHumanSkill, Init);
    MonsterSkill::Init();
    MonsterBase* unit = master.Get();
    // The cast gives null both for a missing unit and for one that is not an IHuman, so the one
    // test below covers both.
    MasterHuman = dynamic_cast<IHuman*>(unit);
    if (!MasterHuman) {
        const std::string name = unit && unit->GetGameObject() ? unit->GetGameObject()->Name() : std::string();
        engine::Log::Error("配置错误的技能，只能人形怪使用: " + std::string(GetType().Name()) + "  master:" + name);
    }
}

bool MonsterHumanSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanSkill, Cast, skillData);
    MonsterBase* unit = master.Get();
    if (!unit || unit->InDie() || !MasterHuman) {
        StopSkill();
        return false;
    }
    return MonsterSkill::Cast(skillData);
}

void MonsterHumanSkill::StopSkill() {
    HOTFIX(MonsterHumanSkill, StopSkill);
    MonsterSkill::StopSkill();
}

void MonsterHumanSkill::OnDestroy() {
    HOTFIX(MonsterHumanSkill, OnDestroy);
    MonsterSkill::OnDestroy();
}

// MasterHuman is a plain pointer that stays set after the unit is gone, so it is handed out only
// after master has been checked. Derived code should go through here rather than use the field
// directly.
IHuman* MonsterHumanSkill::Human() const {
    HOTFIX(MonsterHumanSkill, Human);
    return engine::IsAlive(master.Get()) ? MasterHuman : nullptr;
}

::GunMgr* MonsterHumanSkill::Guns() const {
    HOTFIX(MonsterHumanSkill, Guns);
    IHuman* human = Human();
    return human ? human->GunMgr() : nullptr;
}

::StateMgr* MonsterHumanSkill::State() const {
    HOTFIX(MonsterHumanSkill, State);
    IHuman* human = Human();
    return human ? human->StateMgr() : nullptr;
}

// False also means that no state manager could be reached, which is why the casts test Human()
// separately before they trust this answer.
bool MonsterHumanSkill::InReload() const {
    HOTFIX(MonsterHumanSkill, InReload);
    ::StateMgr* state = State();
    return state && state->InReload();
}

bool MonsterHumanSkill::CanAim() const {
    HOTFIX(MonsterHumanSkill, CanAim);
    ::StateMgr* state = State();
    return state && state->CanAim();
}

bool MonsterHumanSkill::InAimPose() const {
    HOTFIX(MonsterHumanSkill, InAimPose);
    ::StateMgr* state = State();
    return state && state->Has(EChrState::ActionInAiming);
}

bool MonsterHumanSkill::BannedToShoot() const {
    HOTFIX(MonsterHumanSkill, BannedToShoot);
    Mission* mission = Mission::ActiveMission();
    return mission && mission->MonsterHitRateCenterMgr()->CheckBanAttack(master.Get());
}

bool MonsterHumanSkill::FireBlocked() const {
    HOTFIX(MonsterHumanSkill, FireBlocked);
    Mission* mission = Mission::ActiveMission();
    return mission && mission->MonsterHitRateCenterMgr()->CheckBlockAttack(master.Get());
}

void MonsterHumanSkill::ShowAttackWarn() {
    HOTFIX(MonsterHumanSkill, ShowAttackWarn);
    if (MonsterBase* unit = master.Get(); engine::IsAlive(unit)) unit->HudAtkWarn()->ShowWarn();
}

void MonsterHumanSkill::InitBurstTimers(DelayTimer& shootTimer, float shootTime, DelayTimer& warnTimer,
                                        float warnSeconds) {
    HOTFIX_STATIC(MonsterHumanSkill, InitBurstTimers, shootTimer, shootTime, warnTimer, warnSeconds);
    shootTimer = DelayTimer(shootTime);
    warnTimer = DelayTimer(warnSeconds);
}

// Leaves both timers reset but not started; the skill's update starts the warning at the aim pose
// and the fire timer after it.
void MonsterHumanSkill::StartBurstWarning(DelayTimer& warnTimer, DelayTimer& shootTimer) {
    HOTFIX(MonsterHumanSkill, StartBurstWarning, warnTimer, shootTimer);
    warnTimer.Reset();
    shootTimer.Reset();
    ShowAttackWarn();
}

void MonsterHumanSkill::SetMasterGunHitRate(float hitRate) {
    HOTFIX(MonsterHumanSkill, SetMasterGunHitRate, hitRate);
    ::GunMgr* guns = Guns();
    if (Gun* gun = guns ? guns->GetMasterGun() : nullptr) gun->HitRateMgr()->SetHitRate(hitRate);
}

void MonsterHumanSkill::StopGuns() {
    HOTFIX(MonsterHumanSkill, StopGuns);
    if (::GunMgr* guns = Guns()) {
        guns->EndAiming();
        guns->StopFire();
    }
}

bool MonsterHumanSkill::CastAimedBurst(DelayTimer& warnTimer, DelayTimer& shootTimer) {
    HOTFIX(MonsterHumanSkill, CastAimedBurst, warnTimer, shootTimer);
    if (!Human() || InReload()) {
        StopSkill();
        return false;
    }
    // This false differs from the one above: the skill has not been stopped and no warning is
    // shown. A caller must not take a false result to mean that the cast is over.
    if (!CanAim()) return false;
    StartBurstWarning(warnTimer, shootTimer);
    return true;
}

// Example with a 0.99 s warning and 2 s of fire: aim pose at 10.00, fire timer started and onFire
// run at about 10.99, trigger at about 11.04, stop at about 12.99. The trigger delay comes out of
// the fire time, leaving roughly 1.95 s.
void MonsterHumanSkill::UpdateAimedBurst(DelayTimer& warnTimer, DelayTimer& shootTimer, bool& bShoot,
                                         const std::function<void()>& onFire) {
    HOTFIX(MonsterHumanSkill, UpdateAimedBurst, warnTimer, shootTimer, bShoot, onFire);
    if (InReload()) StopSkill();
    ::GunMgr* guns = Guns();
    if (guns) guns->StartAiming();
    // bShoot works as a latch, so that later frames in the aim pose do not start the warning
    // again.
    if (!bShoot && InAimPose()) {
        warnTimer.Start();
        bShoot = true;
    }
    if (warnTimer.IsEnd()) {
        shootTimer.Start();
        // Calling an empty std::function throws, so a burst without a callback needs this test.
        if (onFire) onFire();
        StartFireLater();
    }
    if (shootTimer.IsEnd()) {
        // This class's StopSkill does not touch the guns, so the trigger is released here even for
        // a derived skill that leaves StopGuns out.
        if (guns) guns->StopFire();
        StopSkill();
        bShoot = false;
    }
}

void MonsterHumanSkill::StartFireLater() {
    HOTFIX(MonsterHumanSkill, StartFireLater);
    MonsterBase* unit = master.Get();
    if (!unit) return;
    // The delayed call captures a handle, a reference and the unit's id instead of this, as skill
    // and unit may both be gone when it runs. The id tells a reused unit object from the one that
    // cast.
    engine::Tweens::DelayedCall(0.05f, [self = Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId] {
        auto* s = static_cast<MonsterHumanSkill*>(self.Get());
        if (!s || !SameUnit(ref, uid) || !s->MasterHuman) return;
        if (::GunMgr* guns = s->MasterHuman->GunMgr()) guns->StartFire();
    });
}

ENGINE_REGISTER(MonsterHumanSkill) { r.Nested<MonsterHumanSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanSkill::Param) {}
