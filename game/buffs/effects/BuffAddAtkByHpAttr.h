#pragma once
// Kind AddAtkByHp: an attack bonus that grows by one step for every full HpPercent of hit
// points the carrier has lost; the body effect shows only while the bonus is above 0.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddAtkByHpAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddAtkByHpAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Bonus per layer and step, and the size of one step as a share of full hit points.
        float Factor = 0;
        float HpPercent = 0;

        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // {0}: the largest bonus, (equipment + Factor x layers) x int(1 / HpPercent).
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcAtkFactor() override;
    void OnHpChange(Creature* master, float currHp, float fullHp) override;
    void SetExtraParam() override;
    void OnUpdate() override;
    void BeforeStart() override;

    float LostHpPercent() const { return _lostHpPercent; }

private:
    float _lostHpPercent = 0;
    float _damageFactor = 0;
};
