#pragma once
// Records the PVP box information pop-ups asked for while it lives; each call still runs.
//
//   PVPBoxInfoCalls boxInfos;                 // a fixture member
//   UiItemInfo::ShowByDrop(65202);
//   ASSERT_EQ(boxInfos.shown.size(), 1u);
//   EXPECT_EQ(boxInfos.shown[0].boxId, 1);

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/progress/ShopData.h"

struct PVPBoxInfoCalls {
    struct Request {
        int32_t itemId = 0;
        int32_t boxId = 0;
        bool hasShopData = false;
        bool hasBuyCallBack = false;
    };
    std::vector<Request> shown;

    hp::ScopedPatch patch{"UIPVPBoxSimpleInfo.ShowInfo", [this](hp::Call& call) {
                              shown.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(1),
                                               call.Arg<std::shared_ptr<ShopItemData>>(2) != nullptr,
                                               static_cast<bool>(call.Arg<std::function<void()>>(3))});
                              call.Body();
                          }};
};
