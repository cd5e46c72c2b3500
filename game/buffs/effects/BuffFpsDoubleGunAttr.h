#pragma once
// Kind FpsDoubleGun: the local hero's first-person view holds two guns while it runs.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffFpsDoubleGunAttr : public BuffAttr {
    ENGINE_TYPE(BuffFpsDoubleGunAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void BeforeStart() override;
    void BeforeRemove(bool bRealRemove) override;
};
