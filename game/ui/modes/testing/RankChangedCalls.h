#pragma once
// Records the rank-changed pop-ups asked for while it lives, newest last; a call made
// while a loading view is up (the pop-up waits and asks again) is recorded once it goes
// through. Each record's onClose is a once-only form of the continuation the pop-up is
// given: a test may run it as the player's tap would, and the button then runs nothing
// more. Each call still runs.
//
//   RankChangedCalls rankUps;                 // a fixture member
//   ... the rank list comes back with a better rank ...
//   ASSERT_EQ(rankUps.shown.size(), 1u);
//   rankUps.shown[0].onClose();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/UiLoadingView.h"

struct RankChangedCalls {
    struct Shown {
        std::string title;
        int32_t rank = 0;
        std::function<void()> onClose;
    };
    std::vector<Shown> shown;

    hp::ScopedPatch patch{"UIRankChangedView.Show", [this](hp::Call& call) {
                              if (!UiLoadingView::IsShowing()) {
                                  auto& onClose = call.Arg<std::function<void()>>(2);
                                  auto pending = std::make_shared<std::function<void()>>(std::move(onClose));
                                  onClose = [pending] {
                                      std::function<void()> next = std::move(*pending);
                                      *pending = nullptr;
                                      if (next) next();
                                  };
                                  shown.push_back({call.Arg<const std::string>(0), call.Arg<int32_t>(1), onClose});
                              }
                              call.Body();
                          }};
};
