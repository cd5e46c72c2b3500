#include "game/enemyskills/MonsterHumanShootSkill.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/hero/IHuman.h"
#include "game/missions/Mission.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

::GunMgr* MonsterHumanShootSkill::Guns() const {
    HOTFIX(MonsterHumanShootSkill, Guns);
    auto* human = dynamic_cast<IHuman*>(master.Get());
    return human ? human->GunMgr() : nullptr;
}

void MonsterHumanShootSkill::Cast(MonsterSkillData* data) {
    HOTFIX(MonsterHumanShootSkill, Cast, data);
    MonsterBase* unit = master.Get();
    Mission* mission = Mission::ActiveMission();
    if (!engine::IsAlive(unit) || (mission && mission->MonsterHitRateCenterMgr()->CheckBanAttack(unit))) {
        StopCast();
        return;
    }
    BeginCast();
    WaitSignal([this] { StartBurst(); });
}

void MonsterHumanShootSkill::StartBurst() {
    HOTFIX(MonsterHumanShootSkill, StartBurst);
    MonsterBase* unit = master.Get();
    ::GunMgr* guns = Guns();
    if (!engine::IsAlive(unit) || unit->InDie() || !guns || !guns->GetMasterGun()) {
        StopCast();
        return;
    }
    // The gun fires at the unit's aim point, its enemy's upper body.
    guns->StartAiming();
    guns->StartFire();
    inBurst_ = true;
    burstEndTime_ = engine::Time::GameTime() + BurstSeconds;
}

void MonsterHumanShootSkill::OnUpdate() {
    HOTFIX(MonsterHumanShootSkill, OnUpdate);
    if (!inBurst_) return;
    if (engine::Time::GameTime() >= burstEndTime_) {
        StopCast();
        return;
    }
    // The trigger is held through the burst: an enemy's gun fires only once its aiming pose
    // is up, a few frames after the aim starts, so a single press would never shoot.
    if (::GunMgr* guns = Guns()) guns->StartFire();
}

void MonsterHumanShootSkill::StopCast() {
    HOTFIX(MonsterHumanShootSkill, StopCast);
    if (inBurst_) {
        inBurst_ = false;
        if (::GunMgr* guns = Guns()) {
            guns->StopFire();
            guns->EndAiming();
        }
    }
    MonsterSkill::StopCast();
}

ENGINE_REGISTER(MonsterHumanShootSkill) {}
