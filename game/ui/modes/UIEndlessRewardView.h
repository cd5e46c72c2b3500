#pragma once
// The day-rank reward pop-up of the endless mode, shown from the reward queue in the main
// city: the player's ranked row of that day and the rewards, already added by the mode.
//
//   UIEndlessRewardView::Show(row, rewards, queueContinuation);
//
// Main thread only.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/RankListItemData.h"
#include "game/ui/framework/XUI_OpenView.h"

class UIRankItemBind;
class UiItemIcon;
class XUI_Button;

namespace engine {
class Transform;
}

class UIEndlessRewardViewBind : public engine::Component {
    ENGINE_COMPONENT(UIEndlessRewardViewBind, engine::Component)
public:
    engine::Ref<UIRankItemBind> myRankItem;
    engine::Ref<engine::Transform> rewardGrid;
    engine::Ref<XUI_Button> claimButton;
};

class UIEndlessRewardView : public XUI_OpenView {
    ENGINE_COMPONENT(UIEndlessRewardView, XUI_OpenView)
public:
    static void Show(const RankListItemData& rankData, const std::vector<ItemIconData>& list,
                     std::function<void()> onClose);
    void ShowRewards(RankListItemData rankData, const std::vector<ItemIconData>& list, std::function<void()> onClose);

    UIEndlessRewardViewBind* Bind() const { return _UIBind.Get(); }
    size_t RewardIconCount() const { return _rewardIcons.size(); }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    void OnClickClaim();
    void RecycleIcons();

    engine::Ref<UIEndlessRewardViewBind> _UIBind;
    std::function<void()> _closeAction;
    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
    RankListItemData _row;
};
