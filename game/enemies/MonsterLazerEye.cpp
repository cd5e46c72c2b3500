#include "game/enemies/MonsterLazerEye.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/kernel/Pool.h"

ENGINE_REGISTER_COMPONENT(MonsterLazerEye) {}

float MonsterLazerEye::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                           EDamageType type) {
    HOTFIX(MonsterLazerEye, Hit, attacker, hitId, attackPos, param, type);
    _hitId = hitId;
    _attackPos = attackPos;
    return MonsterGas::Hit(attacker, hitId, attackPos, param, type);
}

void MonsterLazerEye::AfterHit(Creature* attacker, DamageParam* param) {
    HOTFIX(MonsterLazerEye, AfterHit, attacker, param);
    MonsterGas::AfterHit(attacker, param);
    MonsterBase* father = FatherMonster.Get();
    if (!father || father->InDie() || !param) return;
    // Dealt again by the hero; without one there is nobody to credit and no second hit.
    Creature* hero = GetMaxhatredEnemy();
    if (!engine::IsAlive(hero)) return;
    // The father's hit consumes the copy; the eye's own record stays with the eye's hit.
    DamageParam* copy = Pool::New<DamageParam>();
    *copy = *param;
    copy->InPool = false;
    copy->DisableHurtNum = true;
    father->Hit(hero, _hitId, _attackPos, copy, EDamageType::SonMonsterDamage);
}
