#pragma once
// Records the shop windows asked for while it lives, in order; each call still runs.
//
//   ShopWindowCalls shopWindows;              // a fixture member
//   UiShopWindow::Show(UiShopWindow::EShopId::Gold);
//   EXPECT_EQ(shopWindows.shown, std::vector<UiShopWindow::EShopId>{UiShopWindow::EShopId::Gold});

#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/ui/shop/UiShopWindow.h"

struct ShopWindowCalls {
    std::vector<UiShopWindow::EShopId> shown;
    hp::ScopedPatch patch{"UiShopWindow.Show", [this](hp::Call& call) {
                              shown.push_back(call.Arg<UiShopWindow::EShopId>(0));
                              call.Body();
                          }};
};
