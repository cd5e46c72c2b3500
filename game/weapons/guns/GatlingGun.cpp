/*
 * Holds the base gun's fire loop back for a spin-up time counted from the press, and applies the
 * aim-drag factor once that loop has run. The press starts the clock, OnUpdateFire hands over to
 * the base loop, and the release stops it.
 */
#include "game/weapons/guns/GatlingGun.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/weapons/guns/GunSlotBind.h"

ENGINE_REGISTER_COMPONENT(GatlingGun) { r.Nested<GatlingGun::Param>(); }
ENGINE_REGISTER(GatlingGun::Param) {
    r.Field("WaitTime", &GatlingGun::Param::WaitTime);
    r.Field("TouchFac", &GatlingGun::Param::TouchFac);
}

void GatlingGun::PressFireButtonImpl() {
    HOTFIX(GatlingGun, PressFireButtonImpl);
    Gun::PressFireButtonImpl();
    _inRealFire = false;
    // A repeated press while the trigger is held must not restart the spin-up clock; the next
    // update past the wait marks real fire again.
    if (_startFire) return;
    if (SlotBind && SlotBind->Animator) SlotBind->Animator->Play("PreShoot");
    _startFire = true;
    _startFireTime = engine::Time::GameTime();
}

void GatlingGun::OnUpdateFire() {
    HOTFIX(GatlingGun, OnUpdateFire);
    if (!_startFire || engine::Time::GameTime() - _startFireTime <= ParamsAs<Param>().WaitTime) return;
    _inRealFire = true;
    Gun::OnUpdateFire();
}

void GatlingGun::ReleaseFireButtonImpl() {
    HOTFIX(GatlingGun, ReleaseFireButtonImpl);
    Gun::ReleaseFireButtonImpl();
    _startFire = false;
    if (SlotBind && SlotBind->Animator) SlotBind->Animator->Play("Idle");
}

float GatlingGun::GetTouchSpeedFac() {
    HOTFIX(GatlingGun, GetTouchSpeedFac);
    // Kept after a release until the next press.
    return _inRealFire ? ParamsAs<Param>().TouchFac : 1.0f;
}
