#pragma once
// Kind AddShieldMaxInterval: the layered shield of AddShieldMax with a yellow bar, refilled
// Interval seconds after its last break (a new break restarts the wait), with an optional
// break effect at the carrier; the body effect shows only while shield is left.

#include <string>

#include "game/buffs/effects/BuffAddShieldMaxAttr.h"

class BuffAddShieldMaxIntervalAttr : public BuffAddShieldMaxAttr {
    ENGINE_TYPE(BuffAddShieldMaxIntervalAttr, BuffAddShieldMaxAttr)
public:
    class Param : public BuffAddShieldMaxAttr::Param {
        ENGINE_TYPE(Param, BuffAddShieldMaxAttr::Param)
    public:
        float Interval = 10;
        std::string BreakEffect;

        // {0} = the shield with equipment, {1} = Interval.
        std::string GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                int32_t maxLayerCount) override;
    };

    void OnShieldBreak() override;
    void OnUpdate() override;
    void BeforeStart() override;
    void SetExtraParam() override;

private:
    float _nextTime = 0;
    bool _needRecover = false;
};
