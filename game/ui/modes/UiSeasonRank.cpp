/*
 * Fills the rank page of the season window from a rank and a list handed in by the caller. Show
 * copies them onto the page before Refresh reads them, while the score is looked up in
 * SeasonDataMgr at every Refresh and so may be newer than the list. The reward button takes its
 * rows from the rank pool of the season, not from the list on screen.
 */
#include "game/ui/modes/UiSeasonRank.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/progress/RankRewardData.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIRankListBind.h"
#include "game/ui/modes/UIRankRewardList.h"
#include "game/ui/modes/UiSeasonTask.h"

ENGINE_REGISTER_COMPONENT(UiSeasonRankBind) {
    r.Field("TotalScore", &UiSeasonRankBind::TotalScore);
    r.Field("BarText", &UiSeasonRankBind::BarText);
    r.Field("NextScoreBar", &UiSeasonRankBind::NextScoreBar);
    r.Field("NextBox", &UiSeasonRankBind::NextBox);
    r.Field("BtnReward", &UiSeasonRankBind::BtnReward);
    r.Field("RankList", &UiSeasonRankBind::RankList);
}

ENGINE_REGISTER_COMPONENT(UiSeasonRank) {}

void UiSeasonRank::Show(int32_t seasonId, int32_t myRank, const std::vector<RankListItemData>& rankList,
                        engine::Transform* parent, std::function<void(UiSeasonRank*)> callBack) {
    HOTFIX_STATIC(UiSeasonRank, Show, seasonId, myRank, rankList, parent, callBack);
    engine::Ref<engine::Transform> under(parent);
    // The list is captured by value, so the caller's vector need not outlive the call.
    XUI_Manager::Show<UiSeasonRank>([seasonId, myRank, rankList, under, callBack](UiSeasonRank* page) {
        // All three fields must be set before Refresh, which reads each of them.
        page->seasonId = seasonId;
        page->rankList = rankList;
        page->myRank = myRank;
        if (engine::Transform* p = under.Get()) page->GetTransform()->SetParent(p, false);
        page->Refresh();
        if (callBack) callBack(page);
    });
}

void UiSeasonRank::OnLoadFinish() {
    HOTFIX(UiSeasonRank, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    bind_ = GetComponent<UiSeasonRankBind>();
    if (XUI_Button* b = bind_ ? bind_->BtnReward.Get() : nullptr)
        b->onClick.AddListener(this, &UiSeasonRank::OnClickRankReward);
}

void UiSeasonRank::Refresh() {
    HOTFIX(UiSeasonRank, Refresh);
    UiSeasonRankBind* bind = bind_.Get();
    if (!bind) return;
    const SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(seasonId);
    // A season that is not found counts as score 0, and the page is still drawn.
    const int32_t score = season ? season->Score : 0;
    if (XUI_Text* t = bind->TotalScore.Get()) t->SetText(std::to_string(score));
    // UiSeasonTask draws the progress into the widgets passed to it, so a change there shows on
    // this page too.
    UiSeasonTask::RefreshNextBox(seasonId, bind->BarText.Get(), bind->NextScoreBar.Get(), bind->NextBox.Get());
    if (UIRankListBind* list = bind->RankList.Get()) {
        // The player's own row joins the rank fixed at Show with the score just read.
        mine = SeasonDataMgr::GetMyRankData(myRank, score);
        list->RefreshItems(rankList, mine);
    }
}

void UiSeasonRank::OnClickRankReward() {
    HOTFIX(UiSeasonRank, OnClickRankReward);
    if (seasonId <= 0) return;
    const SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(seasonId);
    // A season that is not found gives pool 0 and goes through the same table check below.
    const int32_t poolId = season ? season->Rank.PoolId : 0;
    TableT<SeasonRankPoolDeploy> table = SeasonRankPoolDeploy::GetPoolTable(poolId);
    // A season without its rank reward table has nothing to list.
    if (!table) {
        Dbg::LogError("UiSeasonRank: no rank reward table, pool:" + std::to_string(poolId));
        return;
    }
    std::vector<RankRewardData> list;
    // Rows keep their table order: one with Start 4 and End 10 becomes a single entry for that
    // range, with its own reward list.
    for (const SeasonRankPoolDeploy* row : table) {
        if (!row) continue;
        RankRewardData data;
        data.Start = row->Start;
        data.End = row->End;
        data.RewardList = TableMgr::RewardCfgToRewardList(row->Rewards);
        list.push_back(std::move(data));
    }
    UIRankRewardList::Show(std::move(list));
}
