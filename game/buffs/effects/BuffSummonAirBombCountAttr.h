#pragma once
// Kind SummonAirBombCount: the air strike of SummonAirBomb with one missile per layer,
// each dealing the carrier's attack.

#include <cstdint>
#include <functional>
#include <string>

#include "game/buffs/effects/BuffSummonAirBombAttr.h"

class BuffSummonAirBombCountAttr : public BuffSummonAirBombAttr {
    ENGINE_TYPE(BuffSummonAirBombCountAttr, BuffSummonAirBombAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Interval = 0;
        float Radius = 0;
        std::string Missile;
        float BornY = 0;
        float DamageFactor = 0;
        std::string BombEffect;
        int32_t HitId = 0;

        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // The carrier's attack, whatever the factor.
        int64_t GetDamageValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        // desc with {0} = Interval, {1} = layers, {2} = percent of GetDamageFactor.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

protected:
    int32_t StrikeCount() override;
    std::function<int64_t()> DamageReader() override;
    bool ReadShot(Shot& shot, float& interval) override;
};
