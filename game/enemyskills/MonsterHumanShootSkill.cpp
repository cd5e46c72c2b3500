/*
 * Runs a burst in two phases divided by the waiting flag. Cast checks the unit, sets the gun's hit
 * rate and waits for the signal; StartShoot then clears the flag, aims and shows the warning. From
 * there Update carries WarnTime into ShootTimer and stops the skill at its end.
 */
#include "game/enemyskills/MonsterHumanShootSkill.h"

#include "engine/script/Hotfix.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanShootSkill::Init() {
    HOTFIX(MonsterHumanShootSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    InitBurstTimers(ShootTimer, p ? p->ShootTime : 0, WarnTime, 0.99f);
    waiting = false;
}

bool MonsterHumanShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanShootSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    if (!Human() || InReload() || BannedToShoot()) {
        StopSkill();
        return false;
    }
    waiting = false;
    // Stays in cast: the aim pose may still come by other means.
    if (!CanAim()) return false;
    if (Params()) SetMasterGunHitRate(Params()->HitRate);
    // Set before WaitSignal because StartShoot clears it; in the reverse order a callback run at
    // once would leave Update blocked.
    waiting = true;
    WaitSignal([this] { StartShoot(); });
    return true;
}

void MonsterHumanShootSkill::StartShoot() {
    HOTFIX(MonsterHumanShootSkill, StartShoot);
    waiting = false;
    if (::GunMgr* guns = Guns()) guns->StartAiming();
    StartBurstWarning(WarnTime, ShootTimer);
}

void MonsterHumanShootSkill::Update() {
    HOTFIX(MonsterHumanShootSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast || waiting) return;
    if (InReload()) StopSkill();
    // StartShoot has only reset this timer; reaching the aim pose is what starts it.
    if (InAimPose()) WarnTime.Start();
    if (WarnTime.IsEnd()) {
        if (::GunMgr* guns = Guns()) guns->StartFire();
        ShootTimer.Start();
    }
    if (ShootTimer.IsEnd()) StopSkill();
}

void MonsterHumanShootSkill::StopSkill() {
    HOTFIX(MonsterHumanShootSkill, StopSkill);
    // waiting is not cleared here; the next cast that passes its checks does that.
    MonsterHumanSkill::StopSkill();
    StopGuns();
}

ENGINE_REGISTER(MonsterHumanShootSkill) { r.Nested<MonsterHumanShootSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanShootSkill::Param) {
    r.Field("ShootTime", &MonsterHumanShootSkill::Param::ShootTime);
    r.Field("HitRate", &MonsterHumanShootSkill::Param::HitRate);
}
