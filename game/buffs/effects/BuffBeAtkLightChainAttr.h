#pragma once
// Kind BeAtkLightChain: a bullet striking an enemy unit's shield may answer with a lightning
// beam at the shooter, fired with the gun of the unit's father (an armed humanoid).

#include <cstdint>
#include <string>
#include <vector>

#include "game/buffs/BuffAttr.h"

class MonsterHuman;
namespace engine {
class Transform;
}

class BuffBeAtkLightChainAttr : public BuffAttr {
    ENGINE_TYPE(BuffBeAtkLightChainAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float ChainProb = 0;
        // Beam bullet row per layer count (entry k for k + 1 layers; the last one beyond).
        std::vector<int32_t> ChainBulletId;
        float DamageFactor = 0;

        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // 0 when the list is empty.
        int32_t GetChainBulletByLayer(int32_t layerCount);
        // No text.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void OnShieldHit(Creature* attack) override;
    void DoChain(MonsterHuman* father, Creature* hitCreature);
    bool CheckCanHitCreature(Creature* creature);
    void ShootBullet(MonsterHuman* father, engine::Transform* start, Creature* target);
};
