/*
 * Fills a window with one reward cell for each usable entry of main box row 1. OnLoadFinish finds
 * the bind component, wires the close button and calls InitBoxReward, which first gathers the
 * entries from config and then copies the template cell for each. A missing bind, template cell or
 * row is logged and ends the work there, with the window still open.
 */
#include "game/ui/maincity/UIMainBoxPreview.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/BoxDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIMainBoxItem.h"

ENGINE_REGISTER_COMPONENT(UIMainBoxInfoBind) {
    r.Field("PreviewCloseBtn", &UIMainBoxInfoBind::PreviewCloseBtn);
    r.Field("MainBoxItem", &UIMainBoxInfoBind::MainBoxItem);
    r.Field("MainBoxItemPanel", &UIMainBoxInfoBind::MainBoxItemPanel);
}

ENGINE_REGISTER_COMPONENT(UIMainBoxPreview) {}

void UIMainBoxPreview::Show() {
    HOTFIX_STATIC(UIMainBoxPreview, Show);
    XUI_Manager::Show<UIMainBoxPreview>(nullptr);
}

void UIMainBoxPreview::OnLoadFinish() {
    HOTFIX(UIMainBoxPreview, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIMainBoxInfoBind>();
    if (!_bind) {
        Dbg::LogError("UIMainBoxPreview: the template has no UIMainBoxInfoBind");
        return;
    }
    if (XUI_Button* close = _bind->PreviewCloseBtn.Get())
        close->onClick.AddListener(this, &UIMainBoxPreview::OnClickClose);
    InitBoxReward();
}

void UIMainBoxPreview::OnClickClose() {
    HOTFIX(UIMainBoxPreview, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UIMainBoxPreview::InitBoxReward() {
    HOTFIX(UIMainBoxPreview, InitBoxReward);
    UIMainBoxInfoBind* bind = _bind.Get();
    UIMainBoxItem* sample = bind ? bind->MainBoxItem.Get() : nullptr;
    if (!sample) {
        Dbg::LogError("UIMainBoxPreview: no cell template");
        return;
    }
    // Hidden before the row is looked up, so a missing row leaves an empty panel and not a bare
    // template cell.
    sample->GetGameObject()->SetActive(false);
    const MainBoxDeploy* row = TableMgr::GetDeploy<MainBoxDeploy>(1);
    if (!row) {
        Dbg::LogError("UIMainBoxPreview: no main box row 1");
        return;
    }
    std::vector<std::pair<int32_t, int64_t>> entries;
    // A pair {5, 200} becomes a cell for item 5 with count 200. A pair that is too short is
    // skipped on its own, so the rewards after it still show; numbers past the second are ignored.
    for (const std::vector<int32_t>& pair : row->RewardItems) {
        if (pair.size() < 2) {
            Dbg::LogError("UIMainBoxPreview: a main box reward is not [item id, count]");
            continue;
        }
        entries.emplace_back(pair[0], pair[1]);
    }
    // Added last, so its cell is copied after the fixed rewards. An empty list drops this one cell
    // and keeps the others.
    if (row->BaseItemCount.empty()) Dbg::LogError("UIMainBoxPreview: main box row 1 has no BaseItemCount");
    else entries.emplace_back(RandomPartItemId, row->BaseItemCount[0]);
    for (const auto& [itemId, count] : entries) {
        UIMainBoxItem* cell = XUI_Utility::CopyCell(sample, bind->MainBoxItemPanel.Get());
        if (!cell) continue;
        cell->SetInfo(itemId, count, std::string());
    }
}
