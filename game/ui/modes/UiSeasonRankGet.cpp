/*
 * Shows a season's name and picture, the player's rank row and the reward icons for that rank,
 * then runs the caller's callback after closing. Show passes everything on to Refresh once the
 * view is there. Refresh picks the reward row by rank and pool and creates the icons, which the
 * view keeps until OnClose recycles them. The callback is stored in the view and taken out of it
 * at the close.
 */
#include "game/ui/modes/UiSeasonRankGet.h"

#include <string>
#include <utility>

#include "engine/script/Hotfix.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UiSeasonRankGetBind) {
    r.Field("Title", &UiSeasonRankGetBind::Title);
    r.Field("Icon", &UiSeasonRankGetBind::Icon);
    r.Field("Btn", &UiSeasonRankGetBind::Btn);
    r.Field("MyRank", &UiSeasonRankGetBind::MyRank);
    r.Field("RewardGrid", &UiSeasonRankGetBind::RewardGrid);
}

ENGINE_REGISTER_COMPONENT(UiSeasonRankGet) {}

void UiSeasonRankGet::Show(int32_t seasonId, int32_t rank, int32_t score, int32_t rankPoolId,
                           std::function<void()> onClose) {
    HOTFIX_STATIC(UiSeasonRankGet, Show, seasonId, rank, score, rankPoolId, onClose);
    XUI_Manager::Show<UiSeasonRankGet>(
        [seasonId, rank, score, rankPoolId, onClose = std::move(onClose)](UiSeasonRankGet* view) {
            // The lambda is not mutable, so its captured callback is copied into Refresh, not
            // moved.
            view->Refresh(seasonId, rank, score, rankPoolId, onClose);
        });
}

void UiSeasonRankGet::OnLoadFinish() {
    HOTFIX(UiSeasonRankGet, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    bind_ = GetComponent<UiSeasonRankGetBind>();
    if (XUI_Button* b = bind_ ? bind_->Btn.Get() : nullptr) b->onClick.AddListener(this, &UiSeasonRankGet::OnClickBtn);
}

void UiSeasonRankGet::OnClickBtn() {
    HOTFIX(UiSeasonRankGet, OnClickBtn);
    // Only asks for the close; the icons and the callback are dealt with in OnClose.
    XUI_Manager::Close(this, nullptr);
}

void UiSeasonRankGet::RecycleRewards() {
    HOTFIX(UiSeasonRankGet, RecycleRewards);
    for (const engine::Ref<UiItemIcon>& icon : rewards)
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    // Emptied so that a second call cannot recycle the same icons again.
    rewards.clear();
}

void UiSeasonRankGet::Refresh(int32_t seasonId, int32_t myRank, int32_t score, int32_t poolId,
                              std::function<void()> close) {
    HOTFIX(UiSeasonRankGet, Refresh, seasonId, myRank, score, poolId, close);
    // Stored ahead of the bind check, so the callback still runs at the close when there is
    // nothing to fill.
    onClose = std::move(close);
    UiSeasonRankGetBind* bind = bind_.Get();
    if (!bind) return;
    const SeasonDeploy* row = TableMgr::GetDeploy<SeasonDeploy>(seasonId);
    if (XUI_Text* t = bind->Title.Get()) t->SetText(row ? row->name : std::string());
    XUI_Utility::SetSprite(bind->Icon.Get(), EImagePath::IconSeason, row ? row->imageBg : std::string(), false);
    if (UIRankItemBind* rankRow = bind->MyRank.Get()) {
        mine = SeasonDataMgr::GetMyRankData(myRank, score);
        rankRow->SetData(mine);
    }
    const SeasonRankPoolDeploy* reward = SeasonDataMgr::GetRankRewardDeploy(myRank, poolId);
    // The title, picture and rank row are filled by now; only the icon step is left out.
    if (!reward) {
        Dbg::LogError("找不到对应排名配置的奖励：pool：" + std::to_string(poolId) + "rankId " + std::to_string(myRank));
        return;
    }
    // Without this a second Refresh would add its icons to those of the first.
    RecycleRewards();
    for (const std::vector<int32_t>& pair : reward->Rewards) {
        // Both pair[0] and pair[1] are read below, so shorter entries are skipped. An entry of
        // 1001 and 5 passes these two values to the icon; further values are ignored.
        if (pair.size() < 2) continue;
        UiItemIcon* icon = UiItemIcon::Create(bind->RewardGrid.Get(), false, UiIconSize::Small);
        if (!icon) continue;
        icon->Refresh_RankView(ItemIconData{pair[0], int64_t{pair[1]}, nullptr, false});
        rewards.emplace_back(icon);
    }
}

void UiSeasonRankGet::OnClose(CloseNotify notify) {
    HOTFIX(UiSeasonRankGet, OnClose, notify);
    // After the close animation: the icons back to their pool, then the queue goes on.
    engine::Ref<UiSeasonRankGet> self(this);
    // The base class gets this lambda in place of notify, so notify has to be called from inside
    // it.
    XUI_OpenView::OnClose([self, notify](XUI_Instance* closed) {
        UiSeasonRankGet* view = self.Get();
        std::function<void()> close;
        if (view) {
            view->RecycleRewards();
            // Taken out of the view before it is called, so the view no longer holds it if the
            // callback leads back here. The explicit null is needed because a moved-from
            // std::function has no specified content.
            close = std::move(view->onClose);
            view->onClose = nullptr;
        }
        // This runs even if the view is gone, in which case close is empty and only notify is
        // called. Otherwise the close is reported first and the caller's callback goes last.
        if (notify) notify(closed);
        if (close) close();
    });
}
