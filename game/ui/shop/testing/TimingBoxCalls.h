#pragma once
// Records the gift-box windows asked for while it lives, with whether each opened on its
// own (not from a tap); each call still runs.
//
//   TimingBoxCalls timingBoxes;               // a fixture member
//   ... tap the shop's gift-box icon ...
//   ASSERT_EQ(timingBoxes.shown.size(), 1u);
//   EXPECT_EQ(timingBoxes.isAuto, std::vector<bool>{false});

#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/platform/RechargeData.h"

struct TimingBoxCalls {
    std::vector<TimingBoxData> shown;
    std::vector<bool> isAuto;
    hp::ScopedPatch patch{"UiTimingBox.Show", [this](hp::Call& call) {
                              shown.push_back(call.Arg<const TimingBoxData>(0));
                              isAuto.push_back(call.Arg<bool>(1));
                              call.Body();
                          }};
};
