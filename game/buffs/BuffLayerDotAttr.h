#pragma once
// Kind LayerDot: a stacking damage-over-time on the carrier, in the attacker's name. It
// ticks on its first update and then every Interval (every frame at 0), at most once a
// frame, for source attack x DamageFactor x layers; a new layer ticks at once at the new
// count. DotType picks the kind and the look of the numbers (2 fire, 3 poison, 4
// electric, 5 ice, else plain). No tick while the carrier is dying; no attacker, no damage
// (the clock still moves).

#include <cstdint>
#include <string>

#include "game/combat/creatures/DamageParam.h"
#include "game/config/DeployBehaviours.h"

class BuffLayerDotAttr : public BuffAttr {
    ENGINE_TYPE(BuffLayerDotAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Interval = 0;
        // Share of the buff's source attack dealt per tick and layer.
        float DamageFactor = 0;
        int32_t DotType = 0;

        // The damage per second at the layer count, as digits (one tick's damage when
        // Interval is 0 or less); the row's text is not used.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    void OnUpdate() override;
    void BeforeStart() override;
    // One tick on the creature: a hit from the buff's attacker at the master's position.
    void DotHit(Creature* creature, DamageParam* damageParam, EDamageType damageType, int32_t hitId);

    // Params read as this effect's own parameters (null when there are none).
    Param* LayerDotParams() const;
    // The damage type of a DotType, and its look set on the record.
    static EDamageType ApplyDotLook(int32_t dotType, DamageParam* damageParam);

private:
    float _lastDoTime = 0;
};
