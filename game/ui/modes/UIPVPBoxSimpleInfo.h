#pragma once
// The PVP box information pop-up, as far as the item pop-up opens it. Header only: the mode
// screens build the view; until then ShowInfo records the item and box asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/progress/ShopData.h"

class UIPVPBoxSimpleInfo {
public:
    struct Request {
        int32_t itemId = 0;
        int32_t boxId = 0;
        bool hasShopData = false;
        bool hasBuyCallBack = false;
    };
    static void ShowInfo(int32_t itemID, int32_t boxId, std::shared_ptr<ShopItemData> shopData,
                         std::function<void()> buyCallBack) {
        Shown.push_back({itemID, boxId, shopData != nullptr, static_cast<bool>(buyCallBack)});
    }
    static inline std::vector<Request> Shown;
};
