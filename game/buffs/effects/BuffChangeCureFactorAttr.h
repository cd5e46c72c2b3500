#pragma once
// Kind ChangeCureFactor: every heal of the carrier grows by the layered Factor.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeCureFactorAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeCureFactorAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;

        // Equipment bonus (unless noEquip) + Factor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // No text.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    float OnCalcCureFactor() override;
};
