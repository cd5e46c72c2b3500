#pragma once
// Records what the currency bar is asked to do for a gain while it lives (the pulses of
// the gold icon, the coin sound, the count-ups of the gold number); each call still runs,
// with or without a bar on screen.
//
//   GoldBarCalls bar;
//   GlidexUtility::PlayAnimation(1, 3, XUI_Layer::ViewTop, false);
//   EXPECT_EQ(bar.goldPulse.calls, 3);

#include <cstdint>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"

struct GoldBarCalls {
    static void Run(hp::Call& call) { call.Body(); }

    // The amounts the gold number counted up by, in order.
    std::vector<int64_t> goldCountUps;

    hp::ScopedPatch goldPulse{"UiGoldPower.DoGoldScaleAnimation", Run};
    hp::ScopedPatch coinSound{"UiGoldPower.PlayMoneyAudio", Run};
    hp::ScopedPatch goldCountUp{"UiGoldPower.DoGoldTipsUpAnimation", [this](hp::Call& call) {
                                    goldCountUps.push_back(call.Arg<int64_t>(0));
                                    call.Body();
                                }};
};
