/*
 * Builds the row of icons that prices a gun's next level. Fill empties the caller's list, reads
 * the level from the slot, then adds an icon for gold and one for the material where the level
 * needs them. The list belongs to the caller and is the record of what has to go back to the pool,
 * so the same list must be passed to each Fill and to the final Recycle.
 */
#include "game/ui/herogun/UiGunCostRow.h"

#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiItemIcon.h"
#include "game/ui/shop/UiItemIconBind.h"

namespace {

// A cost reads "held/needed", longer than the icon is wide: it stands under the icon rather
// than over its picture. The icon puts its count back when it is recycled.
void CountBelow(UiItemIcon* icon) {
    UiItemIconBind* bind = icon ? icon->Bind() : nullptr;
    XUI_Text* count = bind ? bind->Count.Get() : nullptr;
    if (!count) return;
    engine::RectTransform* rt = count->RectTransform();
    // Half the text's height plus a gap of 4 below the anchor, with x kept: a count 40 high lands
    // at y = -40 / 2 - 4 = -24.
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, -rt->SizeDelta().y / 2 - 4});
}

}  // namespace

void UiGunCostRow::Fill(engine::Transform* grid, const SlotInfo& slot, std::vector<engine::Ref<UiItemIcon>>& icons,
                        bool banClick) {
    HOTFIX_STATIC(UiGunCostRow, Fill, grid, slot, icons, banClick);
    // Done before the checks, so a slot without an item leaves an empty row rather than the
    // previous gun's cost.
    Recycle(icons);
    if (!slot.ItemData) return;
    const int32_t itemId = slot.ItemData->ItemId;
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!item) return;
    const int32_t level = EquipDataMgr::GetBaseProp(&slot).Level;
    // Costs are looked up by the level to be reached: a gun at level 4 asks for the price of level
    // 5.
    const int64_t gold = ItemMgr::GetCurrLevelUpGold(itemId, level + 1);
    if (gold > 0) {
        if (UiItemIcon* icon = UiItemIcon::Create(grid, false, UiIconSize::Small)) {
            icon->RefreshNeed(static_cast<int32_t>(EItemId::Gold), ItemMgr::GetItemCount(1), gold, false, false);
            CountBelow(icon);
            if (banClick) icon->BanClick(true);
            icons.emplace_back(icon);
        }
    }
    const int32_t material = item->LevelUpItemId();
    // An id below 1 means that no material is needed, and the row ends with the gold.
    if (material >= 1) {
        const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(material);
        if (UiItemIcon* icon = UiItemIcon::Create(grid, row && row->IsDebrisIcon(), UiIconSize::Small)) {
            icon->RefreshNeed(material, ItemMgr::GetItemCount(material),
                              ItemMgr::GetLevelUpItemCount(itemId, level + 1), false, false);
            CountBelow(icon);
            if (banClick) icon->BanClick(true);
            icons.emplace_back(icon);
        }
    }
}

void UiGunCostRow::Recycle(std::vector<engine::Ref<UiItemIcon>>& icons) {
    HOTFIX_STATIC(UiGunCostRow, Recycle, icons);
    for (const auto& icon : icons)
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    // Emptying the list keeps a second Recycle from returning the same icons twice.
    icons.clear();
}
