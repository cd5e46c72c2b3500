#pragma once
// The stacking damage-over-time effect (kind LayerDot), as far as the weapons read it:
// its parameter DamageFactor. The ticks come with the buff subsystem.

#include <string>

#include "game/config/DeployBehaviours.h"

class BuffLayerDotAttr : public BuffAttr {
    ENGINE_TYPE(BuffLayerDotAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Share of the buff's source attack dealt per tick and layer.
        float DamageFactor = 0;

        // The texts come with the buff subsystem.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    // Params read as this effect's own parameters (null when there are none).
    Param* LayerDotParams() const;
};
