#pragma once
// Kind SelfPause: the carrier is frozen (its self-pause flag held set) as long as the
// buff lasts; with PlayHit 1 it flinches as the pause starts.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffSelfPauseAttr : public BuffAttr {
    ENGINE_TYPE(BuffSelfPauseAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        int32_t PlayHit = 0;

        // No text.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void OnUpdate() override;
    void BeforeStart() override;
    void BeforeRemove(bool bRealRemove) override;
};
