#pragma once
// Kind AddAttackSpeed: a flat fire-speed bonus for every gun, without layers or equipment.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddAttackSpeedAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddAttackSpeedAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcFireSpeedFactor(GunType gunType) override;
};
