/*
 * Draws one shop entry on a pooled icon and passes taps back to whoever supplied the callback.
 * UiShopIcon handles creation and recycling and forwards to UiShopIconBind, which keeps the entry
 * and the callback and does the drawing. While enabled, the bind listens for item count changes
 * and purchases, so prices and sold-out marks follow without the pane rebuilding its grid.
 * Recycling clears the bind before the icon returns to the pool.
 */
#include "game/ui/shop/UiShopIcon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/platform/RechargeMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiShopIconBind) {
    r.Field("Rarity", &UiShopIconBind::Rarity);
    r.Field("Icon", &UiShopIconBind::Icon);
    r.Field("Name", &UiShopIconBind::Name);
    r.Field("Count", &UiShopIconBind::Count);
    r.Field("Btn", &UiShopIconBind::Btn);
    r.Field("RechargeTxt", &UiShopIconBind::RechargeTxt);
    r.Field("AdRoot", &UiShopIconBind::AdRoot);
    r.Field("PriceRoot", &UiShopIconBind::PriceRoot);
    r.Field("PriceRarity", &UiShopIconBind::PriceRarity);
    r.Field("PriceIcon", &UiShopIconBind::PriceIcon);
    r.Field("PriceText", &UiShopIconBind::PriceText);
    r.Field("Soldout", &UiShopIconBind::Soldout);
}

ENGINE_REGISTER_COMPONENT(UiShopIcon) {}

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool b) {
    if (engine::GameObject* g = go.Get()) g->SetActive(b);
}
void SetText(const engine::Ref<XUI_Text>& t, const std::string& s) {
    if (XUI_Text* text = t.Get()) text->SetText(s);
}

}  // namespace

// Stores the callback and entry first, then draws. The price area has three exclusive forms tested
// in order: a recharge price, the ad mark, then an item cost. An entry with both a RechargeId and
// CanAd therefore shows the recharge price.
void UiShopIconBind::Refresh(std::shared_ptr<ShopItemData> data, ClickAction onClick) {
    HOTFIX(UiShopIconBind, Refresh, data, onClick);
    _onClick = std::move(onClick);
    _data = std::move(data);
    if (!_data || _data->GiveId == 0) {
        engine::Log::Error("商品的GiveItemId == null？？");
        return;
    }
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(_data->GiveId);
    if (!item) {
        engine::Log::Error("商品物品不存在，配置表不存在,itemId:" + std::to_string(_data->GiveId));
        return;
    }
    if (XUI_Image* icon = Icon.Get()) {
        // Size and position are set anew on each refresh, as a reused icon may carry other values.
        if (engine::RectTransform* rt = icon->RectTransform()) {
            rt->SetSizeDelta({120, 120});
            rt->SetAnchoredPosition({0, 0});
        }
        XUI_Utility::SetSprite(icon, EImagePath::Icon, item->icon, false);
    }
    if (XUI_Image* rarity = Rarity.Get()) {
        // The empty sprite name replaces the background left by the previous entry when this item
        // shows none.
        if (item->CheckShowRarityBg()) XUI_Utility::SetRarityBg(rarity, item->rarity, item->IsDebrisIcon());
        else XUI_Utility::SetSprite(rarity, EImagePath::Icon, "", false);
    }
    SetText(Name, item->name);
    SetText(Count, engine::Format("X{0}", XUI_Utility::TransNumTo_K_M(_data->GiveCT)));
    SetActive(Soldout, _data->Soldout);
    if (XUI_Button* btn = Btn.Get()) btn->SetEnabled(!_data->Soldout);

    if (_data->RechargeId >= 1) {
        if (XUI_Text* t = RechargeTxt.Get()) {
            t->GetGameObject()->SetActive(true);
            t->SetText(RechargeMgr::GetPriceStr(_data->RechargeId));
        }
        SetActive(PriceRoot, false);
        SetActive(AdRoot, false);
        return;
    }
    // Each form switches the other two off explicitly, because the same icon may have shown a
    // different one before.
    if (XUI_Text* t = RechargeTxt.Get()) t->GetGameObject()->SetActive(false);
    if (_data->CanAd) {
        SetActive(PriceRoot, false);
        SetActive(AdRoot, true);
        return;
    }
    SetActive(AdRoot, false);
    SetActive(PriceRoot, true);
    const ItemDeploy* need = TableMgr::GetDeploy<ItemDeploy>(_data->NeedId);
    if (!need) {
        engine::Log::Error("商品所需要货币不存在，配置表不存在,itemId:" + std::to_string(_data->NeedId));
        return;
    }
    if (XUI_Image* rarity = PriceRarity.Get()) {
        const bool show = need->CheckShowRarityBg();
        rarity->GetGameObject()->SetActive(show);
        if (show) XUI_Utility::SetRarityBg(rarity, need->rarity, need->IsDebrisIcon());
    }
    if (XUI_Image* icon = PriceIcon.Get()) XUI_Utility::SetSprite(icon, EImagePath::Icon, need->icon, false);
    RefreshNeed();
}

