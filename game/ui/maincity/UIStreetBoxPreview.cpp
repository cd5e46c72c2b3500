/*
 * Fills a pop-up grid with the reward cells of one street. Show passes the street id to the opened
 * view and runs Init, which caches the bind component, wires the close button and starts the cell
 * building. Cells are copies of one hidden template: one per reward pair of the street's row, then
 * perhaps one for the hero of the following street. The building only appends, so it expects an
 * empty grid.
 */
#include "game/ui/maincity/UIStreetBoxPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIMainBoxItem.h"

ENGINE_REGISTER_COMPONENT(UIStreetBoxPreviewBind) {
    r.Field("previewCloseBtn", &UIStreetBoxPreviewBind::previewCloseBtn);
    r.Field("itemSample", &UIStreetBoxPreviewBind::itemSample);
    r.Field("itemGrid", &UIStreetBoxPreviewBind::itemGrid);
}

ENGINE_REGISTER_COMPONENT(UIStreetBoxPreview) {}

void UIStreetBoxPreview::Show(int32_t streetId) {
    HOTFIX_STATIC(UIStreetBoxPreview, Show, streetId);
    // The id has to be set before Init, because InitBoxReward reads streetID and its default of 0
    // would be looked up instead.
    XUI_Manager::Show<UIStreetBoxPreview>([streetId](UIStreetBoxPreview* view) {
        view->streetID = streetId;
        view->Init();
    });
}

void UIStreetBoxPreview::Init() {
    HOTFIX(UIStreetBoxPreview, Init);
    _bind = GetGameObject()->GetComponent<UIStreetBoxPreviewBind>();
    if (!_bind) {
        engine::Log::Error("UIStreetBoxPreview: the template has no UIStreetBoxPreviewBind");
        return;
    }
    if (XUI_Button* close = _bind->previewCloseBtn.Get()) {
        // Removing first keeps a single listener if Init runs again on the same view.
        close->onClick.RemoveListener(this, &UIStreetBoxPreview::OnClickClose);
        close->onClick.AddListener(this, &UIStreetBoxPreview::OnClickClose);
    }
    InitBoxReward();
}

void UIStreetBoxPreview::OnClickClose() {
    HOTFIX(UIStreetBoxPreview, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

namespace {

UIMainBoxItem* NewCell(UIStreetBoxPreviewBind* bind) {
    return XUI_Utility::CopyCell(bind->itemSample.Get(), bind->itemGrid.Get());
}

}  // namespace

void UIStreetBoxPreview::InitBoxReward() {
    HOTFIX(UIStreetBoxPreview, InitBoxReward);
    UIStreetBoxPreviewBind* bind = _bind.Get();
    if (!bind) return;
    if (!bind->itemSample) {
        engine::Log::Error("UIStreetBoxPreview: no cell template");
        return;
    }
    // The template stays hidden; the copies are shown.
    bind->itemSample->GetGameObject()->SetActive(false);
    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(streetID);
    if (!street) {
        engine::Log::Error("UIStreetBoxPreview: no street " + std::to_string(streetID));
        return;
    }
    // Each entry is [item id, count], so {12, 5} gives one cell with 5 of item 12. A short entry
    // is logged and skipped, and the rest still appear.
    for (const std::vector<int32_t>& pair : street->finishReward) {
        if (pair.size() < 2) {
            engine::Log::Error("UIStreetBoxPreview: a reward of street " + std::to_string(streetID) +
                               " is not [item id, count]");
            continue;
        }
        UIMainBoxItem* cell = NewCell(bind);
        if (!cell) continue;
        // An id without an item row still gets a cell through SetInfo; only a known item of type
        // Debris takes the other layout.
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(pair[0]);
        if (item && item->type == EItemType::Debris) cell->SetInfoGunDebris(pair[0], pair[1]);
        else cell->SetInfo(pair[0], pair[1], std::string());
    }
    // Relies on consecutive street ids. After the last street there is no next row, so hero stays
    // null and no hero cell is added.
    const StreetListDeploy* next = TableMgr::GetDeploy<StreetListDeploy>(streetID + 1);
    const RoleDeploy* hero = next ? TableMgr::GetDeploy<RoleDeploy>(next->heroId) : nullptr;
    if (hero && hero->wayToUnlock == EWayToUnlock::Street) {
        if (UIMainBoxItem* cell = NewCell(bind)) cell->SetHeroInfo(hero->name, hero->nick, hero->head);
    }
}
