#pragma once
// Kind CastSkillAddDamage: for ContTime seconds after the hero casts an active skill its
// attack is raised by DamageFactor per layer. A stacked layer or the removal closes the
// window.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffCastSkillAddDamageAttr : public BuffAttr {
    ENGINE_TYPE(BuffCastSkillAddDamageAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float DamageFactor = 0;
        float ContTime = 0;

        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // desc with {0} = percent of GetAddFactor, {1} = ContTime.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcAtkFactor() override;
    void AfterCastSkill(CharacterSkillData* skill) override;
    void OnUpdate() override;
    void AfterRemoved() override;

    bool InDamageUp() const { return _inDamageUp; }

private:
    bool _inDamageUp = false;
    float _castSkillTime = 0;
};
