#pragma once
// Kind AddMoveSpeed: the speed of the enemy unit carrying it changes by Factor (layers
// not counted); only enemy units read it.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddMoveSpeedAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddMoveSpeedAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;

        // desc with {0} = percent of Factor.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcMoveSpeed() override;
};
