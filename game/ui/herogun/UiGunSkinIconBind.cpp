/*
 * Draws one entry into the template's widgets and answers its button. Refresh stores the entry and
 * the click action together, Clear drops both, and OnClick does nothing unless both are present.
 */
#include "game/ui/herogun/UiGunSkinIconBind.h"

#include <string>
#include <utility>

#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/progress/SlotInfo.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiGunSkinIconBind) {
    r.Field("Rarity", &UiGunSkinIconBind::Rarity);
    r.Field("Icon", &UiGunSkinIconBind::Icon);
    r.Field("Level", &UiGunSkinIconBind::Level);
    r.Field("Name", &UiGunSkinIconBind::Name);
    r.Field("Btn", &UiGunSkinIconBind::Btn);
    r.Field("UiSelectImg", &UiGunSkinIconBind::UiSelectImg);
    r.Field("DisableIcon", &UiGunSkinIconBind::DisableIcon);
}

void UiGunSkinIconBind::OnCreate() {
    HOTFIX(UiGunSkinIconBind, OnCreate);
    if (XUI_Button* b = Btn.Get()) b->onClick.AddListener(this, &UiGunSkinIconBind::OnClick);
}

void UiGunSkinIconBind::Refresh(const EquipIconData& data, ClickAction onClick) {
    HOTFIX(UiGunSkinIconBind, Refresh, data, onClick);
    // Tested before anything is touched: the level text below reads Slot->ItemData, and a refused
    // entry leaves the former drawing, data and action in place.
    if (!data.Slot || !data.Slot->ItemData) {
        Dbg::LogError("UiGunSkinIcon 刷新失败，玩家未拥有这个装备， itemId:" + std::to_string(data.ItemId));
        return;
    }
    // A redraw always drops the selection, so an owner that wants the cell selected must call
    // BSelect(true) after Refresh.
    BSelect(false);
    _data = data;
    if (XUI_Image* cover = DisableIcon.Get()) cover->GetGameObject()->SetActive(!data.HasSkin);
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, data.Icon, false);
    if (XUI_Text* t = Name.Get()) t->SetText(data.Name);
    if (XUI_Text* t = Level.Get()) t->SetText(std::to_string(data.Slot->ItemData->Level));
    _onClick = std::move(onClick);
}

void UiGunSkinIconBind::BSelect(bool select) {
    HOTFIX(UiGunSkinIconBind, BSelect, select);
    _bSelect = select;
    if (XUI_Image* img = UiSelectImg.Get()) img->GetGameObject()->SetActive(select);
}

void UiGunSkinIconBind::Clear() {
    HOTFIX(UiGunSkinIconBind, Clear);
    BSelect(false);
    _data.reset();
    _onClick = nullptr;
}

void UiGunSkinIconBind::OnClick() {
    HOTFIX(UiGunSkinIconBind, OnClick);
    if (_data && _onClick) {
        // The action gets a copy, because a Clear or Refresh it leads to would change _data while
        // the action still reads the entry.
        const EquipIconData data = *_data;
        _onClick(data);
    }
}
