#include "game/enemyskills/MonsterAimShootSkill.h"

#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/VehicleGunSteps.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/MonsterGun.h"

void MonsterAimShootSkill::Init() {
    HOTFIX(MonsterAimShootSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    ShootTimer = DelayTimer(p ? p->ShootTime : 0);
    WarnTime = DelayTimer(1.0f);
    MonsterGun* gun = VehicleGunSteps::OwnSlotGun(master.Get(), FallbackGunRow);
    if (!gun) return;
    Gun = gun;
    gun->HitRateMgr()->SetHitRate(p ? p->HitRate : 0);
}

bool MonsterAimShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterAimShootSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    if (MonsterBase* unit = master.Get(); engine::IsAlive(unit)) unit->HudAtkWarn()->ShowWarn();
    ShootTimer.Reset();
    WarnTime.Reset();
    WarnTime.Start();
    return true;
}

void MonsterAimShootSkill::Update() {
    HOTFIX(MonsterAimShootSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    MonsterGun* gun = Gun.Get();
    if (WarnTime.IsEnd()) {
        if (engine::IsAlive(gun)) gun->PressFireButton();
        ShootTimer.Start();
    }
    if (ShootTimer.IsEnd()) {
        VehicleGunSteps::Release(gun);
        StopSkill();
    }
    VehicleGunSteps::Step(gun);
}

void MonsterAimShootSkill::StopSkill() {
    HOTFIX(MonsterAimShootSkill, StopSkill);
    MonsterSkill::StopSkill();
    VehicleGunSteps::Release(Gun.Get());
}

ENGINE_REGISTER(MonsterAimShootSkill) { r.Nested<MonsterAimShootSkill::Param>(); }
ENGINE_REGISTER(MonsterAimShootSkill::Param) {
    r.Field("ShootTime", &MonsterAimShootSkill::Param::ShootTime);
    r.Field("HitRate", &MonsterAimShootSkill::Param::HitRate);
}
