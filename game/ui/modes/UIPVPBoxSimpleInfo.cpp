/*
 * Shows a box item's contents in a pop-up, with a price and buy button if a shop offer comes with
 * it. ShowInfo opens the view and passes its arguments on to Refresh, which relies on the widgets
 * OnLoadFinish has bound. Refresh rebuilds the icons through PVPBoxContents and stores the buy
 * callback, which OnClickBuy runs before closing the view. The icons belong to the view and are
 * destroyed on each refresh and on close.
 */
#include "game/ui/modes/UIPVPBoxSimpleInfo.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ItemDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UIPVPBoxRewardIconBind.h"

ENGINE_REGISTER_COMPONENT(UIPVPBoxInfoSimpleBind) {
    r.Field("ViewRect", &UIPVPBoxInfoSimpleBind::ViewRect);
    r.Field("Title", &UIPVPBoxInfoSimpleBind::Title);
    r.Field("closeButton", &UIPVPBoxInfoSimpleBind::closeButton);
    r.Field("itemIconRoot", &UIPVPBoxInfoSimpleBind::itemIconRoot);
    r.Field("cashNumText", &UIPVPBoxInfoSimpleBind::cashNumText);
    r.Field("weaponDebrisNum", &UIPVPBoxInfoSimpleBind::weaponDebrisNum);
    r.Field("debrisSample", &UIPVPBoxInfoSimpleBind::debrisSample);
    r.Field("boxImage", &UIPVPBoxInfoSimpleBind::boxImage);
    r.Field("BtnBuy", &UIPVPBoxInfoSimpleBind::BtnBuy);
    r.Field("NeedIcon", &UIPVPBoxInfoSimpleBind::NeedIcon);
    r.Field("NeedCount", &UIPVPBoxInfoSimpleBind::NeedCount);
}

ENGINE_REGISTER_COMPONENT(UIPVPBoxSimpleInfo) {}

void UIPVPBoxSimpleInfo::ShowInfo(int32_t itemID, int32_t boxId, std::shared_ptr<ShopItemData> shopData,
                                  std::function<void()> buyCallBack) {
    HOTFIX_STATIC(UIPVPBoxSimpleInfo, ShowInfo, itemID, boxId, shopData, buyCallBack);
    // Without a UI root (a headless mode run) there is nothing to show it on.
    if (!XUI_Manager::GetUiBind()) return;
    // The arguments are captured by value, since the callback may run after ShowInfo has returned.
    // The record built in it carries only the two ids; it does not stand for a box in the save.
    XUI_Manager::Show<UIPVPBoxSimpleInfo>(
        [itemID, boxId, shopData, buyCallBack = std::move(buyCallBack)](UIPVPBoxSimpleInfo* view) {
            PVPBoxData box;
            box.itemID = itemID;
            box.boxID = boxId;
            view->Refresh(box, shopData, buyCallBack);
        });
}

