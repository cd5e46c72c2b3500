/*
 * Opens the item pop-up, or another view in its place, after looking up the item's row. Show and
 * ShowByDrop choose the description and hand it to Open, which has the UI manager show the view
 * and fills it through Refresh in the callback. Refresh writes through the bind component that
 * OnLoadFinish finds on the template, so loading has to come first. The pop-up's icon is drawn by
 * UiItemIconBind, whose own tap leads back to ShowByDrop unless banned.
 */
#include "game/ui/shop/UiItemInfo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIPVPBoxSimpleInfo.h"
#include "game/ui/shop/UiItemDrop.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UiItemInfoBind) {
    r.Field("Titte", &UiItemInfoBind::Titte);
    r.Field("BtnClose", &UiItemInfoBind::BtnClose);
    r.Field("CloseBG", &UiItemInfoBind::CloseBG);
    r.Field("Info", &UiItemInfoBind::Info);
    r.Field("Ok", &UiItemInfoBind::Ok);
    r.Field("RewardIcon", &UiItemInfoBind::RewardIcon);
}

ENGINE_REGISTER_COMPONENT(UiItemInfo) {}

namespace {

// The caller's name goes into the log line, which tells the two entry points apart when an id has
// no row.
const ItemDeploy* ItemOf(int32_t itemId, const char* caller) {
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!row) engine::Log::Error(std::string(caller) + ": no item row " + std::to_string(itemId));
    return row;
}

}  // namespace

void UiItemInfo::Show(int32_t itemId) {
    HOTFIX_STATIC(UiItemInfo, Show, itemId);
    const ItemDeploy* row = ItemOf(itemId, "UiItemInfo.Show");
    // The type is not looked at here, so even the types ShowByDrop ignores get the pop-up with
    // their comment.
    if (row) Open(itemId, row->comment);
}

void UiItemInfo::ShowByDrop(int32_t itemId) {
    HOTFIX_STATIC(UiItemInfo, ShowByDrop, itemId);
    const ItemDeploy* row = ItemOf(itemId, "UiItemInfo.ShowByDrop");
    if (!row) return;
    switch (row->type) {
        case EItemType::PVPDelayBox:
        // The box view needs the box's own table id besides the item id.
        case EItemType::PVPBox: UIPVPBoxSimpleInfo::ShowInfo(itemId, row->tableId, nullptr, nullptr); return;
        case EItemType::Gun:
        case EItemType::Gold:
        case EItemType::Money:
        case EItemType::RandomGun:
        case EItemType::RandomDebrisGun: Open(itemId, row->comment); return;
        case EItemType::SignUpRewardHero: {
            // For a hero item tableId is the key of the hero's row; the text shown is the hero's
            // desc, not the item's comment.
            const RoleDeploy* hero = TableMgr::GetDeploy<RoleDeploy>(row->tableId);
            if (!hero) {
                engine::Log::Error("UiItemInfo.ShowByDrop: no hero row " + std::to_string(row->tableId) + " for item " +
                                   std::to_string(itemId));
                return;
            }
            Open(itemId, hero->desc);
            return;
        }
        case EItemType::Grenades:
        case EItemType::Skill:
        case EItemType::Helmet:
        case EItemType::Clothes:
        // A tap on these types deliberately opens nothing and logs nothing.
        case EItemType::Ornaments: return;
        // Types not listed above, including ones added to the enum later, end up in the item
        // source view.
        default: UiItemDrop::Show(itemId, nullptr); return;
    }
}

void UiItemInfo::Open(int32_t itemId, const std::string& info) {
    HOTFIX_STATIC(UiItemInfo, Open, itemId, info);
    // The lambda holds its own copy of the text, so it does not depend on the caller's string when
    // the view is ready.
    XUI_Manager::Show<UiItemInfo>([itemId, info](UiItemInfo* view) { view->Refresh(itemId, info); });
}

void UiItemInfo::Refresh(int32_t itemId, const std::string& info) {
    HOTFIX(UiItemInfo, Refresh, itemId, info);
    UiItemInfoBind* bind = _bind.Get();
    // Without the bind component the view stays open but unfilled; OnLoadFinish has logged that
    // case.
    if (!bind) return;
    // The ban matters: the icon shows the very item being explained, and a tap on it would
    // otherwise call ShowByDrop for it again.
    if (UiItemIconBind* icon = bind->RewardIcon.Get()) icon->RefreshOnlyName(itemId, true);
    if (XUI_Text* text = bind->Info.Get()) text->SetText(info);
}

void UiItemInfo::OnClickClose() {
    HOTFIX(UiItemInfo, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiItemInfo::OnLoadFinish() {
    HOTFIX(UiItemInfo, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiItemInfoBind>();
    UiItemInfoBind* bind = _bind.Get();
    if (!bind) {
        engine::Log::Error("UiItemInfo: the template has no UiItemInfoBind");
        return;
    }
    // The three buttons all just close the pop-up; one missing from the template is skipped.
    for (const engine::Ref<XUI_Button>& button : {bind->BtnClose, bind->CloseBG, bind->Ok})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UiItemInfo::OnClickClose);
}
