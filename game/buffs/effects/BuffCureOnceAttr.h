#pragma once
// Kind CureOnce: one heal (layered CureFactor x the base maximum, tip "恢复+{0}") at the add
// and at each new layer, then every buff of the row's id is removed: at a new add that takes
// only the older ones (the new buff is not listed yet); a new layer removes the buff itself.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffCureOnceAttr : public BuffAttr {
    ENGINE_TYPE(BuffCureOnceAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float CureFactor = 0;

        // Equipment bonus (unless noEquip) + CureFactor x layers.
        float GetCureFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    void BeforeStart() override;
};
