/*
 * Builds the reward lines for one sales pack. Show makes the panel, hangs it under the given
 * parent and calls Refresh, which finds the purchase row by the pack's RechargeId, turns its Items
 * into rewards and clones the Prefab once for each. The two rows stay in public fields, from which
 * the carousel reads the titles, the prices and the id to buy. Old lines are destroyed before new
 * ones are made and again on close.
 */
#include "game/ui/shop/UiShopSalesPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiShopSalesItemBind) {
    r.Field("Rarity", &UiShopSalesItemBind::Rarity);
    r.Field("Icon", &UiShopSalesItemBind::Icon);
    r.Field("Add", &UiShopSalesItemBind::Add);
    r.Field("Count", &UiShopSalesItemBind::Count);
    r.Field("Name", &UiShopSalesItemBind::Name);
}

ENGINE_REGISTER_COMPONENT(UiShopSalesPanelBind) {
    r.Field("Prefab", &UiShopSalesPanelBind::Prefab);
    r.Field("Grid", &UiShopSalesPanelBind::Grid);
}

ENGINE_REGISTER_COMPONENT(UiShopSalesPanel) {}

// An item id missing from the table leaves the icon path and the name empty, while the count is
// still shown.
void UiShopSalesItemBind::Refresh(const ItemIconData& reward, bool isLast) {
    HOTFIX(UiShopSalesItemBind, Refresh, reward, isLast);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(reward.ItemId);
    if (XUI_Image* icon = Icon.Get()) XUI_Utility::SetSprite(icon, EImagePath::Icon, item ? item->icon : "", false);
    if (XUI_Text* count = Count.Get()) count->SetText("X" + std::to_string(reward.ItemCount));
    if (XUI_Text* name = Name.Get()) name->SetText(item ? item->name : std::string());
    if (XUI_Image* add = Add.Get()) add->GetGameObject()->SetActive(!isLast);
}

UiShopSalesPanel* UiShopSalesPanel::Show(RechargeShopSalesDeploy* deploy, engine::Transform* parent) {
    HOTFIX_STATIC(UiShopSalesPanel, Show, deploy, parent);
    UiShopSalesPanel* panel = XUI_Manager::ImmediatelyShow<UiShopSalesPanel>();
    if (!panel) {
        engine::Log::Error("UiShopSalesPanel: the panel could not be made");
        return nullptr;
    }
    if (parent) panel->GetTransform()->SetParent(parent, false);
    // The panel is returned even when Refresh can't find the purchase row, so callers have to
    // check Deploy and RechargeDeploy for null.
    panel->Refresh(deploy);
    return panel;
}

// The type is written ::RechargeDeploy because the member of the same name hides it inside this
// class. A null pack or an unknown RechargeId returns before anything is changed, so earlier rows
// and lines stay.
void UiShopSalesPanel::Refresh(RechargeShopSalesDeploy* deploy) {
    HOTFIX(UiShopSalesPanel, Refresh, deploy);
    if (!deploy) return;
    ::RechargeDeploy* product = TableMgr::GetDeploy<::RechargeDeploy>(deploy->RechargeId);
    if (!product) {
        engine::Log::Error("recharge 表找不到ID：" + std::to_string(deploy->RechargeId));
        return;
    }
    Deploy = deploy;
    RechargeDeploy = product;
    DestroyLines();
    UiShopSalesPanelBind* bind = _bind.Get();
    // Both rows are stored by now, so the carousel can still show prices and start a purchase when
    // the lines can't be drawn.
    if (!bind || !bind->Prefab) return;
    const std::vector<ItemIconData> rewards = TableMgr::RewardCfgToRewardList(product->Items);
    for (size_t i = 0; i < rewards.size(); ++i) {
        engine::GameObject* line = ResourcesDatabase::Instantiate(bind->Prefab.Get());
        if (!line) continue;
        line->GetTransform()->SetParent(bind->Grid.Get(), false);
        line->SetActive(true);
        UiShopSalesItemBind* item = line->GetComponent<UiShopSalesItemBind>();
        if (item) item->Refresh(rewards[i], i + 1 == rewards.size());
        _icons.emplace_back(item);
    }
}

void UiShopSalesPanel::DestroyLines() {
    HOTFIX(UiShopSalesPanel, DestroyLines);
    // Destroys the whole cloned object, not just the bind component on it.
    for (const engine::Ref<UiShopSalesItemBind>& line : _icons)
        if (UiShopSalesItemBind* l = line.Get()) engine::Object::Destroy(l->GetGameObject());
    _icons.clear();
}

void UiShopSalesPanel::OnLoadFinish() {
    HOTFIX(UiShopSalesPanel, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiShopSalesPanelBind>();
    if (!_bind) engine::Log::Error("UiShopSalesPanel: the template has no UiShopSalesPanelBind");
}

void UiShopSalesPanel::OnClose(CloseNotify notify) {
    HOTFIX(UiShopSalesPanel, OnClose, notify);
    XUI_Instance::OnClose(std::move(notify));
    DestroyLines();
}
