#pragma once
// Kind AddFireRateByHp: fire speed grows by the layered Factor for every HpPercent of
// hit points lost, counted whenever the carrier's hit points change.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddFireRateByHpAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddFireRateByHpAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;
        float HpPercent = 0;
        // Equipment bonus (unless noEquip) + the per-layer value x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // {0} = the bonus near zero hit points.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void OnHpChange(Creature* master, float currHp, float fullHp) override;
    float OnCalcFireSpeedFactor(GunType gunType) override;
    void SetExtraParam() override;

private:
    float _lostHpPercent = 0;
    float _fireRateFactor = 0;
};
