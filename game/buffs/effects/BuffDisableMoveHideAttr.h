#pragma once
// Kind DisableMoveHide: no behaviour of its own; while a creature carries it, its MoveHide
// and JumpJump effects do nothing.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffDisableMoveHideAttr : public BuffAttr {
    ENGINE_TYPE(BuffDisableMoveHideAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // The row's desc as it stands.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };
};
