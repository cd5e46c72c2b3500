#pragma once
// Kind SummonDrum: while the humanoid carrier fights, one explosive drum per layer drops
// from the sky every Interval seconds (checked at most once a second), 0.5 s apart, 6 to
// 10 units ahead along the battle camera's near aim and scattered by up to 3 units. Each
// drum explodes with the hero's attack x the layered DamageFactor and goes after LifeTime.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"
#include "game/kernel/RelayInterval.h"

class BuffSummonDrumAttr : public BuffAttr {
    ENGINE_TYPE(BuffSummonDrumAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Interval = 0;
        float LifeTime = 0;
        std::string Drum;
        float BornY = 0;
        float DamageFactor = 0;
        std::string WarnEffect;

        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // desc with {0} = Interval, {1} = layers, {2} = percent of GetDamageFactor.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void OnUpdate() override;
    // One drop: a drum per layer.
    void SummonDrum();
    // The i-th drum of the drop, started on the carrier.
    void DoSummon(int32_t i);

private:
    RelayInterval _interval{1.0f};
    float _nextSummonTime = 0;
};
