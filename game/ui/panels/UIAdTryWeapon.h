#pragma once
// The trial-gun pop-up whose guns may each cost a rewarded ad: the same draw as UITryWeapon,
// a close button to decline when the row asks for ads, and choice objects kept and reused
// from one showing to the next. Holds the pause source Lucky while open; auto play declines
// when the row asks for ads and otherwise picks one at random.
//
//   UIAdTryWeapon::Show([] { NextStep(); });

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/modes/TryWeaponInfo.h"
#include "game/ui/framework/XUI_OpenView.h"

class UITryWeaponItemBind;
class XUI_Button;

class UIAdTryWeaponBind : public engine::Component {
    ENGINE_COMPONENT(UIAdTryWeaponBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<engine::GameObject> Item;
    engine::Ref<engine::GameObject> ItemRoot;
    engine::Ref<engine::GameObject> BgRect;
    engine::Ref<engine::GameObject> Grid;
};

class UIAdTryWeapon : public XUI_OpenView {
    ENGINE_COMPONENT(UIAdTryWeapon, XUI_OpenView)
public:
    using Action = std::function<void()>;

    static void Show(Action action);

    void Refresh();
    void OnClick(TryWeaponInfo info);
    void CloseView();

    UIAdTryWeaponBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& ItemPool() const { return _itemPool; }
    size_t IdleCount() const { return _itemQueue.size(); }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnBeforeClose() override;
    void OnEnable() override;

private:
    engine::Ref<UIAdTryWeaponBind> _bind;
    Action _action;
    std::vector<engine::Ref<engine::GameObject>> _itemPool;
    std::deque<engine::Ref<engine::GameObject>> _itemQueue;
    bool _picked = false;
};
