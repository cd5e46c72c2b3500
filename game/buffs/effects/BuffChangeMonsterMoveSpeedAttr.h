#pragma once
// Kind ChangeMonsterMoveSpeed, for the local hero only: every enemy moves faster or
// slower by the layered ChangeFactor.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeMonsterMoveSpeedAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeMonsterMoveSpeedAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float ChangeFactor = 0;

        // Equipment bonus (unless noEquip) + ChangeFactor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // desc with {0} = percent of GetAddFactor.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcMonsterMoveSpeed() override;
    void SetExtraParam() override;
    void BeforeStart() override;
};
