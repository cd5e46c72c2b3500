/*
 * Gives a flying projectile the life and death of a creature while answering no to moving and
 * turning. The warning circle is created on demand; update, death and removal run the Creature
 * step first and then pass the event on to the circle, if one was made.
 */
#include "game/enemies/MonsterBullet.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/ui/battle/UIMonsterGrenadesWarn.h"
#include "game/weapons/bullets/BaseBullet.h"

ENGINE_REGISTER_COMPONENT(MonsterBullet) {}

// Constructor and destructor are defined here because the header only forward-declares
// UIMonsterGrenadesWarn, and the unique_ptr needs the full type to delete it.
MonsterBullet::MonsterBullet() = default;
MonsterBullet::~MonsterBullet() = default;

// Later calls return the same circle. The creature keeps ownership, so the pointer must not be
// deleted or kept past the creature's life.
UIMonsterGrenadesWarn* MonsterBullet::GrenadesWarn() {
    HOTFIX(MonsterBullet, GrenadesWarn);
    if (!_grenadesWarn) _grenadesWarn = std::make_unique<UIMonsterGrenadesWarn>(this);
    return _grenadesWarn.get();
}

void MonsterBullet::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterBullet, InitAlways, enableRigibody);
    Creature::InitAlways(enableRigibody);
    // Aimed shots bring a rocket down; blasts and debuffs do not.
    ImmuneMgr()->Set(EImmuneState::Aoe | EImmuneState::DeBuff, true);
}

void MonsterBullet::OnUpdate() {
    HOTFIX(MonsterBullet, OnUpdate);
    Creature::OnUpdate();
    if (_grenadesWarn) _grenadesWarn->OnUpdate();
}

// Deliberately does not call the Creature version, so a pause change has no effect through this
// override.
void MonsterBullet::OnSelfPauseChange(bool b) { HOTFIX(MonsterBullet, OnSelfPauseChange, b); }

bool MonsterBullet::InMove() {
    HOTFIX(MonsterBullet, InMove);
    return false;
}

bool MonsterBullet::CanMove() {
    HOTFIX(MonsterBullet, CanMove);
    return false;
}

bool MonsterBullet::CanTurn() {
    HOTFIX(MonsterBullet, CanTurn);
    return false;
}

void MonsterBullet::TurnToTarget(const engine::Vector3& lookToward) { HOTFIX(MonsterBullet, TurnToTarget, lookToward); }

void MonsterBullet::TurnToTargetImmediate(const engine::Vector3& lookToward) {
    HOTFIX(MonsterBullet, TurnToTargetImmediate, lookToward);
}

void MonsterBullet::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterBullet, OnEnterDie, type);
    Creature::OnEnterDie(type);
    // Shot down: the rocket explodes where it is.
    if (BaseBullet* bullet = GetGameObject()->GetComponent<BaseBullet>()) bullet->DoBulletBomb(nullptr, nullptr, true);
    if (_grenadesWarn) _grenadesWarn->OnEnterDie();
}

void MonsterBullet::OnPreDestroy() {
    HOTFIX(MonsterBullet, OnPreDestroy);
    Creature::OnPreDestroy();
    if (_grenadesWarn) _grenadesWarn->OnPreDestroy();
}

// The circle is told but not freed here; the object itself goes with the creature's destructor.
void MonsterBullet::OnDestroyed() {
    HOTFIX(MonsterBullet, OnDestroyed);
    Creature::OnDestroyed();
    if (_grenadesWarn) _grenadesWarn->OnDestroy();
}
