/*
 * Tells the player which item is short and leads on to its source. Show checks the row and has the
 * UI manager open the view, whose callback passes the values to Refresh. Refresh keeps the item
 * id, which ClickOk later needs, and writes the labels through the bind component found in
 * OnLoadFinish. The counts are only displayed; nothing here compares them or changes what the
 * player holds.
 */
#include "game/ui/shop/UiItemNotEnough.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemDrop.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UiItemNotEnoughBind) {
    r.Field("Titte", &UiItemNotEnoughBind::Titte);
    r.Field("BtnClose", &UiItemNotEnoughBind::BtnClose);
    r.Field("CloseBG", &UiItemNotEnoughBind::CloseBG);
    r.Field("Info", &UiItemNotEnoughBind::Info);
    r.Field("Ok", &UiItemNotEnoughBind::Ok);
    r.Field("RewardIcon", &UiItemNotEnoughBind::RewardIcon);
}

ENGINE_REGISTER_COMPONENT(UiItemNotEnough) {}

void UiItemNotEnough::Show(int32_t itemId, int64_t currCount, int64_t needCount) {
    HOTFIX_STATIC(UiItemNotEnough, Show, itemId, currCount, needCount);
    // Checked before opening, so an unknown id gives a log line and not an empty pop-up.
    if (!TableMgr::GetDeploy<ItemDeploy>(itemId)) {
        engine::Log::Error("UiItemNotEnough.Show: no item row " + std::to_string(itemId));
        return;
    }
    XUI_Manager::Show<UiItemNotEnough>(
        [itemId, currCount, needCount](UiItemNotEnough* view) { view->Refresh(itemId, currCount, needCount); });
}

void UiItemNotEnough::Refresh(int32_t itemId, int64_t currCount, int64_t needCount) {
    HOTFIX(UiItemNotEnough, Refresh, itemId, currCount, needCount);
    // Stored ahead of the checks below, so Ok still knows the item when the bind component is
    // absent.
    _itemId = itemId;
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    UiItemNotEnoughBind* bind = _bind.Get();
    if (!row || !bind) return;
    // The pattern goes through G::R before the type name is put in, so the lookup sees the fixed
    // text with {0} and not one text per item type.
    if (XUI_Text* title = bind->Titte.Get()) title->SetText(engine::Format(G::R("{0}不足"), row->GetTypeName()));
    // Taps stay allowed, unlike in UiItemInfo: a tap on this icon runs UiItemInfo::ShowByDrop for
    // the short item.
    if (UiItemIconBind* icon = bind->RewardIcon.Get()) icon->RefreshOnlyName(itemId, false);
    if (XUI_Text* info = bind->Info.Get())
        info->SetText(engine::Format("<color=red>{0}</color>/{1}", XUI_Utility::TransNumTo_K_M(currCount),
                                     XUI_Utility::TransNumTo_K_M(needCount)));
}

void UiItemNotEnough::ClickOk() {
    HOTFIX(UiItemNotEnough, ClickOk);
    // The id is 0 until Refresh has run; Ok then does nothing and the pop-up stays open.
    if (_itemId <= 0) return;
    // Copied first, so nothing is read from this view after Close.
    const int32_t itemId = _itemId;
    // Closing comes before the source view opens, so the two are not stacked.
    XUI_Manager::Close(this, nullptr);
    UiItemDrop::Show(itemId, nullptr);
}

void UiItemNotEnough::OnClickClose() {
    HOTFIX(UiItemNotEnough, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiItemNotEnough::OnLoadFinish() {
    HOTFIX(UiItemNotEnough, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiItemNotEnoughBind>();
    UiItemNotEnoughBind* bind = _bind.Get();
    if (!bind) {
        engine::Log::Error("UiItemNotEnough: the template has no UiItemNotEnoughBind");
        return;
    }
    // Only these two simply close. Ok is bound apart below, because it also opens the item source
    // view.
    for (const engine::Ref<XUI_Button>& button : {bind->BtnClose, bind->CloseBG})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UiItemNotEnough::OnClickClose);
    if (XUI_Button* ok = bind->Ok.Get()) ok->onClick.AddListener(this, &UiItemNotEnough::ClickOk);
}
