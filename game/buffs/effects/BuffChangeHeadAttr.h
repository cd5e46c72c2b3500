#pragma once
// Kind ChangeHead: a humanoid-based enemy wears a replacement head while the buff lasts
// (an added layer takes the head off and puts it on again).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeHeadAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeHeadAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // The replacement head's resource and the effect played when it is shot off.
        std::string HeadPrefab;
        std::string HeadDieEffect;

        // The row's desc as it stands.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void BeforeStart() override;
    void AfterRemoved() override;
};
