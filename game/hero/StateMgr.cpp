/*
 * Keeps a humanoid's action flags in one integer and answers what it may do at the moment. The
 * answers combine those flags with live state asked of the owner: its creature for pause and
 * death, its held gun for reload and scope. Nothing is cached, so a changed flag shows in the next
 * query. Most permissions start from CheckBaseState, and CanShoot builds on CanAim.
 */
#include "game/hero/StateMgr.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/hero/IHuman.h"
#include "game/hero/input/Operator.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/SnipeGun.h"

ENGINE_REGISTER(StateMgr) {}

namespace {

// The owner's held gun; null without a gun manager or a gun.
Gun* HeldGun(IHuman* human) {
    ::GunMgr* guns = human ? human->GunMgr() : nullptr;
    return guns ? guns->GetMasterGun() : nullptr;
}

}  // namespace

StateMgr::StateMgr(IHuman* human) : _master(human) {}

// The mask may join several flags, and the others keep their value: switching Aiming off in Aiming
// | InCrouch (4352) leaves InCrouch (4096).
void StateMgr::Set(EChrState mask, bool on) {
    HOTFIX(StateMgr, Set, mask, on);
    if (on) _state |= static_cast<int32_t>(mask);
    else _state &= ~static_cast<int32_t>(mask);
}

void StateMgr::ResetAll() {
    HOTFIX(StateMgr, ResetAll);
    _state = 0;
}

void StateMgr::OnDestroy() {
    HOTFIX(StateMgr, OnDestroy);
    ResetAll();
}

// Without an owner or a creature this is false, so the permissions built on it are refused as
// well.
bool StateMgr::CheckBaseState() const {
    HOTFIX(StateMgr, CheckBaseState);
    Creature* creature = _master ? _master->GetCreature() : nullptr;
    return creature && !creature->SelfPause() && !creature->InDie();
}

bool StateMgr::InReload() const {
    HOTFIX(StateMgr, InReload);
    Gun* gun = HeldGun(_master);
    return gun && gun->ClipMgr()->InReloadState;
}

bool StateMgr::InAiming() const {
    HOTFIX(StateMgr, InAiming);
    return !InReload() && Has(EChrState::InFire | EChrState::Aiming | EChrState::InCrouch) &&
           !Has(EChrState::ChangingGun | EChrState::ThrowGun);
}

bool StateMgr::InFpsMode() const {
    HOTFIX(StateMgr, InFpsMode);
    // The order decides: quickdraw wins over slash, and both win over the gun. A held sniper gun
    // then settles the answer by its scope alone, even when that is false; InAiming counts only
    // for other guns or none.
    if (Has(EChrState::SkillQuickdraw)) return true;
    if (Has(EChrState::SkillSlash)) return false;
    if (auto* sniper = dynamic_cast<SnipeGun*>(HeldGun(_master))) return sniper->SniperInAiming;
    return InAiming();
}

bool StateMgr::CanTouchUi() const {
    HOTFIX(StateMgr, CanTouchUi);
    return !Has(EChrState::SkillSlash | EChrState::SkillQuickdraw);
}

bool StateMgr::InCoverMove() const {
    HOTFIX(StateMgr, InCoverMove);
    return Has(EChrState::InCoverMove | EChrState::InTargetCoverMove);
}

bool StateMgr::InFight() const {
    HOTFIX(StateMgr, InFight);
    return Has(EChrState::InFight);
}

bool StateMgr::CanAim() const {
    HOTFIX(StateMgr, CanAim);
    // CheckBaseState has to come first: it proves that _master and its creature exist, and the
    // touch branch below uses both without a test.
    if (!CheckBaseState() || InCoverMove() || Has(EChrState::ChangingGun)) return false;
    // Under touch the same stick moves and aims: the local hero aims only standing still.
    if (Operator::CurOperator != EOperator::Pc && _master->CheckIsSelf())
        return !_master->GetCreature()->InMove() && !Has(EChrState::SkillSlash);
    return true;
}

bool StateMgr::CanMoveTurn() const {
    HOTFIX(StateMgr, CanMoveTurn);
    return CheckBaseState() && !InAiming() && !Has(EChrState::InCover) && !InCoverMove();
}

bool StateMgr::CanCoverMove() const {
    // Needs the fight and cover flags together, so they are two Has calls; one call with both
    // flags joined would accept either.
    HOTFIX(StateMgr, CanCoverMove);
    return CheckBaseState() && Has(EChrState::InFight) && Has(EChrState::InCover) && !InCoverMove();
}

bool StateMgr::CanEnterCover() const {
    HOTFIX(StateMgr, CanEnterCover);
    return CheckBaseState() && Has(EChrState::EnableCover) && !Has(EChrState::InCrouch);
}

bool StateMgr::CanMove() const {
    HOTFIX(StateMgr, CanMove);
    return CheckBaseState() && !Has(EChrState::InCover) && !InCoverMove();
}

bool StateMgr::CanShoot() const {
    HOTFIX(StateMgr, CanShoot);
    return CanAim() && !Has(EChrState::ChangingGun) && !InReload() &&
           !Has(EChrState::Grenades | EChrState::SkillQuickdraw | EChrState::SkillSlash);
}

bool StateMgr::CanThrowGrenades() const {
    HOTFIX(StateMgr, CanThrowGrenades);
    return CheckBaseState() && Has(EChrState::Grenades);
}

bool StateMgr::CanReload() const {
    HOTFIX(StateMgr, CanReload);
    return CheckBaseState() && !InReload();
}

bool StateMgr::CanIdleMove() const {
    HOTFIX(StateMgr, CanIdleMove);
    return !Has(EChrState::Grenades);
}
