#pragma once
// Kind DefenceDamageType: a share of the hits of one damage type removed (type 0: of
// every hit); layers play no part.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffDefenceDamageTypeAttr : public BuffAttr {
    ENGINE_TYPE(BuffDefenceDamageTypeAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // An EDamageType value; 0 guards against every type.
        int32_t DamageType = 0;
        float Factor = 0;

        // desc with {0} = Factor x 100 as a plain number.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    double OnCalcReduceDmgPercent(DamageParam* damageParam) override;
};
