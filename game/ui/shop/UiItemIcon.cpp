#include "game/ui/shop/UiItemIcon.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemInfo.h"

ENGINE_REGISTER_COMPONENT(UiItemIcon) {}

UiItemIcon* UiItemIcon::Create(engine::Transform* parent, bool isDebrisIcon, UiIconSize size) {
    HOTFIX_STATIC(UiItemIcon, Create, parent, isDebrisIcon, size);
    UiItemIcon* icon = CreateInstFromPool<UiItemIcon>(parent);
    if (!icon) return nullptr;
    if (UiItemIconBind* bind = icon->Bind()) bind->SetSize(size, isDebrisIcon);
    return icon;
}

void UiItemIcon::Refresh(const ItemIconData& data) {
    HOTFIX(UiItemIcon, Refresh, data);
    _itemData = data;
    if (UiItemIconBind* bind = Bind()) bind->Refresh(data.ItemId, data.ItemCount, false);
}

void UiItemIcon::Refresh(int32_t itemId, int32_t itemCount) {
    HOTFIX(UiItemIcon, Refresh, itemId, itemCount);
    if (UiItemIconBind* bind = Bind()) bind->Refresh(itemId, itemCount, false);
}

void UiItemIcon::Refresh_RankView(const ItemIconData& data) {
    HOTFIX(UiItemIcon, Refresh_RankView, data);
    _itemData = data;
    if (UiItemIconBind* bind = Bind()) bind->Refresh_RankView(data.ItemId, data.ItemCount);
}

void UiItemIcon::RefreshNeed(int32_t itemId, int64_t curCount, int64_t maxCount, bool showName, bool showRatiry) {
    HOTFIX(UiItemIcon, RefreshNeed, itemId, curCount, maxCount, showName, showRatiry);
    if (UiItemIconBind* bind = Bind()) bind->RefreshNeed(itemId, curCount, maxCount, showName, showRatiry);
}

void UiItemIcon::RefreshOnlyCount(const ItemIconData& data) {
    HOTFIX(UiItemIcon, RefreshOnlyCount, data);
    _itemData = data;
    if (UiItemIconBind* bind = Bind()) bind->RefreshOnlyCount(data.ItemId, data.ItemCount, 0, false);
}

void UiItemIcon::RefreshOnlyCount_Ani(const ItemIconData& data, int64_t prevCount) {
    HOTFIX(UiItemIcon, RefreshOnlyCount_Ani, data, prevCount);
    _itemData = data;
    if (UiItemIconBind* bind = Bind()) bind->RefreshOnlyCount(data.ItemId, data.ItemCount, prevCount, true);
}

void UiItemIcon::RefreshOnlyName(int32_t itemId) {
    HOTFIX(UiItemIcon, RefreshOnlyName, itemId);
    if (UiItemIconBind* bind = Bind()) bind->RefreshOnlyName(itemId, false);
}

void UiItemIcon::RefreshOnlyIcon(int32_t itemId) {
    HOTFIX(UiItemIcon, RefreshOnlyIcon, itemId);
    if (UiItemIconBind* bind = Bind()) bind->RefreshOnlyIcon(itemId, false);
}

void UiItemIcon::RefreshCustom(int32_t rarity, EImagePath iconPath, const std::string& iconStr,
                               const std::string& nameStr, const std::string& countStr,
                               UiItemIconBind::ClickAction onClick) {
    HOTFIX(UiItemIcon, RefreshCustom, rarity, iconPath, iconStr, nameStr, countStr, onClick);
    if (UiItemIconBind* bind = Bind()) bind->RefreshCustom(rarity, iconPath, iconStr, nameStr, countStr, onClick);
}

void UiItemIcon::BanClick(bool b) {
    HOTFIX(UiItemIcon, BanClick, b);
    if (UiItemIconBind* bind = Bind()) bind->BanClick(b);
}

void UiItemIcon::SetOnClick(UiItemIconBind::ClickAction onClick) {
    HOTFIX(UiItemIcon, SetOnClick, onClick);
    if (UiItemIconBind* bind = Bind()) bind->SetOnClick(std::move(onClick));
}

void UiItemIcon::DoRecycle() {
    HOTFIX(UiItemIcon, DoRecycle);
    if (UiItemIconBind* bind = Bind()) bind->Clear();
    Recycle(this, GetType());
}

std::string UiItemIcon::CountText() const {
    HOTFIX(UiItemIcon, CountText);
    UiItemIconBind* bind = Bind();
    return bind && bind->Count ? bind->Count->GetText() : std::string();
}

void UiItemIcon::Click() {
    HOTFIX(UiItemIcon, Click);
    if (UiItemIconBind* bind = Bind()) bind->OnClickBtn();
}

size_t UiItemIcon::PoolCount() {
    HOTFIX_STATIC(UiItemIcon, PoolCount);
    size_t n = 0;
    for (const engine::Ref<XUI_CacheInstance>& kept : GetCachePool(StaticType())) n += kept.Get() ? 1 : 0;
    return n;
}

void UiItemIcon::OnLoadFinish() {
    HOTFIX(UiItemIcon, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiItemIconBind>();
    if (!_bind) engine::Log::Error("UiItemIcon: the template has no UiItemIconBind");
}

int32_t UiItemIcon::GetMaxCacheCount() {
    HOTFIX(UiItemIcon, GetMaxCacheCount);
    return MaxCacheCount;
}
