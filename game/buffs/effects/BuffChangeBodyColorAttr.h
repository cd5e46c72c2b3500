#pragma once
// Kind ChangeBodyColor: the rim glow of the carrier's body material follows its lost hit
// points, one step per HpPercent of full hit points ("_RimPower" 5 less the layered Factor
// per step; 10 with every hit point lost). The material is not restored at the end.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeBodyColorAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeBodyColorAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Glow change per layer per step of lost hit points.
        float Factor = 0;
        // One step of lost hit points, as a share of full hit points.
        float HpPercent = 0;

        // The master's equipment bonus (0 with noEquip) plus Factor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // The row's desc as it stands.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    static constexpr const char* RimPower = "_RimPower";

    void OnHpChange(Creature* master, float currHp, float fullHp) override;

private:
    float _lostHpPercent = 0;
};
