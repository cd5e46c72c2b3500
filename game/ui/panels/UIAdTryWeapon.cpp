/*
 * Runs a pop-up of trial guns from its opening to the caller's next step. Show stores the action
 * and has Refresh draw the guns; picking one or declining closes the view, and OnClose runs the
 * action. Choice objects move between _itemPool, those on show, and _itemQueue, those idle. Both
 * ways out share _picked, so only the first one counts.
 */
#include "game/ui/panels/UIAdTryWeapon.h"

#include <utility>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/panels/UITryWeapon.h"

ENGINE_REGISTER_COMPONENT(UIAdTryWeaponBind) {
    r.Field("CloseBtn", &UIAdTryWeaponBind::CloseBtn);
    r.Field("Item", &UIAdTryWeaponBind::Item);
    r.Field("ItemRoot", &UIAdTryWeaponBind::ItemRoot);
    r.Field("BgRect", &UIAdTryWeaponBind::BgRect);
    r.Field("Grid", &UIAdTryWeaponBind::Grid);
}

ENGINE_REGISTER_COMPONENT(UIAdTryWeapon) {}

void UIAdTryWeapon::Show(Action action) {
    HOTFIX_STATIC(UIAdTryWeapon, Show, action);
    XUI_Manager::Show<UIAdTryWeapon>([action = std::move(action)](UIAdTryWeapon* view) {
        // The action and the cleared flag are set before Refresh, because Refresh may already
        // start an automatic click that ends the showing.
        view->_action = action;
        view->_picked = false;
        view->Refresh();
    });
}

void UIAdTryWeapon::OnEnable() {
    HOTFIX(UIAdTryWeapon, OnEnable);
    XUI_OpenView::OnEnable();
    GamePause::PauseGame(EPauseFrom::Lucky);
}

void UIAdTryWeapon::OnLoadFinish() {
    HOTFIX(UIAdTryWeapon, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIAdTryWeaponBind>();
    if (!_bind) {
        Dbg::LogError("UIAdTryWeapon: the template has no UIAdTryWeaponBind");
        return;
    }
    if (XUI_Button* close = _bind->CloseBtn.Get()) close->onClick.AddListener(this, &UIAdTryWeapon::CloseView);
}

void UIAdTryWeapon::Refresh() {
    HOTFIX(UIAdTryWeapon, Refresh);
    UIAdTryWeaponBind* bind = _bind.Get();
    if (!bind) return;
    LuckyTryWeaponDeploy* row = UITryWeapon::MissionRow();
    const bool ad = row && row->NeedWatchAd();
    // Choices of the last showing are hidden and queued for reuse; references whose object has
    // been destroyed are dropped.
    for (auto it = _itemPool.rbegin(); it != _itemPool.rend(); ++it) {
        if (engine::GameObject* go = it->Get()) {
            go->SetActive(false);
            _itemQueue.push_back(*it);
        }
    }
    _itemPool.clear();
    // The callbacks may run after the view is gone. They hold this reference and do nothing once
    // it gives null.
    engine::Ref<UIAdTryWeapon> self = this;
    for (const TryWeaponInfo& info : UITryWeapon::RandomWeapon()) {
        engine::GameObject* go = nullptr;
        // Idle objects are used up before new ones are made: with two idle and three guns drawn,
        // two are reused and one is instantiated.
        while (!go && !_itemQueue.empty()) {
            go = _itemQueue.front().Get();
            _itemQueue.pop_front();
        }
        if (!go && bind->Item && bind->ItemRoot)
            go = engine::Instantiate(*bind->Item.Get(), bind->ItemRoot->GetTransform(), false);
        UITryWeaponItemBind* item = go ? go->GetComponent<UITryWeaponItemBind>() : nullptr;
        if (!item) break;
        go->SetActive(true);
        item->Init(
            info,
            [self](TryWeaponInfo picked) {
                if (UIAdTryWeapon* view = self.Get()) view->OnClick(picked);
            },
            ad);
        _itemPool.push_back(go);
    }
    // Without a gun to take, declining is the only way on.
    if (XUI_Button* close = bind->CloseBtn.Get()) close->SetActiveSafe(ad || _itemPool.empty());
    if (!MissionAutoPlayMgr::IsAutoSelect()) return;
    if (ad || _itemPool.empty()) {
        UIEffectUtil::AutoBtnClick(bind->CloseBtn.Get(), [self] {
            if (UIAdTryWeapon* view = self.Get()) view->CloseView();
        });
        return;
    }
    // The list is not empty here, as that case has returned above. The index relies on the integer
    // Range leaving out its upper bound: three choices give 0 to 2.
    engine::GameObject* chosen =
        _itemPool[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_itemPool.size())))].Get();
    engine::Ref<UITryWeaponItemBind> item = chosen ? chosen->GetComponent<UITryWeaponItemBind>() : nullptr;
    // The automatic choice goes through the item's own OnClick, the same handler a choice object
    // offers for a tap.
    UIEffectUtil::AutoBtnClick(item ? item->Btn.Get() : nullptr, [item] {
        if (UITryWeaponItemBind* choice = item.Get()) choice->OnClick();
    });
}

void UIAdTryWeapon::OnClick(TryWeaponInfo info) {
    HOTFIX(UIAdTryWeapon, OnClick, info);
    // A second tap while the view is closing, or a tap on an inactive view, must not give another
    // gun.
    if (_picked || !GetGameObject()->ActiveSelf()) return;
    _picked = true;
    // The gun is given before the close is asked for, so the hero has it by the time the action
    // runs.
    UITryWeapon::GiveGun(info);
    XUI_Manager::Close(this, nullptr);
}

void UIAdTryWeapon::CloseView() {
    HOTFIX(UIAdTryWeapon, CloseView);
    if (_picked || !GetGameObject()->ActiveSelf()) return;
    _picked = true;
    XUI_Manager::Close(this, nullptr);
}

void UIAdTryWeapon::OnBeforeClose() {
    HOTFIX(UIAdTryWeapon, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    GamePause::DoContionueGame(EPauseFrom::Lucky);
}

void UIAdTryWeapon::OnClose(CloseNotify notify) {
    HOTFIX(UIAdTryWeapon, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    // The action is moved out and the member cleared before the call, because the action may open
    // this view again and store a new one, which clearing afterwards would wipe.
    Action action = std::move(_action);
    _action = nullptr;
    if (action) action();
}
