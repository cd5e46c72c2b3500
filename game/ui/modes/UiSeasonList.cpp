/*
 * Builds one button for each non-null entry of the season list and places it under the panel's
 * grid. Items arrive through callbacks, so each request carries the build number of its time, and
 * an item with an outdated number is closed instead of stored. The panel listens for
 * SeasonRefreshed from its load until its destruction and answers it with a full rebuild.
 */
#include "game/ui/modes/UiSeasonList.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/modes/UiSeasonListItem.h"

ENGINE_REGISTER_COMPONENT(UiSeasonListBind) { r.Field("Grid", &UiSeasonListBind::Grid); }

ENGINE_REGISTER_COMPONENT(UiSeasonList) {}

using EventListener = GameEventCenter::EventListener;

void UiSeasonList::Show(engine::Transform* parent) {
    HOTFIX_STATIC(UiSeasonList, Show, parent);
    // Held as a Ref because the callback can run after this function has returned.
    engine::Ref<engine::Transform> anchor(parent);
    XUI_Manager::Show<UiSeasonList>([anchor](UiSeasonList* panel) {
        panel->Refresh();
        panel->GetTransform()->SetParent(anchor.Get(), false);
    });
}

void UiSeasonList::Refresh() {
    HOTFIX(UiSeasonList, Refresh);
    // Until the season data is in, the present buttons stay as they are.
    if (!SeasonDataMgr::SeasonInited) return;
    CloseItems();
    // CloseItems has moved the number once already: from 4 it goes to 5 there and to 6 here, and
    // only callbacks carrying 6 may add to btns.
    const int32_t build = ++_build;
    engine::Transform* grid = bind_ ? bind_->Grid.Get() : nullptr;
    engine::Ref<UiSeasonList> self(this);
    for (const std::shared_ptr<SeasonInfo>& season : SeasonDataMgr::SeasonList()) {
        if (!season) continue;
        UiSeasonListItem::Show(season->Id, grid, [self, build](UiSeasonListItem* item) {
            UiSeasonList* panel = self.Get();
            // A rebuild (or a close) came first: this item belongs to no list any more.
            if (!panel || panel->_build != build) {
                XUI_Manager::Close(item, nullptr);
                return;
            }
            panel->btns.emplace_back(item);
        });
    }
}

void UiSeasonList::OnSeasonRefreshed(const EventArg& arg) {
    HOTFIX(UiSeasonList, OnSeasonRefreshed, arg);
    Refresh();
}

void UiSeasonList::CloseItems() {
    HOTFIX(UiSeasonList, CloseItems);
    // Moved here as well as in Refresh, so that items still on their way when the panel closes
    // arrive with an old number.
    ++_build;
    for (const engine::Ref<UiSeasonListItem>& item : btns) XUI_Manager::Close(item.Get(), nullptr);
    btns.clear();
}

void UiSeasonList::OnLoadFinish() {
    HOTFIX(UiSeasonList, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    bind_ = GetGameObject()->GetComponent<UiSeasonListBind>();
    if (!bind_) engine::Log::Error("UiSeasonList: the template has no UiSeasonListBind");
    GameEventCenter::AddListener("SeasonRefreshed", EventListener(this, &UiSeasonList::OnSeasonRefreshed));
}

void UiSeasonList::OnClose(CloseNotify notify) {
    HOTFIX(UiSeasonList, OnClose, notify);
    XUI_Instance::OnClose(std::move(notify));
    CloseItems();
}

void UiSeasonList::OnDestroyed() {
    HOTFIX(UiSeasonList, OnDestroyed);
    GameEventCenter::RemoveListener("SeasonRefreshed", EventListener(this, &UiSeasonList::OnSeasonRefreshed));
    XUI_Instance::OnDestroyed();
}
