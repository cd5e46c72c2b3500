/*
 * Opens the pop-up, fills in one ranked row and an icon per reward stack, and runs the caller's
 * continuation when the view closes. Show captures copies of its arguments for the manager's
 * callback, which calls ShowRewards; that draws only if OnLoadFinish has already found the bind
 * component. The claim button grants nothing here, it just closes the view. Icons are handed back
 * before a refill and again on destruction.
 */
#include "game/ui/modes/UIEndlessRewardView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UIEndlessRewardViewBind) {
    r.Field("myRankItem", &UIEndlessRewardViewBind::myRankItem);
    r.Field("rewardGrid", &UIEndlessRewardViewBind::rewardGrid);
    r.Field("claimButton", &UIEndlessRewardViewBind::claimButton);
}

ENGINE_REGISTER_COMPONENT(UIEndlessRewardView) {}

void UIEndlessRewardView::Show(const RankListItemData& rankData, const std::vector<ItemIconData>& list,
                               std::function<void()> onClose) {
    HOTFIX_STATIC(UIEndlessRewardView, Show, rankData, list, onClose);
    // Without a UI root (a headless mode run) there is nothing to show it on.
    if (!XUI_Manager::GetUiBind()) return;
    XUI_Manager::Show<UIEndlessRewardView>(
        [rankData, list, onClose](UIEndlessRewardView* view) { view->ShowRewards(rankData, list, onClose); });
}

void UIEndlessRewardView::OnLoadFinish() {
    HOTFIX(UIEndlessRewardView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _UIBind = GetGameObject()->GetComponent<UIEndlessRewardViewBind>();
    if (!_UIBind) {
        engine::Log::Error("UIEndlessRewardView: the template has no UIEndlessRewardViewBind");
        return;
    }
    if (XUI_Button* claim = _UIBind->claimButton.Get())
        claim->onClick.AddListener(this, &UIEndlessRewardView::OnClickClaim);
}

void UIEndlessRewardView::ShowRewards(RankListItemData rankData, const std::vector<ItemIconData>& list,
                                      std::function<void()> onClose) {
    HOTFIX(UIEndlessRewardView, ShowRewards, rankData, list, onClose);
    // Stored before the bind check, so a view whose template lacks the bind component still runs
    // the continuation when it closes.
    _closeAction = std::move(onClose);
    // A second call on the same view would otherwise append its icons to the earlier ones.
    RecycleIcons();
    UIEndlessRewardViewBind* bind = _UIBind.Get();
    if (!bind) return;
    _row = rankData;
    if (UIRankItemBind* row = bind->myRankItem.Get()) row->SetData(_row);
    for (const ItemIconData& stack : list) {
        UiItemIcon* icon = UiItemIcon::Create(bind->rewardGrid.Get(), false, UiIconSize::Mid);
        if (icon) {
            icon->Refresh(stack);
            _rewardIcons.emplace_back(icon);
        }
        // Runs for each stack, even one whose icon could not be created.
        UiGoldPower::CheckAndPause(TableMgr::GetDeploy<ItemDeploy>(stack.ItemId));
    }
}

void UIEndlessRewardView::OnClickClaim() {
    HOTFIX(UIEndlessRewardView, OnClickClaim);
    XUI_Manager::Close(this, nullptr);
}

void UIEndlessRewardView::OnClose(CloseNotify notify) {
    HOTFIX(UIEndlessRewardView, OnClose, notify);
    // The action is taken out of the member and the member nulled, because a moved-from
    // std::function may still hold something; a repeated OnClose then finds nothing to run. The
    // closure owns its copy, and the caller's notify goes before the action.
    std::function<void()> action = std::move(_closeAction);
    _closeAction = nullptr;
    XUI_OpenView::OnClose([notify = std::move(notify), action](XUI_Instance* view) {
        if (notify) notify(view);
        if (action) action();
    });
}

void UIEndlessRewardView::RecycleIcons() {
    HOTFIX(UIEndlessRewardView, RecycleIcons);
    // An icon destroyed in the meantime reads as null through its Ref and is skipped.
    for (const engine::Ref<UiItemIcon>& icon : _rewardIcons)
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    _rewardIcons.clear();
}

void UIEndlessRewardView::OnDestroyed() {
    HOTFIX(UIEndlessRewardView, OnDestroyed);
    RecycleIcons();
    XUI_OpenView::OnDestroyed();
}
