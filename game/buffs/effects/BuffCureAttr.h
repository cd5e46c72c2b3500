#pragma once
// Kind Cure: a heal at the add and at each new layer, then whenever more than Interval
// seconds have passed since the last heal (not while the carrier is dying). A heal is the
// layered CureFactor x the base maximum hit points, from the buff's caster, with the cure
// effect and (unless BanHurtNumber) the tip "恢复+{0}". The healing family shares the
// amount and the tip below.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffCureAttr : public BuffAttr {
    ENGINE_TYPE(BuffCureAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Interval = 0;
        float CureFactor = 0;
        int32_t BanHurtNumber = 0;

        // Equipment bonus (unless noEquip) + CureFactor x layers.
        float GetCureFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    void BeforeStart() override;
    void OnUpdate() override;
    void DoCure();

    // factor x the carrier's base maximum hit points, in single precision, cut toward 0.
    static int64_t CureAmount(float factor, Creature* master);
    // The tip of a heal: the text of key with {0} = the amount in short form, in the heal colour.
    static void CureTip(Creature* master, const char* key, int64_t amount);

private:
    float _lastCureTime = 0;
};
