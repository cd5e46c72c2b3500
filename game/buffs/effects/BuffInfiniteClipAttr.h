#pragma once
// Kind InfiniteClip: guns fire without using ammunition, except the gun row 1553.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffInfiniteClipAttr : public BuffAttr {
    ENGINE_TYPE(BuffInfiniteClipAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    bool CheckIsInfinityClip(Gun* gun) override;
};
