/*
 * Wraps a UiGunIconBind as a pooled cell: drawing and selection are passed on to the bind, and
 * this class adds the pool handling and the guide's button name. OnLoadFinish caches the bind;
 * without one the calls do nothing. DoRecycle clears the cell before handing it back.
 */
#include "game/ui/herogun/UiGunIcon.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"

ENGINE_REGISTER_COMPONENT(UiGunIcon) {}

UiGunIcon* UiGunIcon::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiGunIcon, Create, parent);
    UiGunIcon* icon = CreateInstFromPool<UiGunIcon>(parent);
    // A reused cell starts with no entry, click action or selection.
    if (icon && icon->Bind()) icon->Bind()->Clear();
    return icon;
}

void UiGunIcon::OnLoadFinish() {
    HOTFIX(UiGunIcon, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunIconBind>();
    if (!_bind) Dbg::LogError("UiGunIcon: the template has no UiGunIconBind");
}

void UiGunIcon::Refresh(const EquipIconData& data, bool bRedDot, bool canSelectUnlock,
                        UiGunIconBind::ClickAction onClick) {
    HOTFIX(UiGunIcon, Refresh, data, bRedDot, canSelectUnlock, onClick);
    if (UiGunIconBind* bind = Bind()) bind->Refresh(data, bRedDot, canSelectUnlock, std::move(onClick));
}

void UiGunIcon::RefreshData() {
    HOTFIX(UiGunIcon, RefreshData);
    if (UiGunIconBind* bind = Bind()) bind->RefreshData();
}

bool UiGunIcon::BSelect() const {
    HOTFIX(UiGunIcon, BSelect);
    return _bind && _bind->BSelect();
}

void UiGunIcon::BSelect(bool select) {
    HOTFIX(UiGunIcon, BSelect, select);
    UiGunIconBind* bind = Bind();
    if (!bind) return;
    bind->BSelect(select);
    GuideMgr::SetGuideButtonName(bind->Btn.Get(), select ? SelectedAnchor : "");
}

void UiGunIcon::Clear() {
    HOTFIX(UiGunIcon, Clear);
    UiGunIconBind* bind = Bind();
    if (!bind) return;
    // Tested before the bind is cleared, since that also deselects it. Cells that are not selected
    // leave the guide name alone.
    if (bind->BSelect()) GuideMgr::SetGuideButtonName(bind->Btn.Get(), "");
    bind->Clear();
    // The bind's own Clear does not drop this action, so it is released here and cannot fire for
    // the cell's next gun.
    bind->clickBanBtnAction = nullptr;
}

void UiGunIcon::DoRecycle() {
    HOTFIX(UiGunIcon, DoRecycle);
    Clear();
    Recycle(this, GetType());
}

int32_t UiGunIcon::GetMaxCacheCount() {
    HOTFIX(UiGunIcon, GetMaxCacheCount);
    return MaxCacheCount;
}
