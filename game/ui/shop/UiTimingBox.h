#pragma once
// The timed offer boxes, as far as the start-up code uses them. A stand-in until the shop
// screens land: there are no timed boxes, so nothing is queued; calls are counted.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/platform/RechargeData.h"

class UiTimingBox {
public:
    // Queues the box with the least time left as an automatic pop-up, when any exists.
    static void TryAutoShow() {
        ++tryAutoShowCalls;
        engine::Log::Info("UiTimingBox.TryAutoShow");
    }

    static inline int32_t tryAutoShowCalls = 0;

    // Opens the gift-box window on a box (isAuto: opened by a checkpoint). Until the
    // window is built the box is recorded and the close action runs at once.
    static void Show(const TimingBoxData& box, bool isAuto, std::function<void()> onClose) {
        Shown.push_back(box);
        ShownAuto.push_back(isAuto);
        if (onClose) onClose();
    }
    static inline std::vector<TimingBoxData> Shown;
    static inline std::vector<bool> ShownAuto;
};
