#pragma once
// Kind OnlyDisplay: no behaviour of its own; the buff shows what its row gives (icon, body
// effect, texts).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffOnlyDisplayAttr : public BuffAttr {
    ENGINE_TYPE(BuffOnlyDisplayAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // The row's desc as it stands.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };
};
