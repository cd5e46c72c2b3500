#pragma once
// Kind AddMoveSpeedByHp, carried by the hero: every enemy moves faster by the layered
// Factor per whole step of HpPercent of the hero's lost hit points. The answer follows
// the hit-point changes (0 until the first one).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddMoveSpeedByHpAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddMoveSpeedByHpAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;
        float HpPercent = 0;

        // Equipment bonus (unless noEquip) + Factor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // Whole steps of HpPercent in a lost share (0 when HpPercent is 0 or less).
        int64_t Steps(float lostShare) const;
        // desc with {0} = percent of the bonus with every hit point lost.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcMonsterMoveSpeed() override;
    void OnHpChange(Creature* master, float currHp, float fullHp) override;
    void SetExtraParam() override;

private:
    float _moveSpeedFactor = 0;
    float _lostHpPercent = 0;
};
