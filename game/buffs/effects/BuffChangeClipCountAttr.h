#pragma once
// Kind ChangeClipCount: the clip grows by a layered share; every add tops the held gun's
// clip up by that share (not the temporary weapon).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeClipCountAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeClipCountAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float ChangeFactor = 0;
        // Equipment bonus (unless noEquip) + the per-layer value x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // {0} = the share with equipment, {1} = the no-equipment flag.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcGunMaxClipCount() override;
    void AfterStart() override;
    void SetExtraParam() override;
};
