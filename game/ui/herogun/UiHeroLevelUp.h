#pragma once
// The talent window of one street: the tree as a fixed set of nodes, the detail of the
// selected talent below it, the talent points held and a way to the shop for more.
// Always opens on node 1.
//
//   UiHeroLevelUp::Show(streetId, [](bool) { ... });   // runs once when it closes

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiHeroLevelUpItemBind;
class UiHeroLevelUpNodeBind;
class XUI_Button;
class XUI_Text;

class UiHeroLevelUpBind : public engine::Component {
    ENGINE_COMPONENT(UiHeroLevelUpBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> CloseBg;
    // Node i + 1 of the tree is element i.
    std::vector<engine::Ref<UiHeroLevelUpNodeBind>> Nodes;
    engine::Ref<UiHeroLevelUpItemBind> Item;
    engine::Ref<XUI_Button> AddAbilityPointButton;
    engine::Ref<XUI_Text> AbilityText;
};

class UiHeroLevelUp : public XUI_OpenView {
    ENGINE_COMPONENT(UiHeroLevelUp, XUI_OpenView)
public:
    using CloseAction = std::function<void(bool)>;

    static void Show(int32_t streetId, CloseAction onClose);
    void Refresh(int32_t streetId);
    void OnSelect(int32_t index);
    void RefreshAbilityPoint();
    void OnClickClose();
    void OnClickAddAbilityPoint();
    void OnAbilityLevelUp(const EventArg& arg);
    void OnItemCountChanged(const EventArg& arg);

    UiHeroLevelUpBind* Bind() const { return _bind.Get(); }
    int32_t SelectedIndex() const { return _selectedIndex; }
    int32_t StreetId() const { return _streetId; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    int32_t _selectedIndex = 1;
    int32_t _streetId = 0;
    engine::Ref<UiHeroLevelUpBind> _bind;
    bool _levelUped = false;
    CloseAction _onClose;
};
