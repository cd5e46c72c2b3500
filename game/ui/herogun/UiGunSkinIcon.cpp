/*
 * Passes each call on to the bind found at load and keeps its own copy of the entry beside it. A
 * cell comes from Create, is drawn by Refresh and goes back through DoRecycle, which clears it
 * first.
 */
#include "game/ui/herogun/UiGunSkinIcon.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER_COMPONENT(UiGunSkinIcon) {}

UiGunSkinIcon* UiGunSkinIcon::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiGunSkinIcon, Create, parent);
    return CreateInstFromPool<UiGunSkinIcon>(parent);
}

void UiGunSkinIcon::OnLoadFinish() {
    HOTFIX(UiGunSkinIcon, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunSkinIconBind>();
    if (!_bind) Dbg::LogError("UiGunSkinIcon: the template has no UiGunSkinIconBind");
}

void UiGunSkinIcon::Refresh(const EquipIconData& data, UiGunSkinIconBind::ClickAction onClick) {
    HOTFIX(UiGunSkinIcon, Refresh, data, onClick);
    // Copied before the bind decides, so IconData() returns this entry even when the bind refuses
    // to draw a gun that is not owned.
    _iconData = data;
    if (UiGunSkinIconBind* bind = Bind()) bind->Refresh(data, std::move(onClick));
}

bool UiGunSkinIcon::BSelect() const {
    HOTFIX(UiGunSkinIcon, BSelect);
    return _bind && _bind->BSelect();
}

void UiGunSkinIcon::BSelect(bool select) {
    HOTFIX(UiGunSkinIcon, BSelect, select);
    if (UiGunSkinIconBind* bind = Bind()) bind->BSelect(select);
}

void UiGunSkinIcon::Clear() {
    HOTFIX(UiGunSkinIcon, Clear);
    _iconData.reset();
    if (UiGunSkinIconBind* bind = Bind()) bind->Clear();
}

void UiGunSkinIcon::DoRecycle() {
    HOTFIX(UiGunSkinIcon, DoRecycle);
    // Cleared before it enters the pool, so an idle cell holds no slot and no click action of its
    // last user.
    Clear();
    Recycle(this, GetType());
}

int32_t UiGunSkinIcon::GetMaxCacheCount() {
    HOTFIX(UiGunSkinIcon, GetMaxCacheCount);
    return MaxCacheCount;
}
