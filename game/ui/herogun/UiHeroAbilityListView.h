#pragma once
// Every talent a street has learnt, one detail row each (the talent window's detail
// widget), so all of them can be read and raised in one place. Each row redraws itself
// after its own action.
//
//   UiHeroAbilityListView::Show(streetId);

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiHeroLevelUpItemBind;
class XUI_Button;
namespace engine {
class Transform;
}

class UiHeroAbilityistBind : public engine::Component {
    ENGINE_COMPONENT(UiHeroAbilityistBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> CloseBg;
    // The row model, copied once per learnt talent.
    engine::Ref<UiHeroLevelUpItemBind> Item;
    engine::Ref<engine::Transform> Grid;
};

class UiHeroAbilityListView : public XUI_OpenView {
    ENGINE_COMPONENT(UiHeroAbilityListView, XUI_OpenView)
public:
    static void Show(int32_t streetId);
    void Refresh(int32_t streetId);
    void DestroyList();
    void OnClickClose();
    // The rows redraw themselves: nothing to do here.
    void OnAbilityLevelUp(const EventArg& arg);

    const std::vector<engine::Ref<UiHeroLevelUpItemBind>>& Rows() const { return _list; }
    UiHeroAbilityistBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    int32_t _streetId = 0;
    std::vector<engine::Ref<UiHeroLevelUpItemBind>> _list;
    engine::Ref<UiHeroAbilityistBind> _bind;
    bool _levelUped = false;
    std::function<void(bool)> _onClose;
};
