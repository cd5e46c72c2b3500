#pragma once
// Kind ExtraLife, for the hero: layers x LifeCount revivals in place (used ones counted in
// the buff's ValidCount, which check points keep), and HpFactor x layers of extra maximum
// hit points while the buff lasts.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffExtraLifeAttr : public BuffAttr {
    ENGINE_TYPE(BuffExtraLifeAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        int32_t LifeCount = 0;
        float HpFactor = 0;
        float InvincibleSec = 0;

        // HpFactor x layers (no equipment bonus).
        float GetHpAddFactor(int32_t layerCount);
        int32_t GetLifeCount(int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    bool OnCheckResurgence() override;
    float GetLocalRebornInvincibleSec() override;
    void SetExtraParam() override;
    void BeforeStart() override;
    void BeforeRemove(bool bRealRemove) override;
    bool GetDisabled() override;

private:
    void ApplyHpFactor(float sign);
    int32_t Lives();
};