// Rewrites only the texts that depend on what the player holds, so a count change avoids a full
// Refresh. Ad entries show no cost and are left alone.
void UiShopIconBind::RefreshNeed() {
    HOTFIX(UiShopIconBind, RefreshNeed);
    if (!_data || _data->CanAd) return;
    switch (_data->EType) {
        case EShopType::Normal:
        case EShopType::RandomDebris: {
            // Holding 30 of a price of 50 prints the 50 in red; holding exactly 50 prints it
            // plain.
            const bool shortOf = ItemMgr::GetItemCount(_data->NeedId) < _data->NeedCT;
            SetText(PriceText, engine::Format(shortOf ? "<color=red>{0}</color>" : "{0}",
                                              XUI_Utility::TransNumTo_K_M(_data->NeedCT)));
            break;
        }
        case EShopType::SellDebris: {
            // A sale entry offers everything held: 12 fragments at a GiveCT of 5 show X60 as the
            // yield and 12/12 as the price. This replaces the count that Refresh wrote from GiveCT
            // alone.
            const int64_t held = ItemMgr::GetItemCount(_data->NeedId);
            SetText(Count, engine::Format("X{0}", XUI_Utility::TransNumTo_K_M(held * _data->GiveCT)));
            SetText(PriceText,
                    engine::Format("{0}/{1}", XUI_Utility::TransNumTo_K_M(held), XUI_Utility::TransNumTo_K_M(held)));
            break;
        }
        default: break;
    }
}

// Releases the shared entry and the callback as well as the visuals, so a pooled icon neither
// keeps old goods alive nor calls into a former pane.
void UiShopIconBind::Clear() {
    HOTFIX(UiShopIconBind, Clear);
    for (const engine::Ref<XUI_Image>& image : {Icon, Rarity, PriceIcon})
        if (XUI_Image* i = image.Get()) XUI_Utility::SetSprite(i, EImagePath::Icon, "", false);
    for (const engine::Ref<XUI_Text>& text : {Name, Count, PriceText}) SetText(text, "");
    _data.reset();
    _onClick = nullptr;
}

void UiShopIconBind::OnClickBtn() {
    HOTFIX(UiShopIconBind, OnClickBtn);
    if (_onClick) _onClick(_data);
}

void UiShopIconBind::OnItemCountChanged(const EventArg& arg) {
    HOTFIX(UiShopIconBind, OnItemCountChanged, arg);
    const int32_t* id = std::any_cast<int32_t>(&arg);
    // The pointer form of any_cast gives null for an argument of another type, so such an event is
    // ignored rather than throwing. Only the currency of this entry triggers a redraw.
    if (id && _data && *id == _data->NeedId) RefreshNeed();
}

void UiShopIconBind::OnShopBuyItem(const EventArg& arg) {
    HOTFIX(UiShopIconBind, OnShopBuyItem, arg);
    ShopItemData* const* bought = std::any_cast<ShopItemData*>(&arg);
    // Compares addresses, not contents: only the icon holding the very object that was bought
    // redraws. Refresh takes both arguments by value, so passing the members it is about to
    // overwrite is fine.
    if (bought && _data && *bought == _data.get()) Refresh(_data, _onClick);
}

void UiShopIconBind::OnCreate() {
    HOTFIX(UiShopIconBind, OnCreate);
    if (XUI_Button* b = Btn.Get()) b->onClick.AddListener(this, &UiShopIconBind::OnClickBtn);
}

// Listening is tied to being enabled, so icons that are switched off do not react to events;
// OnDisable must remove the same pairs of event name and method added here.
void UiShopIconBind::OnEnable() {
    HOTFIX(UiShopIconBind, OnEnable);
    GameEventCenter::AddListener("ItemCountChanged", EventListener(this, &UiShopIconBind::OnItemCountChanged));
    GameEventCenter::AddListener("Shop_BuyItem", EventListener(this, &UiShopIconBind::OnShopBuyItem));
}

void UiShopIconBind::OnDisable() {
    HOTFIX(UiShopIconBind, OnDisable);
    GameEventCenter::RemoveListener("ItemCountChanged", EventListener(this, &UiShopIconBind::OnItemCountChanged));
    GameEventCenter::RemoveListener("Shop_BuyItem", EventListener(this, &UiShopIconBind::OnShopBuyItem));
}

UiShopIcon* UiShopIcon::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiShopIcon, Create, parent);
    return CreateInstFromPool<UiShopIcon>(parent);
}

void UiShopIcon::Refresh(std::shared_ptr<ShopItemData> data, UiShopIconBind::ClickAction onClick) {
    HOTFIX(UiShopIcon, Refresh, data, onClick);
    if (UiShopIconBind* bind = Bind()) bind->Refresh(std::move(data), std::move(onClick));
}

void UiShopIcon::RefreshNeed() {
    HOTFIX(UiShopIcon, RefreshNeed);
    if (UiShopIconBind* bind = Bind()) bind->RefreshNeed();
}

// Clear has to come before Recycle, since after that the icon may be handed out again.
void UiShopIcon::DoRecycle() {
    HOTFIX(UiShopIcon, DoRecycle);
    // An icon inside a tree being destroyed (its pane's view at quit) goes with it.
    if (GetGameObject()->IsDestroying()) return;
    if (UiShopIconBind* bind = Bind()) bind->Clear();
    Recycle(this, GetType());
}

// Finds the bind that the other methods forward to; without it they do nothing, and the icon stays
// as the template made it.
void UiShopIcon::OnLoadFinish() {
    HOTFIX(UiShopIcon, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiShopIconBind>();
    if (!_bind) engine::Log::Error("UiShopIcon: the template has no UiShopIconBind");
}

int32_t UiShopIcon::GetMaxCacheCount() {
    HOTFIX(UiShopIcon, GetMaxCacheCount);
    return MaxCacheCount;
}
