#pragma once
// Kind CureCover: every Interval seconds the hero's current cover is repaired by a layered
// share of its maximum hit points; without a cover the pulse passes unused.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffCureCoverAttr : public BuffAttr {
    ENGINE_TYPE(BuffCureCoverAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float CureFactor = 0;
        float Interval = 0;

        // Equipment bonus (unless noEquip) + CureFactor x layers.
        float GetCureFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // {0} = Interval, {1} = the repaired share in percent.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    void OnUpdate() override;
    void BeforeStart() override;

private:
    void DoCureCover();
    float _lastCureTime = 0;
};
