#pragma once
// The timed offer boxes, as far as the start-up code uses them. A stand-in until the shop
// screens land: there are no timed boxes, so nothing is queued; calls are counted.

#include <cstdint>

#include "engine/core/Log.h"

class UiTimingBox {
public:
    // Queues the box with the least time left as an automatic pop-up, when any exists.
    static void TryAutoShow() {
        ++tryAutoShowCalls;
        engine::Log::Info("UiTimingBox.TryAutoShow");
    }

    static inline int32_t tryAutoShowCalls = 0;
};
