#pragma once
// Kind EndlessTimeout: in the endless mode, once the current wave has run longer than the
// add-on row's delay, the carrier loses Factor of its base maximum hit points every
// Interval seconds, never dying of it (the loss stops at 1 hit point; a shield or an
// invincibility may take or stop it).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffEndlessTimeoutAttr : public BuffAttr {
    ENGINE_TYPE(BuffEndlessTimeoutAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Seconds between two losses, and the share of base maximum hit points lost each time.
        float Interval = 0;
        float Factor = 0;

        // The row's desc through text formatting, no arguments.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void OnUpdate() override;
    void BeforeStart() override;

    void DoDecHp();

private:
    // Game time of the last loss (or of the start).
    float _lastCureTime = 0;
};
