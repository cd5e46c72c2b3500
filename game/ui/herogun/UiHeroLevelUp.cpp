/*
 * Runs a street's talent window: it fills the tree nodes, tracks which one is selected and passes
 * that choice to the detail item. A tap on a node comes back through the callback given in Refresh
 * and ends in OnSelect. Level changes and item counts arrive as global events, which redraw the
 * nodes and the point counter separately. The detail item redraws itself after its own purchases,
 * so the event handlers here leave it alone.
 */
#include "game/ui/herogun/UiHeroLevelUp.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/herogun/UiHeroLevelUpItemBind.h"
#include "game/ui/herogun/UiHeroLevelUpNodeBind.h"

ENGINE_REGISTER_COMPONENT(UiHeroLevelUpBind) {
    r.Field("CloseBtn", &UiHeroLevelUpBind::CloseBtn);
    r.Field("CloseBg", &UiHeroLevelUpBind::CloseBg);
    r.Field("Nodes", &UiHeroLevelUpBind::Nodes);
    r.Field("Item", &UiHeroLevelUpBind::Item);
    r.Field("AddAbilityPointButton", &UiHeroLevelUpBind::AddAbilityPointButton);
    r.Field("AbilityText", &UiHeroLevelUpBind::AbilityText);
}

ENGINE_REGISTER_COMPONENT(UiHeroLevelUp) {}

void UiHeroLevelUp::Show(int32_t streetId, CloseAction onClose) {
    HOTFIX_STATIC(UiHeroLevelUp, Show, streetId, onClose);
    // Refresh has to come before OnSelect, because it stores the street id that OnSelect hands to
    // the detail item. The earlier assignments clear what a previous showing may have left in the
    // view.
    XUI_Manager::Show<UiHeroLevelUp>([streetId, onClose](UiHeroLevelUp* view) {
        view->_levelUped = false;
        view->_onClose = onClose;
        view->_selectedIndex = 1;
        view->Refresh(streetId);
        view->OnSelect(1);
    });
}

void UiHeroLevelUp::OnLoadFinish() {
    HOTFIX(UiHeroLevelUp, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiHeroLevelUpBind>();
    UiHeroLevelUpBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UiHeroLevelUp: the template has no UiHeroLevelUpBind");
        return;
    }
    for (const engine::Ref<XUI_Button>& button : {bind->CloseBtn, bind->CloseBg})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UiHeroLevelUp::OnClickClose);
    if (XUI_Button* b = bind->AddAbilityPointButton.Get())
        b->onClick.AddListener(this, &UiHeroLevelUp::OnClickAddAbilityPoint);
    // Both listeners are added only once the bind is found, and OnDestroyed removes them with the
    // same object and method. Keep the two lists in step, or an event could reach a destroyed
    // view.
    GameEventCenter::AddListener("OnAbilityLevelUp", EventListener(this, &UiHeroLevelUp::OnAbilityLevelUp));
    GameEventCenter::AddListener("ItemCountChanged", EventListener(this, &UiHeroLevelUp::OnItemCountChanged));
    // Draws the first count here, since later ones come only with ItemCountChanged.
    RefreshAbilityPoint();
}

void UiHeroLevelUp::OnDestroyed() {
    HOTFIX(UiHeroLevelUp, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    GameEventCenter::RemoveListener("OnAbilityLevelUp", EventListener(this, &UiHeroLevelUp::OnAbilityLevelUp));
    GameEventCenter::RemoveListener("ItemCountChanged", EventListener(this, &UiHeroLevelUp::OnItemCountChanged));
}

void UiHeroLevelUp::OnClose(CloseNotify notify) {
    HOTFIX(UiHeroLevelUp, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    // The cache first, so that the opener redraws the new combat power.
    HeroDataMgr::RefreshAllCacheHero();
    // The callback is moved to a local and the member set to null before the call, so it runs at
    // most once even if the callback leads back into OnClose. The explicit null is needed because
    // a moved-from std::function has an unspecified value.
    CloseAction onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose(_levelUped);
}

void UiHeroLevelUp::OnClickClose() {
    HOTFIX(UiHeroLevelUp, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiHeroLevelUp::OnClickAddAbilityPoint() {
    HOTFIX(UiHeroLevelUp, OnClickAddAbilityPoint);
    XUI_Manager::Close(this, nullptr);
    LockDataMgr::GoToView(EGoto::Shop, 0);
}

void UiHeroLevelUp::Refresh(int32_t streetId) {
    HOTFIX(UiHeroLevelUp, Refresh, streetId);
    _streetId = streetId;
    UiHeroLevelUpBind* bind = _bind.Get();
    if (!bind) return;
    for (size_t i = 0; i < bind->Nodes.size(); ++i)
        if (UiHeroLevelUpNodeBind* node = bind->Nodes[i].Get())
            node->Refresh(streetId, static_cast<int32_t>(i) + 1, [this](int32_t index) { OnSelect(index); });
}

void UiHeroLevelUp::OnSelect(int32_t index) {
    HOTFIX(UiHeroLevelUp, OnSelect, index);
    _selectedIndex = index;
    UiHeroLevelUpBind* bind = _bind.Get();
    if (!bind) return;
    if (UiHeroLevelUpItemBind* item = bind->Item.Get()) item->Refresh(_streetId, index);
    // Every node's mark is set, not just the new one, which also clears the old selection. With
    // index 2, element 1 is marked and the others are switched off.
    for (size_t i = 0; i < bind->Nodes.size(); ++i)
        if (UiHeroLevelUpNodeBind* node = bind->Nodes[i].Get())
            if (engine::GameObject* mark = node->Selected.Get()) mark->SetActive(static_cast<int32_t>(i) + 1 == index);
}

void UiHeroLevelUp::RefreshAbilityPoint() {
    HOTFIX(UiHeroLevelUp, RefreshAbilityPoint);
    UiHeroLevelUpBind* bind = _bind.Get();
    if (XUI_Text* t = bind ? bind->AbilityText.Get() : nullptr)
        t->SetText(std::to_string(ItemMgr::GetItemCount(UiHeroLevelUpItemBind::PointItem)));
}

void UiHeroLevelUp::OnAbilityLevelUp(const EventArg& arg) {
    HOTFIX(UiHeroLevelUp, OnAbilityLevelUp, arg);
    Refresh(_streetId);
}

void UiHeroLevelUp::OnItemCountChanged(const EventArg& arg) {
    HOTFIX(UiHeroLevelUp, OnItemCountChanged, arg);
    RefreshAbilityPoint();
}
