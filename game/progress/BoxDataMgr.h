#pragma once
// The reward boxes over one small profile record: shop boxes bought with a currency and
// drawn from their pools, the free main box of the main city with its growing wait, and
// the daily speed-ups of the versus mode's timed boxes.
//
//   BoxDataMgr::OpenBox(1, [](const std::vector<ItemIconData>& got) { ... });
//   bool ready = BoxDataMgr::MainBoxLeftSeconds() < 1;
//
// No timers of its own; the views ask. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/progress/BoxData.h"
#include "game/progress/ItemIconData.h"

class BoxDeploy;

class BoxDataMgr {
public:
    // The profile's record, created (10 speed-ups) when missing; null without a profile.
    static ::BoxData* Data();
    static void Update() {}

    static void OpenBox(int32_t boxId, const std::function<void(const std::vector<ItemIconData>&)>& callBack);
    static std::vector<ItemIconData> DoOpenBox(const BoxDeploy& boxDeploy, bool bFree);
    // A fixed content replacing the draw; none here (a patch can supply one).
    static std::optional<std::vector<ItemIconData>> CheckOpenCustomItem(const BoxDeploy& boxDeploy);

    // Seconds until the main box is ready (ready below 1), from the server clock.
    static int64_t MainBoxLeftSeconds();
    // Collects the main box (readiness is the caller's test).
    static std::vector<ItemIconData> GetMainBoxReward();

    // Uses one speed-up; the ones left.
    static int32_t SpeedUpDelayedBox();
    // Restores the day's speed-ups when the last one was on another local day.
    static void ResetDelayedBoxADCountChance();
};
