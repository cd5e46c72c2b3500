#pragma once
// Records the not-enough pop-ups asked for while it lives, in order; each call still runs.
//
//   ItemNotEnoughCalls shortages;             // a fixture member
//   ... a buy with too few diamonds ...
//   ASSERT_EQ(shortages.shown.size(), 1u);
//   EXPECT_EQ(shortages.shown[0].need, 500);

#include <cstdint>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"

struct ItemNotEnoughCalls {
    struct Request {
        int32_t itemId = 0;
        int64_t have = 0;
        int64_t need = 0;
    };
    std::vector<Request> shown;
    hp::ScopedPatch patch{"UiItemNotEnough.Show", [this](hp::Call& call) {
                              shown.push_back({call.Arg<int32_t>(0), call.Arg<int64_t>(1), call.Arg<int64_t>(2)});
                              call.Body();
                          }};
};
