#pragma once
// Kind ChangeMoveSpeed: the speed of the enemy unit carrying it changes by ChangeFactor
// per layer, or BossFactor for a boss (a son unit judged by its father). Other carriers
// are not changed.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeMoveSpeedAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeMoveSpeedAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float ChangeFactor = 0;
        float BossFactor = 0;

        // No text.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcMoveSpeed() override;
    void BeforeStart() override;
};
