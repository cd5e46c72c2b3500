#pragma once
// Kind AimingDoDamage: while the hero aims, or stands at a broken cover, every Interval
// seconds of it every enemy the hero may damage (not immune to area damage) loses
// DamageFactor per layer of the hero's attack, with a line drawn to each.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "game/buffs/BuffAttr.h"

class BuffAimingDoDamageAttr : public BuffAttr {
    ENGINE_TYPE(BuffAimingDoDamageAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Interval = 0;
        float DamageFactor = 0;
        std::string Line;

        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetDamageFactor(Creature* master, BuffDeploy* buffDeploy, int32_t layerCount, bool noEquip);
        // GetDamageFactor with equipment x the master's attack source, truncated.
        int64_t GetDamage(Creature* master, BuffDeploy* buffDeploy, int32_t layerCount);
        // desc with {0} = Interval, {1} = percent of GetDamageFactor.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    void OnUpdate() override;

    void DoDamage();
    void CreateLine(const engine::Vector3& start, Creature* target);
    float AimingTime() const { return _aimingTime; }

private:
    float _aimingTime = 0;
};
