#pragma once
// The tip lines of the loading views. Table "ui/loading/loadingTips".

#include <cstdint>
#include <string>
#include <vector>

#include "game/kernel/Conditionable.h"

class LoadingTipDeploy : public Conditionable {
    ENGINE_TYPE(LoadingTipDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string tip;

    // A random tip (the engine's global random source is re-seeded from the clock first);
    // "" when the table has none.
    static std::string RandomOne();
};
