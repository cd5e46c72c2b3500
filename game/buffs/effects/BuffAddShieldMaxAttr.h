#pragma once
// Kind AddShieldMax: a shield worth a layered share of the carrier's base maximum hit points
// while the buff runs, shown with an orange bar. A new layer takes the old amount off and
// adds the new one, which refills the shield to its new maximum.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddShieldMaxAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddShieldMaxAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float HpFactor = 0;

        // Equipment bonus (unless noEquip) + HpFactor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // GetAddFactor x the master's base maximum hit points, rounded half to even.
        int32_t GetAddShield(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
        std::string GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                int32_t maxLayerCount) override;
    };

    void SetExtraParam() override;
    void BeforeStart() override;
    void BeforeRemove(bool bRealRemove) override;

protected:
    // Orange bar, then the shield of the current layers on top.
    void AddMaxShield();
    // Takes the shield of the current layers off again.
    void ResetMaxShield();
    int32_t CurrentShield();
};
