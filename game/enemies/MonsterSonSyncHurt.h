#pragma once
// A shield whose damage is mirrored onto its father: every hit on it costs the father
// the hit points it took from the shield (no number over the father).

#include "game/enemies/MonsterShield.h"

class MonsterSonSyncHurt : public MonsterShield {
    ENGINE_COMPONENT(MonsterSonSyncHurt, MonsterShield)
public:
    void InitAlways(bool enableRigibody) override;
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
              EDamageType type) override;
    void AfterHit(Creature* attacker, DamageParam* param) override;
};