void UIPVPBoxSimpleInfo::OnLoadFinish() {
    HOTFIX(UIPVPBoxSimpleInfo, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIPVPBoxInfoSimpleBind>();
    UIPVPBoxInfoSimpleBind* bind = _bind.Get();
    // Without the bind, no button is wired, and Refresh stops after storing its data.
    if (!bind) {
        engine::Log::Error("UIPVPBoxSimpleInfo: the template has no UIPVPBoxInfoSimpleBind");
        return;
    }
    if (XUI_Button* close = bind->closeButton.Get())
        close->onClick.AddListener(this, &UIPVPBoxSimpleInfo::OnClickClose);
    if (XUI_Button* buy = bind->BtnBuy.Get()) {
        buy->onClick.AddListener(this, &UIPVPBoxSimpleInfo::OnClickBuy);
        GuideMgr::SetGuideButtonName(buy, "BOX_BUY_BUTTON");
    }
}

// Can run again on an open view: the callback, record and icons of the previous call are replaced.
// A null shopData selects the form without an offer.
void UIPVPBoxSimpleInfo::Refresh(PVPBoxData boxData, std::shared_ptr<ShopItemData> shopData,
                                 std::function<void()> buyCallBack) {
    HOTFIX(UIPVPBoxSimpleInfo, Refresh, boxData, shopData, buyCallBack);
    _buyCallBack = std::move(buyCallBack);
    // Box item 67 shows as item and box 56.
    if (boxData.itemID == 67) {
        boxData.itemID = 56;
        boxData.boxID = 56;
    }
    // Stored after the ids are replaced, so the title, contents and picture below all come from
    // the same box.
    _boxData = boxData;
    UIPVPBoxInfoSimpleBind* bind = _bind.Get();
    if (!bind) return;
    // Only the height changes, 860 with an offer and 760 without; the width is read back and kept.
    if (engine::RectTransform* rect = bind->ViewRect.Get())
        rect->SetSizeDelta({rect->SizeDelta().x, shopData ? HeightWithOffer : HeightWithoutOffer});
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(_boxData.itemID);
    if (XUI_Text* title = bind->Title.Get()) title->SetText(item ? item->name : "");
    // Must come before Fill, which adds to the vector without clearing it. It also runs when the
    // box row is missing, so the icons of an earlier box do not remain.
    PVPBoxContents::DestroyIcons(_rewardIcons);
    if (const PVPBoxDeploy* box = TableMgr::GetDeploy<PVPBoxDeploy>(_boxData.boxID))
        PVPBoxContents::Fill(*box, _boxData.itemID, bind->cashNumText.Get(), bind->weaponDebrisNum.Get(),
                             bind->debrisSample.Get(), bind->itemIconRoot.Get(), bind->boxImage.Get(), true,
                             _rewardIcons);
    else engine::Log::Error("UIPVPBoxSimpleInfo: no PVPBoxDeploy row " + std::to_string(_boxData.boxID));
    // Set in both cases, because a view refreshed without an offer may have shown the button
    // before.
    if (XUI_Button* buy = bind->BtnBuy.Get()) buy->SetActiveByCanvasGroup(shopData != nullptr);
    // The price widgets keep their earlier content from here on; they are filled only for an
    // offer.
    if (!shopData) return;
    const ItemDeploy* price = TableMgr::GetDeploy<ItemDeploy>(shopData->NeedId);
    if (XUI_Image* icon = bind->NeedIcon.Get())
        XUI_Utility::SetSprite(icon, EImagePath::Icon, price ? price->icon : "", false);
    if (XUI_Text* count = bind->NeedCount.Get()) {
        // Owning exactly the price is enough: with a price of 100, a count of 99 turns the number
        // red and 100 leaves it plain. The colour is only a hint, as the buy button stays usable
        // either way.
        const bool shortOf = ItemMgr::GetItemCount(shopData->NeedId) < shopData->NeedCT;
        count->SetText(
            engine::Format(shortOf ? "<color=red>{0}</color>" : "{0}", XUI_Utility::TransNumTo_K_M(shopData->NeedCT)));
    }
}

// Does not compare the price with what the player owns; that is left to the callback. The callback
// runs while the view is still open, and the view closes whatever the outcome, even when no
// callback was given.
void UIPVPBoxSimpleInfo::OnClickBuy() {
    HOTFIX(UIPVPBoxSimpleInfo, OnClickBuy);
    if (_buyCallBack) _buyCallBack();
    XUI_Manager::Close(this, nullptr);
}

void UIPVPBoxSimpleInfo::OnClickClose() {
    HOTFIX(UIPVPBoxSimpleInfo, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UIPVPBoxSimpleInfo::OnClose(CloseNotify notify) {
    HOTFIX(UIPVPBoxSimpleInfo, OnClose, notify);
    // The icons are released before the base class closes the view, while the view's own objects
    // are still there.
    PVPBoxContents::DestroyIcons(_rewardIcons);
    // notify is moved into the base call, so it must not be used after this line.
    XUI_OpenView::OnClose(std::move(notify));
}
