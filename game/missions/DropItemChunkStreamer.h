#pragma once
// The mission's table of drops, as far as the enemy units fill it until the missions
// subsystem builds the streamer: records entered are kept in order (Records).

#include <cstdint>
#include <memory>
#include <vector>

#include "game/missions/DropItemData.h"

class DropItemChunkStreamer {
public:
    // Keeps the record; the streamer shows its item once the hero comes near.
    void EnterChunk(std::shared_ptr<DropItemData> data) {
        if (data) Records.push_back(std::move(data));
    }
    std::vector<std::shared_ptr<DropItemData>> Records;

    // The mission's per-frame tick and its release on leaving (counted until the streamer
    // shows its items).
    void Update() { ++UpdateCount; }
    void OnDestroy() { ++DestroyCount; }
    int32_t UpdateCount = 0;
    int32_t DestroyCount = 0;
};
