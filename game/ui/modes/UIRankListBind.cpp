/*
 * Builds a rank list by copying a row template for the records it is given, then plays a staggered
 * entry animation over the top rows. RefreshItems clears the old rows, fills the new ones through
 * UIRankItemBind::SetData and starts StartAni as a coroutine. DestroyItems is the teardown shared
 * by rebuild, Clear and the component's end.
 */
#include "game/ui/modes/UIRankListBind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/ScrollRect.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/ui/modes/UIRankItemBind.h"

ENGINE_REGISTER_COMPONENT(UIRankListBind) {
    r.Field("rankItem", &UIRankListBind::rankItem);
    r.Field("myRankItem", &UIRankListBind::myRankItem);
    r.Field("Grid", &UIRankListBind::Grid);
    r.Field("Scroll", &UIRankListBind::Scroll);
}

void UIRankListBind::RefreshItems(std::vector<RankListItemData>& data, RankListItemData& myrank) {
    HOTFIX(UIRankListBind, RefreshItems, data, myrank);
    DestroyItems();
    UIRankItemBind* original = rankItem.Get();
    for (RankListItemData& entry : data) {
        if (!original) break;
        engine::GameObject* copy = ResourcesDatabase::Instantiate(original->GetGameObject());
        if (!copy) continue;
        copy->GetTransform()->SetParent(Grid.Get(), false);
        // Switched on explicitly, so the template itself can stay inactive.
        copy->SetActive(true);
        UIRankItemBind* row = copy->GetComponent<UIRankItemBind>();
        if (!row) continue;
        row->SetData(entry);
        _rankList.emplace_back(row);
    }
    if (UIRankItemBind* mine = myRankItem.Get()) {
        mine->SetData(myrank);
        mine->GetGameObject()->SetActive(true);
    }
    // In an inactive hierarchy the animation is skipped and the rows simply stay at their places.
    if (GetGameObject()->ActiveInHierarchy()) _ani = engine::Routines::Start(*this, StartAni());
}

void UIRankListBind::Clear() {
    HOTFIX(UIRankListBind, Clear);
    DestroyItems();
    if (UIRankItemBind* mine = myRankItem.Get()) mine->GetGameObject()->SetActive(false);
}

void UIRankListBind::DestroyItems() {
    HOTFIX(UIRankListBind, DestroyItems);
    // The animation goes first, so it cannot resume while its rows are being taken apart.
    _ani.Stop();
    for (const engine::Ref<UIRankItemBind>& row : _rankList) {
        UIRankItemBind* r = row.Get();
        if (!r) continue;
        // Out of the grid at once, so a rebuild in the same frame lays out only its own rows.
        engine::GameObject* go = r->GetGameObject();
        go->SetActive(false);
        go->GetTransform()->SetParent(nullptr, false);
        engine::Object::Destroy(go);
    }
    _rankList.clear();
}

engine::Routine UIRankListBind::StartAni() {
    HOTFIX_ROUTINE(UIRankListBind, StartAni);
    if (engine::ScrollRect* scroll = Scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
    // The first loop drops up to AniRows rows before any wait, so none shows at its final place
    // ahead of its turn. Row 0 then slides at once and row 8 after eight waits of 0.1 s, about 0.8
    // s in.
    std::vector<engine::Ref<UIRankItemBind>> rows;
    for (const engine::Ref<UIRankItemBind>& row : _rankList) {
        if (static_cast<int>(rows.size()) >= AniRows) break;
        rows.push_back(row);
        if (UIRankItemBind* r = row.Get()) r->StartAni();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) co_await engine::WaitSeconds(AniRowDelay);
        // Looked up again after the wait, since the row may have been destroyed meanwhile.
        if (UIRankItemBind* r = rows[i].Get()) r->DoAni(AniRowTime);
    }
}

void UIRankListBind::OnDestroyed() {
    HOTFIX(UIRankListBind, OnDestroyed);
    DestroyItems();
}
