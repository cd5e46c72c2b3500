/*
 * Shows what a shop entry gives and what it costs, and runs the caller's action when the player
 * confirms. Show carries the entry and the action into the view request, and Refresh fills the
 * widgets once the view arrives. The view makes no payment and checks no balance itself:
 * confirming calls the stored action and closes, while the other two buttons only close.
 */
#include "game/ui/shop/UiShopBuy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemIconBind.h"

ENGINE_REGISTER_COMPONENT(UiShopBuyBind) {
    r.Field("Titte", &UiShopBuyBind::Titte);
    r.Field("BtnClose", &UiShopBuyBind::BtnClose);
    r.Field("CloseBG", &UiShopBuyBind::CloseBG);
    r.Field("Ok", &UiShopBuyBind::Ok);
    r.Field("Desc", &UiShopBuyBind::Desc);
    r.Field("RewardIcon", &UiShopBuyBind::RewardIcon);
    r.Field("NeedRarity", &UiShopBuyBind::NeedRarity);
    r.Field("NeedIcon", &UiShopBuyBind::NeedIcon);
    r.Field("NeedText", &UiShopBuyBind::NeedText);
}

ENGINE_REGISTER_COMPONENT(UiShopBuy) {}

void UiShopBuy::Show(int32_t shopId, std::shared_ptr<ShopItemData> data, std::function<void()> buyAction) {
    HOTFIX_STATIC(UiShopBuy, Show, shopId, data, buyAction);
    // The callback shares ownership of the entry, so the data stays alive until the view arrives.
    XUI_Manager::Show<UiShopBuy>(
        [shopId, data, buyAction](UiShopBuy* view) { view->Refresh(shopId, data, buyAction); });
}

void UiShopBuy::Refresh(int32_t shopId, const std::shared_ptr<ShopItemData>& data, std::function<void()> buyAction) {
    HOTFIX(UiShopBuy, Refresh, shopId, data, buyAction);
    _buyAction = std::move(buyAction);
    UiShopBuyBind* bind = _uiBind.Get();
    if (!bind || !data) return;
    if (UiItemIconBind* icon = bind->RewardIcon.Get()) icon->Refresh(data->GiveId, data->GiveCT, true);
    // The given and the needed item are looked up separately, so a missing row for one leaves the
    // widgets of the other working. The price number needs no row and is set in either case.
    if (const ItemDeploy* give = TableMgr::GetDeploy<ItemDeploy>(data->GiveId))
        if (XUI_Text* desc = bind->Desc.Get()) desc->SetText(give->comment);
    if (const ItemDeploy* need = TableMgr::GetDeploy<ItemDeploy>(data->NeedId)) {
        if (XUI_Image* rarity = bind->NeedRarity.Get()) {
            const bool show = need->CheckShowRarityBg();
            // Switched both ways, so a frame hidden for one item comes back for the next. The
            // background is set only when the frame is visible.
            rarity->GetGameObject()->SetActive(show);
            if (show) XUI_Utility::SetRarityBg(rarity, need->rarity, need->IsDebrisIcon());
        }
        if (XUI_Image* icon = bind->NeedIcon.Get()) XUI_Utility::SetSprite(icon, EImagePath::Icon, need->icon, false);
    }
    if (XUI_Text* needText = bind->NeedText.Get()) needText->SetText(std::to_string(data->NeedCT));
}

void UiShopBuy::OnClickBuy() {
    HOTFIX(UiShopBuy, OnClickBuy);
    // Called through a copy, so the running function stays alive even if the action replaces
    // _buyAction, for instance by refreshing this view.
    std::function<void()> action = _buyAction;
    if (action) action();
    // The action returns nothing, so the view closes whatever its outcome was.
    XUI_Manager::Close(this, nullptr);
}

void UiShopBuy::OnClickClose() {
    HOTFIX(UiShopBuy, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiShopBuy::OnLoadFinish() {
    HOTFIX(UiShopBuy, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiShopBuyBind>();
    UiShopBuyBind* bind = _uiBind.Get();
    if (!bind) {
        engine::Log::Error("UiShopBuy: the template has no UiShopBuyBind");
        return;
    }
    // The background and the close button share one handler, and a button absent from the template
    // is skipped.
    for (const engine::Ref<XUI_Button>& button : {bind->CloseBG, bind->BtnClose})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UiShopBuy::OnClickClose);
    if (XUI_Button* ok = bind->Ok.Get()) ok->onClick.AddListener(this, &UiShopBuy::OnClickBuy);
}
