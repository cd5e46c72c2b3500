#pragma once
// Kind ChangeMaxHpAndDamage: an attack bonus per layer, and HpFactor x layers added to the
// carrier's maximum hit-point share while the buff runs (taken back at every layer change
// and at removal, so the share always holds exactly HpFactor x the current layers).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeMaxHpAndDamageAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeMaxHpAndDamageAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float DamageFactor = 0;
        float HpFactor = 0;

        float GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        float GetHpAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        int64_t GetMinusHp(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        int64_t GetAddAtk(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        // {0} the hit-point share, {1} the attack bonus.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
        std::string GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                int32_t maxLayerCount) override;
    };

    float OnCalcAtkFactor() override;
    void SetExtraParam() override;
    void BeforeStart() override;
    void BeforeRemove(bool bRealRemove) override;

private:
    void ApplyHpFactor(float sign);
};
