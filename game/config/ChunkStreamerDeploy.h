#pragma once
// Fixed settings of the streaming of dropped items in missions: tile size and ranges.

#include <cstdint>

#include "engine/math/Vector3.h"

class ChunkStreamerDeploy {
public:
    // Drop items load within this many tiles of the hero's tile on each ground axis ...
    static inline int32_t DropItemLoadTile = 50;
    // ... and unload when more than this many tiles away on either axis.
    static inline int32_t DropItemUnloadTile = 75;
    // Not set and not read.
    static inline int32_t MonsterLoadTile = 0;
    static inline int32_t MonsterUnloadTile = 0;
    static inline int32_t PropLoadTile = 0;
    static inline int32_t PropUnloadTile = 0;
    // A position's tile is (floor(x / 5), floor(z / 5)).
    static inline engine::Vector3 TileSize{5, 0, 5};
};
