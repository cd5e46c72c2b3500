#pragma once
// Kind AddHitHeadDamage: flat extra damage on head hits, a share of the carrier's head
// damage per layer, drawn at the row's damage number scale.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddHitHeadDamageAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddHitHeadDamageAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;
        float HurtNumberScale = 1;

        float GetAddPercente(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // int(GetAddPercente with equipment x the master's head damage).
        int64_t GetAddValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
        std::string GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                int32_t maxLayerCount) override;
    };

    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
    void SetExtraParam() override;
};
