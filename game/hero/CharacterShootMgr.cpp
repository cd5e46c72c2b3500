/*
 * Passes fire, release, cancel and aim on to the hero's gun manager and keeps one flag for the
 * held button. StartShoot sets the flag, and whichever of StopShoot and CancelShoot comes first
 * clears it, so one press is ended once. The hero is looked up through its Ref on each call, and a
 * call after its destruction reaches no gun.
 */
#include "game/hero/CharacterShootMgr.h"

#include "engine/script/Hotfix.h"
#include "game/hero/Character.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

CharacterShootMgr::CharacterShootMgr(Character* master) : _master(master) {}

void CharacterShootMgr::StartShoot() {
    HOTFIX(CharacterShootMgr, StartShoot);
    if (Character* hero = _master.Get()) hero->GunMgr()->StartFire();
    // Held even when the gun refused, so a following StopShoot always releases it.
    _shootState = true;
}

void CharacterShootMgr::StopShoot() {
    HOTFIX(CharacterShootMgr, StopShoot);
    if (!_master.Get() || !_shootState) return;
    // Cleared before the gun is told, so a StopShoot or CancelShoot made from within that call
    // does nothing.
    _shootState = false;
    LogicStopShoot();
}

void CharacterShootMgr::CancelShoot() {
    HOTFIX(CharacterShootMgr, CancelShoot);
    if (!_master.Get() || !_shootState) return;
    _shootState = false;
    LogicCancelShoot();
}

// Neither reads nor clears the held flag, so a direct call leaves ShootState as it was.
void CharacterShootMgr::LogicStopShoot() {
    HOTFIX(CharacterShootMgr, LogicStopShoot);
    if (Character* hero = _master.Get()) hero->GunMgr()->StopFire();
}

void CharacterShootMgr::LogicCancelShoot() {
    HOTFIX(CharacterShootMgr, LogicCancelShoot);
    if (Character* hero = _master.Get()) hero->GunMgr()->CancelShoot();
}

void CharacterShootMgr::StartAiming() {
    HOTFIX(CharacterShootMgr, StartAiming);
    if (Character* hero = _master.Get()) hero->GunMgr()->StartAiming();
}

void CharacterShootMgr::EndAiming() {
    HOTFIX(CharacterShootMgr, EndAiming);
    if (Character* hero = _master.Get()) hero->GunMgr()->EndAiming();
}
