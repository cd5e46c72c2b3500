#pragma once
// The gun of an enemy unit that is not a humanoid, made and driven by the unit's skills:
// the attack and team of its unit (Master), the unit's ATK as the damage factor of its
// bullets, no slot binding, no shooter checks and no hooks.

#include <cstdint>
#include <vector>

#include "game/weapons/guns/Gun.h"

class MonsterGun : public Gun {
    ENGINE_COMPONENT(MonsterGun, Gun)
public:
    void OnPreDestroy() override;
    int64_t GetAtk() override;
    void InitSlot() override {}
    void CreateBullet(int32_t bulletId, float damageFactor, bool split, const std::vector<int32_t>& debuffIds,
                      float debuffChance, BulletAction action) override;
};
