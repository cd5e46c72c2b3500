/*
 * Opens the rank-reward pop-up and fills it with UIRankRewardItem rows, which are UI instances of
 * their own that this view opens and must close. Show hands the list to Refresh in a callback;
 * Refresh closes the old rows and opens new ones under the grid. OnClose runs the same row
 * cleanup.
 */
#include "game/ui/modes/UIRankRewardList.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIRankRewardItem.h"

ENGINE_REGISTER_COMPONENT(UIRankRewardListBind) {
    r.Field("Title", &UIRankRewardListBind::Title);
    r.Field("BtnClose", &UIRankRewardListBind::BtnClose);
    r.Field("Grid", &UIRankRewardListBind::Grid);
}

ENGINE_REGISTER_COMPONENT(UIRankRewardList) {}

void UIRankRewardList::Show(std::vector<RankRewardData> list) {
    HOTFIX_STATIC(UIRankRewardList, Show, list);
    // The callback owns the list, so it can run after Show has returned.
    XUI_Manager::Show<UIRankRewardList>([list = std::move(list)](UIRankRewardList* view) { view->Refresh(list); });
}

void UIRankRewardList::Refresh(const std::vector<RankRewardData>& list) {
    HOTFIX(UIRankRewardList, Refresh, list);
    // Makes a second Refresh replace the rows rather than append to them.
    CloseItems();
    UIRankRewardListBind* bind = _bind.Get();
    for (const RankRewardData& data : list)
        if (UIRankRewardItem* row = UIRankRewardItem::Show(data, bind ? bind->Grid.Get() : nullptr))
            _items.emplace_back(row);
}

void UIRankRewardList::OnClickClose() {
    HOTFIX(UIRankRewardList, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UIRankRewardList::CloseItems() {
    HOTFIX(UIRankRewardList, CloseItems);
    // The rows were opened through the manager, so they are closed through it instead of being
    // destroyed directly.
    for (const engine::Ref<UIRankRewardItem>& row : _items) XUI_Manager::Close(row.Get(), nullptr);
    _items.clear();
}

void UIRankRewardList::OnLoadFinish() {
    HOTFIX(UIRankRewardList, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIRankRewardListBind>();
    UIRankRewardListBind* bind = _bind.Get();
    if (!bind) {
        engine::Log::Error("UIRankRewardList: the template has no UIRankRewardListBind");
        return;
    }
    if (XUI_Button* b = bind->BtnClose.Get()) {
        b->onClick.AddListener(this, &UIRankRewardList::OnClickClose);
        // Spelled so: the guide table names it this way.
        GuideMgr::SetGuideButtonName(b, "REWARDlIST_CLOSE");
    }
}

void UIRankRewardList::OnClose(CloseNotify notify) {
    HOTFIX(UIRankRewardList, OnClose, notify);
    // notify is moved away here and must not be used afterwards. The rows close as soon as the
    // base call returns, whether or not notify has run by then.
    XUI_OpenView::OnClose(std::move(notify));
    CloseItems();
}
