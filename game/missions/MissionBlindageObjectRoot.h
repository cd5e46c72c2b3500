#pragma once
// The cover root of one wave, as far as the hero's cover choice reads it: the wave's
// covers. Header only; the missions subsystem builds the root (its authoring, the wave's
// cover reset and shields).

#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/SceneCover.h"

class MissionBlindageObjectRoot {
public:
    // Every cover below the root, in hierarchy order (hidden ones included).
    std::vector<engine::Ref<SceneCover>> SceneCovers;
};
