#pragma once
// Kind AddCoverShieldMax: the hero's covers get a shield of a layered share of their hit
// points. The mission refreshes the covers of the wave whenever the sum changes.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddCoverShieldMaxAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddCoverShieldMaxAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float HpFactor = 0;

        // Equipment bonus (unless noEquip) + HpFactor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcCoverShield() override;
    void SetExtraParam() override;
    void BeforeStart() override;
    void AfterStart() override;
    void AfterRemoved() override;
};
