/*
 * Puts the bearer into an aiming, unarmed stance at each initialisation and ends the aiming at its
 * death. It mirrors MonsterShield's unbinding: whichever side lets go while alive, the shield is
 * made to die.
 */
#include "game/enemies/MonsterShieldHuman.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(MonsterShieldHuman) {}

void MonsterShieldHuman::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterShieldHuman, InitAlways, enableRigibody);
    MonsterHuman::InitAlways(enableRigibody);
    // The row's shared object: every unit of the row is a shield bearer.
    if (Param* p = Params()) p->bAnimationMove = false;
    ImmuneMgr()->Set(EImmuneState::DontHitAnim, true);
    ThirdPersonController* controller = ActionController();
    controller->CustomMoveStyle = ThirdPersonParam::EMoveStyle::Unarmed;
    controller->SetFloat(ThirdPersonController::EAnimatorParam::MoveStyle, 0);
    GunMgr()->StartAiming();
}

void MonsterShieldHuman::OnLateUpdate() {
    HOTFIX(MonsterShieldHuman, OnLateUpdate);
    MonsterHuman::OnLateUpdate();
    ActionController()->OnLateUpdate();
}

void MonsterShieldHuman::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterShieldHuman, OnEnterDie, type);
    MonsterHuman::OnEnterDie(type);
    // Counterpart of the StartAiming in InitAlways, which begins the aim again if the unit is
    // reused.
    GunMgr()->EndAiming();
}

void MonsterShieldHuman::UnBindSonMonster(MonsterBase* son) {
    HOTFIX(MonsterShieldHuman, UnBindSonMonster, son);
    // A dying bearer skips the base unbinding here as well, not just the killing of the shield.
    if (InDie()) return;
    MonsterHuman::UnBindSonMonster(son);
    // Checked after the base call, so a son that is gone or dying by then is left alone.
    if (engine::IsAlive(son) && !son->InDie()) son->HitMgr()->SelfDie(0, false, false);
}
