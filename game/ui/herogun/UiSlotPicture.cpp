/*
 * Finds images and texts that sit beside a model slot in a UI template and fills them in.
 * Component lookups go through the slot's parent, so a null slot, a slot without a parent or a
 * template without the named child yields null and the drawing methods skip that part. ShowHero
 * sends the portrait through Show and the texts through FindText, while GunIcon turns a menu model
 * back into an icon name that a caller can hand to Show.
 */
#include "game/ui/herogun/UiSlotPicture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

namespace {
engine::GameObject* Beside(engine::Transform* slot, std::string_view name) {
    engine::Transform* t = slot && slot->Parent() ? slot->Parent()->Find(name) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}
}  // namespace

XUI_Image* UiSlotPicture::FindImage(engine::Transform* slot, std::string_view name) {
    HOTFIX_STATIC(UiSlotPicture, FindImage, slot, name);
    engine::GameObject* go = Beside(slot, name);
    return go ? go->GetComponent<XUI_Image>() : nullptr;
}

XUI_Text* UiSlotPicture::FindText(engine::Transform* slot, std::string_view name) {
    HOTFIX_STATIC(UiSlotPicture, FindText, slot, name);
    engine::GameObject* go = Beside(slot, name);
    return go ? go->GetComponent<XUI_Text>() : nullptr;
}

void UiSlotPicture::Show(engine::Transform* slot, std::string_view name, EImagePath path, const std::string& sprite,
                         float tint) {
    HOTFIX_STATIC(UiSlotPicture, Show, slot, name, path, sprite, tint);
    XUI_Image* picture = FindImage(slot, name);
    if (!picture) return;
    XUI_Utility::SetSprite(picture, path, sprite, false);
    picture->GetGameObject()->SetActive(!sprite.empty());
    // The tint goes on all three colour channels while alpha stays 1, so a value below 1 darkens
    // the picture without making it transparent.
    picture->SetColor(engine::Color(tint, tint, tint, 1.0f));
}

void UiSlotPicture::ShowHero(engine::Transform* slot, int32_t heroId) {
    HOTFIX_STATIC(UiSlotPicture, ShowHero, slot, heroId);
    const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(heroId);
    Show(slot, HeroPicture, EImagePath::IconHero, row ? row->hero2d : std::string(), 1.0f);
    if (XUI_Text* name = FindText(slot, "HeroName")) name->SetText(row ? row->name : std::string());
    if (XUI_Text* nick = FindText(slot, "HeroNick")) nick->SetText(row ? row->nick : std::string());
}

std::string UiSlotPicture::GunIcon(const std::string& uiModel) {
    HOTFIX_STATIC(UiSlotPicture, GunIcon, uiModel);
    // Table rows may have an empty UiModel too, so an empty request would otherwise match the
    // first of them.
    if (uiModel.empty()) return {};
    // Guns are searched before skins and the first match in table order wins, so a gun's icon is
    // returned when a skin shares its model.
    for (const ItemDeploy* item : TableMgr::GetTable<ItemDeploy>()) {
        if (!item || item->type != EItemType::Gun) continue;
        const GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(item->tableId);
        if (gun && gun->UiModel == uiModel) return item->icon;
    }
    for (const ItemSkinDeploy* skin : TableMgr::GetTable<ItemSkinDeploy>())
        if (skin && skin->UiModel == uiModel) return skin->Icon;
    return {};
}
