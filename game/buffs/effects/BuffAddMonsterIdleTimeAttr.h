#pragma once
// Kind AddMonsterIdleTime, for the local hero: the idle time of every ordinary enemy AI
// group changes by the layered Factor.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddMonsterIdleTimeAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddMonsterIdleTimeAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;

        // Equipment bonus (unless noEquip) + Factor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // desc with {0} = percent of GetAddFactor.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcAddMonsterIdleTime() override;
    void BeforeStart() override;
};
