/*
 * Computes the flame thrower's aim point from its most hated enemy.
 */
#include "game/enemies/MonsterHumanFireShoot.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"

ENGINE_REGISTER_COMPONENT(MonsterHumanFireShoot) {}

engine::Vector3 MonsterHumanFireShoot::Target() {
    HOTFIX(MonsterHumanFireShoot, Target);
    Creature* enemy = GetMaxhatredEnemy();
    if (!enemy) return engine::Vector3::Zero;
    // The height follows the active character's aiming, even if the target is another creature.
    auto* hero = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
    const bool heroAims = hero && hero->StateMgr()->InAiming();
    const float height = heroAims && _bAuto ? AimingHeight : StandingHeight;
    // The offset turns with the target, while the height is added along the world's vertical.
    return enemy->GetTransform()->TransformPoint({offset, 0, 0}) + engine::Vector3(0, height, 0);
}
