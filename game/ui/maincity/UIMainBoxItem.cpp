/*
 * Fills a reward cell in one of three ways, each writing to the same picture and two labels. Item
 * names and default icons come from the ItemDeploy table by id, while a hero's texts come straight
 * from the caller.
 */
#include "game/ui/maincity/UIMainBoxItem.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UIMainBoxItem) {
    r.Field("Icon", &UIMainBoxItem::Icon);
    r.Field("IconName", &UIMainBoxItem::IconName);
    r.Field("IconCount", &UIMainBoxItem::IconCount);
}

void UIMainBoxItem::SetInfo(int32_t itemId, int64_t itemCount, const std::string& iconUrl) {
    HOTFIX(UIMainBoxItem, SetInfo, itemId, itemCount, iconUrl);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!item) engine::Log::Error("UIMainBoxItem: no item " + std::to_string(itemId));
    // A given url wins, then the table's icon, then an empty name. An unknown id is logged but the
    // cell is still filled: 5 of a missing item show no name and the count 5.
    const std::string icon = !iconUrl.empty() ? iconUrl : item ? item->icon : std::string();
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, icon, false);
    if (XUI_Text* name = IconName.Get()) name->SetText(item ? item->name : std::string());
    if (XUI_Text* count = IconCount.Get()) count->SetText(std::to_string(itemCount));
}

void UIMainBoxItem::SetInfoGunDebris(int32_t itemId, int64_t itemCount) {
    HOTFIX(UIMainBoxItem, SetInfoGunDebris, itemId, itemCount);
    if (XUI_Image* icon = Icon.Get()) {
        // The middle size: the second of small, middle and large.
        if (UiItemIcon* debris = UiItemIcon::Create(icon->GetTransform(), true, UiIconSize::Mid))
            debris->RefreshOnlyIcon(itemId);
        // The debris icon is created under Icon's transform, so Icon is made transparent instead
        // of being switched off, which would hide the child too.
        icon->SetAlpha(0.0f);
    }
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (XUI_Text* name = IconName.Get()) name->SetText(item ? item->name : std::string());
    if (XUI_Text* count = IconCount.Get()) count->SetText(std::to_string(itemCount));
}

void UIMainBoxItem::SetHeroInfo(const std::string& name, const std::string& nick, const std::string& iconUrl) {
    HOTFIX(UIMainBoxItem, SetHeroInfo, name, nick, iconUrl);
    // The nick goes into the name label, and the name into the label that holds the count for
    // items.
    if (XUI_Text* text = IconName.Get()) text->SetText(nick);
    if (XUI_Text* text = IconCount.Get()) text->SetText(name);
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::IconHead, iconUrl, false);
}
