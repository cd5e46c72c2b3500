/*
 * Opens a window for one street and fills its grid with a copy of the row model for each entry in
 * that street's LevelUpInfo. Show hands the street id to Refresh through the manager's callback,
 * and Refresh discards the old rows before building new ones. OnLoadFinish has to find the bind
 * component first, because both the close buttons and the row model are reached through it.
 * Closing the window also refreshes the cached heroes.
 */
#include "game/ui/herogun/UiHeroAbilityListView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/herogun/UiHeroLevelUpItemBind.h"

ENGINE_REGISTER_COMPONENT(UiHeroAbilityistBind) {
    r.Field("CloseBtn", &UiHeroAbilityistBind::CloseBtn);
    r.Field("CloseBg", &UiHeroAbilityistBind::CloseBg);
    r.Field("Item", &UiHeroAbilityistBind::Item);
    r.Field("Grid", &UiHeroAbilityistBind::Grid);
}

ENGINE_REGISTER_COMPONENT(UiHeroAbilityListView) {}

void UiHeroAbilityListView::Show(int32_t streetId) {
    HOTFIX_STATIC(UiHeroAbilityListView, Show, streetId);
    // The id is captured by value, so the callback does not depend on Show's parameter still
    // existing when it runs.
    XUI_Manager::Show<UiHeroAbilityListView>([streetId](UiHeroAbilityListView* view) {
        view->_levelUped = false;
        view->Refresh(streetId);
    });
}

void UiHeroAbilityListView::OnLoadFinish() {
    HOTFIX(UiHeroAbilityListView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiHeroAbilityistBind>();
    UiHeroAbilityistBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UiHeroAbilityListView: the template has no UiHeroAbilityistBind");
        return;
    }
    for (const engine::Ref<XUI_Button>& button : {bind->CloseBg, bind->CloseBtn})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UiHeroAbilityListView::OnClickClose);
    GameEventCenter::AddListener("OnAbilityLevelUp", EventListener(this, &UiHeroAbilityListView::OnAbilityLevelUp));
}

void UiHeroAbilityListView::OnDestroyed() {
    HOTFIX(UiHeroAbilityListView, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    // Names the same event, object and method as the registration in OnLoadFinish, so the two must
    // change together.
    GameEventCenter::RemoveListener("OnAbilityLevelUp", EventListener(this, &UiHeroAbilityListView::OnAbilityLevelUp));
}

void UiHeroAbilityListView::OnClose(CloseNotify notify) {
    HOTFIX(UiHeroAbilityListView, OnClose, notify);
    // notify is moved into the base call and must not be read after this line.
    XUI_OpenView::OnClose(std::move(notify));
    std::function<void(bool)> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose(_levelUped);
    HeroDataMgr::RefreshAllCacheHero();
}

void UiHeroAbilityListView::OnClickClose() {
    HOTFIX(UiHeroAbilityListView, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiHeroAbilityListView::OnAbilityLevelUp(const EventArg& arg) {
    HOTFIX(UiHeroAbilityListView, OnAbilityLevelUp, arg);
}

void UiHeroAbilityListView::DestroyList() {
    HOTFIX(UiHeroAbilityListView, DestroyList);
    for (const engine::Ref<UiHeroLevelUpItemBind>& row : _list)
        if (UiHeroLevelUpItemBind* r = row.Get()) engine::Object::Destroy(r->GetGameObject());
    _list.clear();
}

void UiHeroAbilityListView::Refresh(int32_t streetId) {
    HOTFIX(UiHeroAbilityListView, Refresh, streetId);
    _streetId = streetId;
    // Clearing comes before the early returns, so a street without info leaves an empty list
    // instead of the previous street's rows.
    DestroyList();
    UiHeroAbilityistBind* bind = _bind.Get();
    UiHeroLevelUpItemBind* model = bind ? bind->Item.Get() : nullptr;
    if (!model) return;
    const StreetInfo* info = StreetDataMgr::GetStreetInfo(streetId);
    if (!info) return;
    // Entries with indexes 1 and 3 give two rows, refreshed with (streetId, 1) and (streetId, 3);
    // the level is not passed on.
    for (const auto& [index, level] : info->LevelUpInfo) {
        engine::GameObject* copy = engine::Instantiate(*model->GetGameObject(), bind->Grid.Get());
        UiHeroLevelUpItemBind* row = copy ? copy->GetComponent<UiHeroLevelUpItemBind>() : nullptr;
        if (!row) continue;
        // Activating the copy explicitly lets the model itself stay inactive in the template.
        copy->SetActive(true);
        _list.emplace_back(row);
        row->Refresh(streetId, index);
    }
}
