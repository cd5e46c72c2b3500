/*
 * Builds one reward row of the list. Show opens an instance at once, puts it under the given
 * parent and passes the data through Refresh to the bind's SetInfo. SetInfo writes the rank text
 * and medal, then replaces the pooled item icons. Refresh relies on the bind that OnLoadFinish
 * looks up.
 */
#include "game/ui/modes/UIRankRewardItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UIRankRewardItemBind) {
    r.Field("RankNumIcon", &UIRankRewardItemBind::RankNumIcon);
    r.Field("RankNum", &UIRankRewardItemBind::RankNum);
    r.Field("Grid", &UIRankRewardItemBind::Grid);
}

ENGINE_REGISTER_COMPONENT(UIRankRewardItem) {}

void UIRankRewardItemBind::SetInfo(int32_t start, int32_t end, const std::vector<ItemIconData>& rewardList) {
    HOTFIX(UIRankRewardItemBind, SetInfo, start, end, rewardList);
    // Equal ends collapse into a single number: 5 to 5 reads "5", while 5 to 8 reads "5-8".
    if (XUI_Text* t = RankNum.Get())
        t->SetText(start == end ? std::to_string(start) : engine::Format("{0}-{1}", start, end));
    // The medal follows start alone, so a range from 2 to 10 still gets medal_2.
    if (XUI_Image* icon = RankNumIcon.Get()) {
        // An empty name clears and hides the image.
        const std::string medal = start >= 1 && start <= 3 ? "medal_" + std::to_string(start) : "";
        XUI_Utility::SetSprite(icon, EImagePath::Icon, medal, false);
    }
    // The old icons go back first, so a refill replaces the set in the grid instead of adding to
    // it.
    RecycleItems();
    for (const ItemIconData& reward : rewardList) {
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(reward.ItemId);
        // An item without a table row still gets an icon, created as a non-debris one.
        UiItemIcon* icon = UiItemIcon::Create(Grid.Get(), item && item->IsDebrisIcon(), UiIconSize::Small);
        if (!icon) continue;
        icon->Refresh_RankView(reward);
        _items.emplace_back(icon);
    }
}

void UIRankRewardItemBind::RecycleItems() {
    HOTFIX(UIRankRewardItemBind, RecycleItems);
    // Icons destroyed elsewhere read as null and are skipped. The list is emptied afterwards, so a
    // second call, such as the one from OnDestroyed, returns nothing twice.
    for (const engine::Ref<UiItemIcon>& icon : _items)
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    _items.clear();
}

void UIRankRewardItemBind::OnDestroyed() {
    HOTFIX(UIRankRewardItemBind, OnDestroyed);
    RecycleItems();
}

UIRankRewardItem* UIRankRewardItem::Show(const RankRewardData& data, engine::Transform* parent) {
    HOTFIX_STATIC(UIRankRewardItem, Show, data, parent);
    UIRankRewardItem* row = XUI_Manager::ImmediatelyShow<UIRankRewardItem>();
    if (!row) return nullptr;
    row->GetTransform()->SetParent(parent, false);
    row->Refresh(data);
    return row;
}

void UIRankRewardItem::Refresh(const RankRewardData& data) {
    HOTFIX(UIRankRewardItem, Refresh, data);
    if (UIRankRewardItemBind* bind = _bind.Get()) bind->SetInfo(data.Start, data.End, data.RewardList);
}

void UIRankRewardItem::OnLoadFinish() {
    HOTFIX(UIRankRewardItem, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIRankRewardItemBind>();
    // The row stays open without a bind, and Refresh then skips filling it.
    if (!_bind) engine::Log::Error("UIRankRewardItem: the template has no UIRankRewardItemBind");
}
