#pragma once
// Kind ChangeFireBullet: a chance per shot to fire the fire bullet row instead of the gun's
// own, with the fire muzzle flash on shotguns.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeFireBulletAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeFireBulletAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        int32_t BulletId = 0;
        float Prob = 0;

        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    int32_t OnCheckChangeBullet(Gun* gun, int32_t oldBulletId) override;
    std::string OnCheckChangeMuzzle(Gun* gun) override;
    void SetExtraParam() override;
    void BeforeStart() override;
};
