#pragma once
// Kind Hat: a humanoid enemy gets a hat, a son unit of the row monsterId on its fourth son
// slot (when its model has one). Every start and added layer makes another; none is
// taken off by the buff.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffHatAttr : public BuffAttr {
    ENGINE_TYPE(BuffHatAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Enemy row of the hat unit.
        int32_t monsterId = 0;

        // The row's desc through text formatting, no arguments.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    // The son slot index the hat sits on (SonMonster4).
    static constexpr int32_t HatSlotIndex = 3;

    void BeforeStart() override;
};
