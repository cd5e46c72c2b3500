#pragma once
// Kind ChangeAimRange: the local hero's aim radius widens by AimRadius once, whatever the
// layers, and narrows back at the end.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeAimRangeAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeAimRangeAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float AimRadius = 0;
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void BeforeStart() override;
    void AfterRemoved() override;
    void AddAimRadius();
    void RemoveAimRadius();
    bool CheckValid();
};
