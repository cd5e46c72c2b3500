#pragma once
// The button presses reported to the click telemetry, in order: a patch of
// MaincityBtnClick::Record for as long as it lives, the call going on to the real one.
//
//   ButtonClicks clickCalls;                  // a fixture member
//   ... press the shop's help button ...
//   EXPECT_EQ(clickCalls.clicks, std::vector<EButtonType>{EButtonType::Shop_Help_1});

#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/platform/MaincityBtnClick.h"

struct ButtonClicks {
    std::vector<EButtonType> clicks;
    hp::ScopedPatch patch{"MaincityBtnClick.Record", [this](hp::Call& call) {
                              clicks.push_back(static_cast<EButtonType>(call.Arg<int32_t>(0)));
                              call.Body();
                          }};
};
