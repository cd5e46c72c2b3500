#pragma once
// Kind ChangeMaxHp: the layered HpFactor as a share of extra maximum hit points (current
// hit points move with it), put on at every start and layer and taken off before every
// layer and at the removal.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeMaxHpAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeMaxHpAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float HpFactor = 0;

        // Equipment bonus (unless noEquip) + HpFactor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // GetAddFactor with equipment x the master's base maximum hit points, cut toward 0.
        int64_t GetAddHp(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
        std::string GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                int32_t maxLayerCount) override;
    };

    void SetExtraParam() override;
    void BeforeStart() override;
    void BeforeRemove(bool bRealRemove) override;
    float GetHpLimitFactor() override;

private:
    void ApplyHpFactor(float sign);
};
