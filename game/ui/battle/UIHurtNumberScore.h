#pragma once
// The floating score label over a creature, as far as the enemy units use it. Header only
// and recording (Shown, in order); the HUD subsystem draws the pooled labels.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/creatures/Creature.h"

class UIHurtNumberScore {
public:
    // One label shown.
    struct Label {
        engine::Ref<Creature> master;
        int32_t score = 0;
    };
    // Shows score in a label over master; nothing without a creature.
    static void Show(Creature* master, int32_t score) {
        if (!master) return;
        Shown.push_back({master, score});
    }
    static inline std::vector<Label> Shown;
};
