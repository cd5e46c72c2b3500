/*
 * Passes a shield's damage on to its father: after the shield's own handling of a hit, AfterHit
 * reads the hurt value from the damage record and takes it off the father's hit points. The other
 * overrides only forward to MonsterShield.
 */
#include "game/enemies/MonsterSonSyncHurt.h"

#include <optional>

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"

ENGINE_REGISTER_COMPONENT(MonsterSonSyncHurt) {}

void MonsterSonSyncHurt::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterSonSyncHurt, InitAlways, enableRigibody);
    MonsterShield::InitAlways(enableRigibody);
}

float MonsterSonSyncHurt::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                              EDamageType type) {
    HOTFIX(MonsterSonSyncHurt, Hit, attacker, hitId, attackPos, param, type);
    return MonsterShield::Hit(attacker, hitId, attackPos, param, type);
}

void MonsterSonSyncHurt::AfterHit(Creature* attacker, DamageParam* param) {
    HOTFIX(MonsterSonSyncHurt, AfterHit, attacker, param);
    MonsterShield::AfterHit(attacker, param);
    MonsterBase* father = FatherMonster.Get();
    // Without a living father or a damage record there is nothing to mirror. Otherwise a HurtValue
    // of 30 becomes a cure of -30.
    if (!father || father->InDie() || !param) return;
    // A negative cure: plain damage to the father, without a number of its own.
    father->AttrMgr()->CureHp(-param->HurtValue, this, false, false, 0, std::nullopt);
}
