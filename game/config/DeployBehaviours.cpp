/*
 * Builds owner links to plain game objects and registers the names of two enums. The link
 * constructor decides whether an object is tracked by a life token or held as a bare pointer. The
 * enum names are registered in two ways: attachment slots as explicit pairs, buff effect kinds
 * from an array whose positions are the enum values.
 */
#include "game/config/DeployBehaviours.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/Common.h"

MasterLink::MasterLink(Conditionable* plain) {
    Plain.object = plain;
    // A null pointer also fails this cast, leaving an empty link. For an object that is not a
    // MonsterSkill the link keeps just the raw pointer, so that object must outlive the link or
    // the link must be dropped first.
    if (auto* skill = dynamic_cast<MonsterSkill*>(plain)) {
        Plain.life = skill->LifeToken();
        // Get() consults the token only when this flag is set. The flag is needed because an unset
        // weak_ptr also counts as expired, so without it links to other plain objects would read
        // null.
        Plain.weak = true;
    }
}

// Each value is paired with its name, so reordering the enum does not disturb this list, but a new
// slot needs its own entry.
ENGINE_REGISTER_ENUM(CommonSlot) {
    e.Value(CommonSlot::None, "None").Value(CommonSlot::Center, "Center").Value(CommonSlot::Top, "Top");
    e.Value(CommonSlot::Aim, "Aim").Value(CommonSlot::FpsArms, "FpsArms").Value(CommonSlot::PistolGun, "PistolGun");
    e.Value(CommonSlot::Grenades, "Grenades").Value(CommonSlot::MainGun, "MainGun");
    e.Value(CommonSlot::BodyCollider, "BodyCollider").Value(CommonSlot::HeadCollider, "HeadCollider");
    e.Value(CommonSlot::AutoAttackAim, "AutoAttackAim").Value(CommonSlot::Foot, "Foot");
    e.Value(CommonSlot::OtherSlot1, "OtherSlot1").Value(CommonSlot::OtherSlot2, "OtherSlot2");
    e.Value(CommonSlot::OtherSlot3, "OtherSlot3").Value(CommonSlot::OtherSlot4, "OtherSlot4");
    e.Value(CommonSlot::SonMonster1, "SonMonster1").Value(CommonSlot::SonMonster2, "SonMonster2");
    e.Value(CommonSlot::SonMonster3, "SonMonster3").Value(CommonSlot::SonMonster4, "SonMonster4");
    e.Value(CommonSlot::SonMonster5, "SonMonster5").Value(CommonSlot::SonMonster6, "SonMonster6");
    e.Value(CommonSlot::BladeEffect, "BladeEffect");
}

ENGINE_REGISTER_ENUM(EBuffAttrType) {
    // A name's position is its enum value: "none" is 0, "Idle" is 1. An enumerator inserted in the
    // middle needs its name at the same position here, or every later name shifts by one.
    static const char* const names[] = {
        "none",
        "Idle",
        "OnlyDisplay",
        "AddShieldMax",
        "AddShieldMaxInterval",
        "AddAtk",
        "AddAtkByHp",
        "AddFireRateByHp",
        "AddMoveSpeedByHp",
        "AddHitHeadDamage",
        "ReloadAddDamage",
        "CastSkillAddDamage",
        "CastSkillAoe",
        "Cure",
        "CureOnce",
        "CureWaveEnd",
        "EndlessTimeout",
        "ChangeReloadSpeed",
        "ChangeFireSpeed",
        "ChangeClipCount",
        "ChangeBulletBreakForce",
        "ChangeSkillCd",
        "ReduceDamage",
        "ReduceDamagePlayBgm",
        "AddCirt",
        "AddCirtDamage",
        "ChangeMaxHp",
        "ChangeCureFactor",
        "ChangeMaxHpAndDamage",
        "ChangeMoveSpeed",
        "AddCoverShieldMax",
        "CureCover",
        "RebuildCover",
        "LayerDot",
        "PhysicalDot",
        "HeadKillAoe",
        "HeadKillCure",
        "HeadKillAddDamage",
        "RollAddDamageOnceShoot",
        "ShootExtraBullet",
        "BounceBullet",
        "SuckBlood",
        "InstantDeath",
        "FocusFire",
        "KillEnmeyRangeFire",
        "ChangeFireBullet",
        "ChangeIceBullet",
        "LightChain",
        "Invincible",
        "InvincibleProbably",
        "InvincibleLoop",
        "SelfPause",
        "UnDead",
        "InvincibleHeadShoot",
        "DefenceDamageType",
        "SummonAirBomb",
        "SummonAirBombCount",
        "SummonMonster",
        "SummonUAV",
        "SummonDrum",
        "ChangeMonsterMoveSpeed",
        "AddMonsterIdleTime",
        "KillMonsterDropGold",
        "ExtraLife",
        "ExtraSkill",
        "ChangeAimRange",
        "ChangeEnemyHead",
        "AimingDoDamage",
        "FpsDoubleGun",
        "ChangeBodyColor",
        "MonsterUnDead",
        "ChangeHead",
        "BurnCover",
        "AddMoveSpeed",
        "AddAttackSpeed",
        "MoveHide",
        "DisableMoveHide",
        "BeAtkLightChain",
        "Hat",
        "JumpJump",
        "Angry",
        "DeadCallMonster",
        "DeadDropCoin",
        "BornFallDown",
        "Vertigo",
        "InfiniteClip",
        "END",
    };
    // END is itself in the list, hence the + 1. This compares the count only: a forgotten name
    // stops the build, but two swapped names still pass, so the order has to be kept by hand.
    static_assert(sizeof(names) / sizeof(names[0]) == static_cast<size_t>(EBuffAttrType::END) + 1);
    for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); ++i) e.Value(static_cast<EBuffAttrType>(i), names[i]);
}
