#pragma once
// Kind ExtraSkill: raises every hero skill's charge limit by ExtraLayer per layer and grants
// ExtraLayer charges at each start (never above the limit).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffExtraSkillAttr : public BuffAttr {
    ENGINE_TYPE(BuffExtraSkillAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Extra charges per layer.
        int32_t ExtraLayer = 0;
        // layers x ExtraLayer (no equipment bonus).
        int32_t GetExtraLayer(int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    int32_t OnGetSkillExtraMaxLayer(CharacterSkillData* skill) override;
    void AfterStart() override;
};
