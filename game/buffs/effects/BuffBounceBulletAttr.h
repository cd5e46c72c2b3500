#pragma once
// Kind BounceBullet: a chance that a humanoid's bullet which hit an enemy bounces on to the
// nearest other enemy within Radius, as a bullet of the BulletId row (which never bounces).

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "game/buffs/BuffAttr.h"

class IHuman;

class BuffBounceBulletAttr : public BuffAttr {
    ENGINE_TYPE(BuffBounceBulletAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        int32_t BulletId = 0;
        float Prob = 0;
        float Radius = 0;

        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) override;
    void BeforeStart() override;
    void SetExtraParam() override;
    void ShootBullet(IHuman* human, BaseBullet* oldBullet, const engine::Vector3& startPos,
                     const engine::Vector3& targetPos);
};
