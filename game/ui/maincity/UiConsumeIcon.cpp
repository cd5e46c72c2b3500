/*
 * Shows one consumable in a pooled icon. UiConsumeIcon is the pooled object and forwards to the
 * UiConsumeIconBind on its template, which owns the widgets, the selection flag and the click
 * callback. An owner calls Create, then Refresh, and finally DoRecycle. A click does not select
 * anything by itself: it passes the bind to the callback, and the owner decides whether to call
 * BSelect.
 */
#include "game/ui/maincity/UiConsumeIcon.h"

#include <string>
#include <utility>

#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiConsumeIconBind) {
    r.Field("Rarity", &UiConsumeIconBind::Rarity);
    r.Field("Icon", &UiConsumeIconBind::Icon);
    r.Field("Btn", &UiConsumeIconBind::Btn);
    r.Field("Count", &UiConsumeIconBind::Count);
    r.Field("UiSelectImg", &UiConsumeIconBind::UiSelectImg);
    r.Field("tips", &UiConsumeIconBind::tips);
    r.Field("Desc", &UiConsumeIconBind::Desc);
    r.Field("Name", &UiConsumeIconBind::Name);
}

ENGINE_REGISTER_COMPONENT(UiConsumeIcon) {}

void UiConsumeIconBind::OnCreate() {
    HOTFIX(UiConsumeIconBind, OnCreate);
    if (engine::GameObject* tip = tips.Get()) tip->SetActive(false);
    XUI_Button* btn = Btn.Get();
    if (!btn) return;
    btn->onClick.AddListener(this, &UiConsumeIconBind::OnClickBtn);
    // The button keeps these handlers, so they hold a Ref and test it at call time instead of
    // relying on a plain this.
    engine::Ref<UiConsumeIconBind> self = this;
    // Held: the tip shows until the press ends.
    btn->SetLongPress(
        [self] {
            if (self && self->tips) self->tips->SetActive(true);
        },
        true);
    btn->OnUp = [self] {
        if (self && self->tips) self->tips->SetActive(false);
    };
}

// Drops any earlier selection, since the icon may have shown another item before. An unknown item
// id is logged but does not stop the refresh: name and text go blank, while the count and callback
// are still set. An ItemCount of 3 reads "X 3".
void UiConsumeIconBind::Refresh(const ConsumeData& data, ClickAction onClick) {
    HOTFIX(UiConsumeIconBind, Refresh, data, onClick);
    BSelect(false);
    Data = data;
    _onClick = std::move(onClick);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(data.ItemId);
    if (!item) Dbg::LogError("UiConsumeIcon: no item " + std::to_string(data.ItemId));
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, item ? item->icon : std::string(), false);
    if (XUI_Text* t = Count.Get()) t->SetText("X " + std::to_string(data.ItemCount));
    if (XUI_Text* t = Desc.Get()) t->SetText(item ? item->comment : std::string());
    if (XUI_Text* t = Name.Get()) t->SetText(item ? item->name : std::string());
}

void UiConsumeIconBind::BSelect(bool select) {
    HOTFIX(UiConsumeIconBind, BSelect, select);
    _bSelect = select;
    if (engine::GameObject* mark = UiSelectImg.Get()) mark->SetActive(select);
}

// Releases the callback, so an idle icon no longer holds on to its last owner. Picture and texts
// stay as they were until the next Refresh.
void UiConsumeIconBind::Clear() {
    HOTFIX(UiConsumeIconBind, Clear);
    BSelect(false);
    _onClick = nullptr;
    Data = ConsumeData();
}

void UiConsumeIconBind::OnClickBtn() {
    HOTFIX(UiConsumeIconBind, OnClickBtn);
    if (_onClick) _onClick(this);
}

UiConsumeIcon* UiConsumeIcon::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiConsumeIcon, Create, parent);
    return CreateInstFromPool<UiConsumeIcon>(parent);
}

void UiConsumeIcon::OnLoadFinish() {
    HOTFIX(UiConsumeIcon, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiConsumeIconBind>();
    if (!_bind) Dbg::LogError("UiConsumeIcon: the template has no UiConsumeIconBind");
}

int32_t UiConsumeIcon::GetMaxCacheCount() {
    HOTFIX(UiConsumeIcon, GetMaxCacheCount);
    return MaxCacheCount;
}

// The data is stored here even when the bind is missing; the widgets, callback and anchor are then
// skipped. Position 2 gives the anchor "ITEM_2", so icons shown together need different positions.
void UiConsumeIcon::Refresh(const ConsumeData& data, int32_t position, UiConsumeIconBind::ClickAction onClick) {
    HOTFIX(UiConsumeIcon, Refresh, data, position, onClick);
    Data = data;
    UiConsumeIconBind* bind = _bind.Get();
    if (!bind) return;
    bind->Refresh(data, std::move(onClick));
    GuideMgr::SetGuideButtonName(bind->Btn.Get(), "ITEM_" + std::to_string(position));
}

// Without a bind the icon counts as not selected.
bool UiConsumeIcon::BSelect() const {
    HOTFIX(UiConsumeIcon, BSelect);
    return _bind && _bind->BSelect();
}

void UiConsumeIcon::BSelect(bool select) {
    HOTFIX(UiConsumeIcon, BSelect, select);
    if (UiConsumeIconBind* bind = _bind.Get()) bind->BSelect(select);
}

// The data exists twice, here and in the bind, and both copies have to be reset.
void UiConsumeIcon::Clear() {
    HOTFIX(UiConsumeIcon, Clear);
    Data = ConsumeData();
    if (UiConsumeIconBind* bind = _bind.Get()) bind->Clear();
}

// Clears before handing the icon back, because the pool may give it out again from then on. The
// caller must not use it after this.
void UiConsumeIcon::DoRecycle() {
    HOTFIX(UiConsumeIcon, DoRecycle);
    Clear();
    Recycle(this, StaticType());
}

void UiConsumeIcon::OnBtnLongClick() { HOTFIX(UiConsumeIcon, OnBtnLongClick); }
