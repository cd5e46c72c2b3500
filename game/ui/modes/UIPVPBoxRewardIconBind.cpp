/*
 * Fills the contents part of the box pop-ups from a PVPBoxDeploy row. Fill picks the list for the
 * current street, writes the gold range and fragment total, and clones the sample once per usable
 * entry; each clone then shows its item through RefreshIcon. The clones are collected in a vector
 * that the caller owns and must later hand to DestroyIcons.
 */
#include "game/ui/modes/UIPVPBoxRewardIconBind.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/ItemDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemInfo.h"

ENGINE_REGISTER_COMPONENT(UIPVPBoxRewardIconBind) {
    r.Field("iconButton", &UIPVPBoxRewardIconBind::iconButton);
    r.Field("iconImage", &UIPVPBoxRewardIconBind::iconImage);
    r.Field("iconNumText", &UIPVPBoxRewardIconBind::iconNumText);
}

// May be called again to show another item. The click handler reads _itemId when clicked, so it
// follows the latest call.
void UIPVPBoxRewardIconBind::RefreshIcon(int32_t itemID, int32_t num) {
    HOTFIX(UIPVPBoxRewardIconBind, RefreshIcon, itemID, num);
    _itemId = itemID;
    if (XUI_Text* text = iconNumText.Get()) text->SetText("X" + std::to_string(num));
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemID);
    if (XUI_Image* image = iconImage.Get())
        XUI_Utility::SetSprite(image, EImagePath::Icon, item ? item->icon : "", false);
    // The listener is added once, at the first positive item id; adding it on each refresh would
    // open the item information several times per click.
    if (itemID > 0 && !_wired)
        if (XUI_Button* button = iconButton.Get()) {
            _wired = true;
            button->onClick.AddListener(this, &UIPVPBoxRewardIconBind::OnClickIcon);
        }
}

void UIPVPBoxRewardIconBind::OnClickIcon() {
    HOTFIX(UIPVPBoxRewardIconBind, OnClickIcon);
    if (_itemId > 0) UiItemInfo::ShowByDrop(_itemId);
}

// Returns a reference into the row itself, so it is valid only as long as box is. Street 2 gives
// ItemCFG2, while 0 or 7 falls through to ItemCFG4.
const std::vector<std::vector<int32_t>>& PVPBoxContents::ListFor(const PVPBoxDeploy& box, int32_t streetId) {
    HOTFIX_STATIC(PVPBoxContents, ListFor, box, streetId);
    switch (streetId) {
        case 1: return box.ItemCFG1;
        case 2: return box.ItemCFG2;
        case 3: return box.ItemCFG3;
        default: return box.ItemCFG4;
    }
}

// An entry is an item id followed by a count, and shorter ones are skipped. With itemNum1 at 10, a
// gun-fragment entry of 5 and another item's entry of 3, the result is 15.
int64_t PVPBoxContents::WeaponDebris(const PVPBoxDeploy& box, const std::vector<std::vector<int32_t>>& list) {
    HOTFIX_STATIC(PVPBoxContents, WeaponDebris, box, list);
    int64_t count = box.itemNum1;
    for (const std::vector<int32_t>& entry : list) {
        if (entry.size() < 2) continue;
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(entry[0]);
        if (item && item->type == EItemType::RandomDebrisGun) count += entry[1];
    }
    return count;
}

// Only appends to icons, so a caller that fills again must run DestroyIcons first or the old icons
// stay beside the new ones. Each widget may be null and is then left out; without a sample no
// icons are made.
void PVPBoxContents::Fill(const PVPBoxDeploy& box, int32_t boxItemId, XUI_Text* cash, XUI_Text* debris,
                          UIPVPBoxRewardIconBind* sample, engine::Transform* root, XUI_Image* boxImage, bool activate,
                          std::vector<engine::Ref<UIPVPBoxRewardIconBind>>& icons) {
    HOTFIX_STATIC(PVPBoxContents, Fill, box, boxItemId, cash, debris, sample, root, boxImage, activate, icons);
    if (cash) {
        // A range of {100, 300} reads "100-300", a single value 100 reads "100-100", and an empty
        // one "0-0".
        const int32_t low = box.cashRange.size() > 0 ? box.cashRange[0] : 0;
        const int32_t high = box.cashRange.size() > 1 ? box.cashRange[1] : low;
        cash->SetText(std::to_string(low) + "-" + std::to_string(high));
    }
    const std::vector<std::vector<int32_t>>& list = ListFor(box, StreetDataMgr::GetCurrentStreetId());
    if (debris) debris->SetText("X" + std::to_string(WeaponDebris(box, list)));
    // Gun fragments already counted in the total above get their own icon here as well, as entries
    // are not filtered by type.
    for (const std::vector<int32_t>& entry : list) {
        if (entry.size() < 2 || !sample) continue;
        engine::GameObject* copy = ResourcesDatabase::Instantiate(sample->GetGameObject());
        UIPVPBoxRewardIconBind* icon = copy ? copy->GetComponent<UIPVPBoxRewardIconBind>() : nullptr;
        if (!icon) continue;
        if (root) copy->GetTransform()->SetParent(root, false);
        if (activate) copy->SetActive(true);
        icon->RefreshIcon(entry[0], entry[1]);
        icons.emplace_back(icon);
    }
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(boxItemId);
    if (boxImage) XUI_Utility::SetSprite(boxImage, EImagePath::Icon, item ? item->icon : "", false);
}

// Uses DestroyNow so that the old icons are gone before a following Fill adds new ones under the
// same root. An icon whose object has already been destroyed gives null and is skipped.
void PVPBoxContents::DestroyIcons(std::vector<engine::Ref<UIPVPBoxRewardIconBind>>& icons) {
    HOTFIX_STATIC(PVPBoxContents, DestroyIcons, icons);
    for (const engine::Ref<UIPVPBoxRewardIconBind>& icon : icons)
        if (UIPVPBoxRewardIconBind* i = icon.Get()) engine::Object::DestroyNow(i->GetGameObject());
    icons.clear();
}
