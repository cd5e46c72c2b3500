#pragma once
// Kind ChangeSkillCd: scales every hero skill's cool-down by a layered share of its
// configured value, and shifts the cool-downs already running by that share at each start.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeSkillCdAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeSkillCdAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Share of the configured cool-down per layer (negative shortens).
        float ChangeFactor = 0;
        // Equipment bonus (unless noEquip) + ChangeFactor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcSkillCd(CharacterSkillData* skill) override;
    void AfterStart() override;
};
