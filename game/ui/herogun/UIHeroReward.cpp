/*
 * Puts a hero's model and picture into one slot of a pop-up and runs the caller's action when the
 * pop-up closes. Show hands the ids and the action to the view in a callback; Refresh draws
 * through the bind that OnLoadFinish caches, so without that bind it records the hero id and draws
 * nothing. The confirm button just asks XUI_Manager to close the view, and the action itself runs
 * from OnClose.
 */
#include "game/ui/herogun/UIHeroReward.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/UIModelUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/herogun/UiSlotPicture.h"

ENGINE_REGISTER_COMPONENT(UIHeroRewardBind) {
    r.Field("confirmButton", &UIHeroRewardBind::confirmButton);
    r.Field("modelSlotTransform", &UIHeroRewardBind::modelSlotTransform);
}

ENGINE_REGISTER_COMPONENT(UIHeroReward) {}

void UIHeroReward::Show(int32_t heroID, int32_t heroViewGunID, std::function<void()> onClose) {
    HOTFIX_STATIC(UIHeroReward, Show, heroID, heroViewGunID, onClose);
    // The ids and the action are captured by value, so the callback stays valid even if it runs
    // after Show has returned.
    XUI_Manager::Show<UIHeroReward>([heroID, heroViewGunID, onClose](UIHeroReward* view) {
        view->Refresh(heroID, heroViewGunID);
        view->_onClose = onClose;
    });
}

void UIHeroReward::Refresh(int32_t heroID, int32_t heroViewGunID) {
    HOTFIX(UIHeroReward, Refresh, heroID, heroViewGunID);
    _heroId = heroID;
    UIHeroRewardBind* bind = _bind.Get();
    if (!bind) return;
    UIModelUtil::ShowModel(heroID, bind->modelSlotTransform.Get(), 5, heroViewGunID, true, false);
    UiSlotPicture::ShowHero(bind->modelSlotTransform.Get(), heroID);
}

void UIHeroReward::OnClickConfirm() {
    HOTFIX(UIHeroReward, OnClickConfirm);
    XUI_Manager::Close(this, nullptr);
}

void UIHeroReward::OnLoadFinish() {
    HOTFIX(UIHeroReward, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIHeroRewardBind>();
    UIHeroRewardBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UIHeroReward: the template has no UIHeroRewardBind");
        return;
    }
    if (XUI_Button* b = bind->confirmButton.Get()) b->onClick.AddListener(this, &UIHeroReward::OnClickConfirm);
}

void UIHeroReward::OnClose(CloseNotify notify) {
    HOTFIX(UIHeroReward, OnClose, notify);
    // The notify is moved into the base call and must not be used below it.
    XUI_OpenView::OnClose(std::move(notify));
    if (_onClose) _onClose();
}
