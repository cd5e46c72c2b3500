/*
 * Fills a shop pane with one pooled icon for each plain store product and passes a tap on to
 * RechargeMgr. Refresh is the centre: it records the shop id, sets the title and help button from
 * the table row, gives back the old icons and takes new ones. OnLoadFinish has to find the bind
 * first, since without it Refresh draws nothing. Closing the pane returns the icons to their pool.
 */
#include "game/ui/shop/UiShopRecharge.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/RechargeMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiShopIcon.h"

ENGINE_REGISTER_COMPONENT(UiShopRechargeBind) {
    r.Field("TitleContainer", &UiShopRechargeBind::TitleContainer);
    r.Field("Grid", &UiShopRechargeBind::Grid);
    r.Field("Title", &UiShopRechargeBind::Title);
    r.Field("BtnHelp", &UiShopRechargeBind::BtnHelp);
}

ENGINE_REGISTER_COMPONENT(UiShopRecharge) {}

UiShopRecharge* UiShopRecharge::Show(int32_t shopId, engine::Transform* parent) {
    HOTFIX_STATIC(UiShopRecharge, Show, shopId, parent);
    return ShowPane<UiShopRecharge>(shopId, parent);
}

void UiShopRecharge::Refresh(int32_t shopId) {
    HOTFIX(UiShopRecharge, Refresh, shopId);
    ShopId = shopId;
    const ShopListDeploy* row = TableMgr::GetDeploy<ShopListDeploy>(shopId);
    UiShopRechargeBind* bind = _uiBind.Get();
    if (bind) {
        if (XUI_Button* help = bind->BtnHelp.Get()) help->SetActiveByCanvasGroup(row && !row->HelpClass.empty());
        if (XUI_Text* title = bind->Title.Get()) title->SetText(row ? row->Title : std::string());
    }
    // The old icons go back before new ones are taken, so a repeated Refresh doesn't pile up
    // duplicates and can reuse pooled icons.
    DestroyAllIcons();
    if (!bind) return;
    for (RechargeDeploy* product : RechargeDataMgr::GetNormalItems()) {
        if (!product) continue;
        // The sizes are checked before Items[0][0] and Items[0][1] are read. Items of {{2, 60}}
        // passes and gives GiveId 2 and GiveCT 60; with two rewards, or none, the product is
        // skipped and the loop goes on.
        if (product->Items.size() != 1 || product->Items[0].size() != 2) {
            engine::Log::Error("充值货架里给得物品只能是1个，id:" + std::to_string(product->id));
            continue;
        }
        auto entry = std::make_shared<ShopItemData>();
        entry->EType = EShopType::Recharge;
        entry->GiveId = product->Items[0][0];
        entry->GiveCT = product->Items[0][1];
        entry->RechargeId = product->id;
        UiShopIcon* icon = UiShopIcon::Create(bind->Grid.Get());
        if (!icon) continue;
        // The callback holds a raw this, so the icon must be recycled before the pane goes away;
        // OnClose does that through DestroyAllIcons.
        icon->Refresh(entry, [this](const std::shared_ptr<ShopItemData>& e) { OnClickShopItem(e); });
        _shopIconList.emplace_back(icon);
    }
}

void UiShopRecharge::SetTitleActive(bool b) {
    HOTFIX(UiShopRecharge, SetTitleActive, b);
    if (UiShopRechargeBind* bind = _uiBind.Get())
        if (engine::GameObject* title = bind->TitleContainer.Get()) title->SetActive(b);
}

void UiShopRecharge::OnClickShopItem(const std::shared_ptr<ShopItemData>& data) {
    HOTFIX(UiShopRecharge, OnClickShopItem, data);
    if (data) RechargeMgr::DoRecharge(data->RechargeId);
}

// Looks the row up again by ShopId, so it opens the help of the shop last passed to Refresh.
void UiShopRecharge::OnClickHelp() {
    HOTFIX(UiShopRecharge, OnClickHelp);
    OpenHelp(TableMgr::GetDeploy<ShopListDeploy>(ShopId));
}

// Recycles rather than destroys, despite the name; a Ref whose icon is already gone is passed
// over.
void UiShopRecharge::DestroyAllIcons() {
    HOTFIX(UiShopRecharge, DestroyAllIcons);
    for (const engine::Ref<UiShopIcon>& icon : _shopIconList)
        if (UiShopIcon* i = icon.Get()) i->DoRecycle();
    _shopIconList.clear();
}

void UiShopRecharge::OnLoadFinish() {
    HOTFIX(UiShopRecharge, OnLoadFinish);
    UiShopGridBase::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiShopRechargeBind>();
    if (!_uiBind) {
        engine::Log::Error("UiShopRecharge: the template has no UiShopRechargeBind");
        return;
    }
    if (XUI_Button* b = _uiBind->BtnHelp.Get()) b->onClick.AddListener(this, &UiShopRecharge::OnClickHelp);
}

void UiShopRecharge::OnClose(CloseNotify notify) {
    HOTFIX(UiShopRecharge, OnClose, notify);
    UiShopGridBase::OnClose(std::move(notify));
    DestroyAllIcons();
}
