#pragma once
// One shop entry: the goods' picture and count, and its price (a currency, an ad or the
// store's price text) or, for a fragment on sale, the holding. Icons come from one pool
// (30 kept idle):
//
//   UiShopIcon* icon = UiShopIcon::Create(grid);
//   icon->Refresh(entry, [this](const std::shared_ptr<ShopItemData>& e) { OnClickShopItem(e); });
//   icon->DoRecycle();
//
// While enabled, the drawing redraws the price when the price item's count changes and
// the whole entry when that very entry is bought. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/ShopData.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class GameObject;
}

class UiShopIconBind : public engine::Component {
    ENGINE_COMPONENT(UiShopIconBind, engine::Component)
public:
    using ClickAction = std::function<void(const std::shared_ptr<ShopItemData>&)>;

    engine::Ref<XUI_Image> Rarity;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Count;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Text> RechargeTxt;
    engine::Ref<engine::GameObject> AdRoot;
    engine::Ref<engine::GameObject> PriceRoot;
    engine::Ref<XUI_Image> PriceRarity;
    engine::Ref<XUI_Image> PriceIcon;
    engine::Ref<XUI_Text> PriceText;
    engine::Ref<engine::GameObject> Soldout;

    void Refresh(std::shared_ptr<ShopItemData> data, ClickAction onClick);
    // The price line (a fragment on sale: the holding and the gold for all of it).
    void RefreshNeed();
    void Clear();
    void OnClickBtn();
    const std::shared_ptr<ShopItemData>& Data() const { return _data; }

    void OnItemCountChanged(const EventArg& arg);
    void OnShopBuyItem(const EventArg& arg);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ClickAction _onClick;
    std::shared_ptr<ShopItemData> _data;
};

class UiShopIcon : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiShopIcon, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 30;

    // An icon from the pool under parent; null (logged) when none can be had.
    static UiShopIcon* Create(engine::Transform* parent);
    void Refresh(std::shared_ptr<ShopItemData> data, UiShopIconBind::ClickAction onClick);
    void RefreshNeed();
    // Cleared and back to the pool.
    void DoRecycle();
    UiShopIconBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UiShopIconBind> _bind;
};
