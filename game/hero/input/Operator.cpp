/*
 * Checks an order against the hero's condition at the moment of the call, then hands it to the
 * shoot manager, the gun manager or the hero itself. A null hero is accepted by every command, so
 * callers can pass on the result of a lookup untested. Conditions are read afresh on each call and
 * no result comes back, so a caller that still wants a refused order has to give it again.
 */
#include "game/hero/input/Operator.h"

#include "engine/script/Hotfix.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterShootMgr.h"
#include "game/hero/StateMgr.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

bool Operator::CanControlCharacter(Character* chr) {
    HOTFIX_STATIC(Operator, CanControlCharacter, chr);
    return chr && !chr->InDie();
}

void Operator::StartShoot(Character* chr) {
    HOTFIX_STATIC(Operator, StartShoot, chr);
    if (!CanControlCharacter(chr)) return;
    chr->ShootMgr()->StartShoot();
}

void Operator::StopShootAndHoldingGun(Character* chr) {
    HOTFIX_STATIC(Operator, StopShootAndHoldingGun, chr);
    // A dying hero is skipped here, so for him the trigger is let go through StopShoot, which
    // tests only for null.
    if (!CanControlCharacter(chr) || MissionAutoPlayMgr::IsAutoPlay()) return;
    chr->ShootMgr()->EndAiming();
    chr->ShootMgr()->StopShoot();
}

void Operator::StopShoot(Character* chr) {
    HOTFIX_STATIC(Operator, StopShoot, chr);
    // A dying hero still lets go of the trigger.
    if (!chr) return;
    chr->ShootMgr()->StopShoot();
}

void Operator::StartMove(Character* chr, const engine::Vector3& direction, float moveForce) {
    HOTFIX_STATIC(Operator, StartMove, chr, direction, moveForce);
    if (!CanControlCharacter(chr) || !chr->CanMove()) return;
    // The comparison is approximate, so a direction within its tolerance of zero is dropped like
    // an exact zero.
    if (engine::Vector3::ApproxEqual(direction, engine::Vector3::Zero)) return;
    chr->DoMove(direction, moveForce);
}

void Operator::StopMove(Character* chr) {
    HOTFIX_STATIC(Operator, StopMove, chr);
    if (!CanControlCharacter(chr)) return;
    chr->StopMove();
}

void Operator::SwitchGun(Character* chr, EEquipSlot slot) {
    HOTFIX_STATIC(Operator, SwitchGun, chr, slot);
    if (!CanControlCharacter(chr) || chr->GunMgr()->InChangingGun()) return;
    chr->GunMgr()->LogicSwitchGun(slot, nullptr, false);
}

void Operator::Reload(Character* chr) {
    HOTFIX_STATIC(Operator, Reload, chr);
    if (!CanControlCharacter(chr) || !chr->StateMgr()->CanReload()) return;
    ::GunMgr* guns = chr->GunMgr();
    Gun* gun = guns->GetMasterGun();
    if (!gun || guns->MasterGunInReload() || gun->IsHotClip()) return;
    guns->ManuaReload(gun);
}

void Operator::SetAiming(Character* chr, bool on) {
    HOTFIX_STATIC(Operator, SetAiming, chr, on);
    if (!CanControlCharacter(chr)) return;
    // Ending needs no leave from the state manager: a hero who may no longer aim can still lower
    // the gun.
    if (!on) {
        chr->ShootMgr()->EndAiming();
    } else if (chr->StateMgr()->CanAim()) {
        chr->ShootMgr()->StartAiming();
    }
}
