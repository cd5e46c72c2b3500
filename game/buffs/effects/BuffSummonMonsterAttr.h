#pragma once
// Kind SummonMonster: every add (and every overlapping add) calls one unit of row
// MonsterId for the carrier's team, 3 units above it. The units outlive the buff.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffSummonMonsterAttr : public BuffAttr {
    ENGINE_TYPE(BuffSummonMonsterAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        int32_t MonsterId = 0;

        // desc with {0} = the name of row MonsterId, {1} = the layer limit.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void BeforeStart() override;
    void TrySummon();
};
