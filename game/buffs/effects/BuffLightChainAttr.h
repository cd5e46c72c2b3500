#pragma once
// Kind LightChain: a humanoid's bullet hit may jump as lightning beams from the hit creature
// to up to EnemyCount x layers other creatures around it, with the beam bullet of the layer.

#include <cstdint>
#include <string>
#include <vector>

#include "game/buffs/BuffAttr.h"
#include "game/combat/entities/TeamType.h"

class Gun;
class IHuman;
namespace engine {
class Transform;
}

class BuffLightChainAttr : public BuffAttr {
    ENGINE_TYPE(BuffLightChainAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float ChainProb = 0;
        int32_t EnemyCount = 0;
        // Beam bullet row per layer count (entry k for k + 1 layers; the last one beyond).
        std::vector<int32_t> ChainBulletId;
        float SearchRadius = 0;
        float DamageFactor = 0;

        int32_t GetEnemyCount(int32_t layerCount);
        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // 0 when the list is empty.
        int32_t GetChainBulletByLayer(int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) override;
    void DoChain(IHuman* human, Creature* hitCreature);
    bool CheckCanHitCreature(Creature* creature);
    void ShootBullet(IHuman* human, engine::Transform* start, Creature* target);

    // True when the row has beam bullets; an empty list is logged once per row.
    static bool HasChainBullets(const std::vector<int32_t>& ids, BuffDeploy* deploy, const char* kind);
    // The beam bullet row of a layer count (entry k for k + 1 layers, the last one beyond;
    // 0 for an empty list).
    static int32_t ChainBulletOf(const std::vector<int32_t>& ids, int32_t layerCount);
    // A beam may go to the creature: not bullet-immune and one the attacker may damage.
    static bool CanChainTo(Creature* master, Creature* attacker, Creature* creature);
    // One beam of the bullet row from start to target for the gun's team, made when the
    // factory hands it over; aimed at the target's centre or its auto-attack slot.
    static void ShootBeam(Gun* gun, int32_t bulletId, ::TeamType team, float factor, engine::Transform* start,
                          Creature* target, bool atAutoAttackSlot);
};
