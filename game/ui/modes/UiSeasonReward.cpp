/*
 * Fills a season page from SeasonDataMgr: the score label, the box strip and one rank row. Show
 * stores the season and rank on the loaded page, hangs it under the wanted parent and calls
 * Refresh, which reads those two fields, so they have to be set first. The page's part references
 * come from OnLoadFinish, and without them Refresh does nothing.
 */
#include "game/ui/modes/UiSeasonReward.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/modes/UISeasonRewardBoxListBind.h"

ENGINE_REGISTER_COMPONENT(UiSeasonRewardBind) {
    r.Field("ScoreText", &UiSeasonRewardBind::ScoreText);
    r.Field("BoxList", &UiSeasonRewardBind::BoxList);
    r.Field("MyRank", &UiSeasonRewardBind::MyRank);
}

ENGINE_REGISTER_COMPONENT(UiSeasonReward) {}

void UiSeasonReward::Show(int32_t seasonId, int32_t myRank, engine::Transform* parent,
                          std::function<void(UiSeasonReward*)> callBack) {
    HOTFIX_STATIC(UiSeasonReward, Show, seasonId, myRank, parent, callBack);
    // The page arrives through a callback, so the parent is held as a Ref and looked up again
    // there; if it no longer resolves, the page is not reparented but is still refreshed.
    engine::Ref<engine::Transform> under(parent);
    XUI_Manager::Show<UiSeasonReward>([seasonId, myRank, under, callBack](UiSeasonReward* page) {
        page->myRank = myRank;
        page->seasonId = seasonId;
        if (engine::Transform* p = under.Get()) page->GetTransform()->SetParent(p, false);
        page->Refresh();
        if (callBack) callBack(page);
    });
}

void UiSeasonReward::OnLoadFinish() {
    HOTFIX(UiSeasonReward, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    bind_ = GetComponent<UiSeasonRewardBind>();
}

void UiSeasonReward::Refresh() {
    HOTFIX(UiSeasonReward, Refresh);
    UiSeasonRewardBind* bind = bind_.Get();
    if (!bind) return;
    const SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(seasonId);
    // An unknown season counts as score 0: the label reads "0" and the rank row is still built,
    // from myRank and 0.
    const int32_t score = season ? season->Score : 0;
    if (XUI_Text* t = bind->ScoreText.Get()) t->SetText(std::to_string(score));
    if (UISeasonRewardBoxListBind* strip = bind->BoxList.Get()) strip->Refresh(seasonId);
    if (UIRankItemBind* row = bind->MyRank.Get()) {
        RankListItemData mine = SeasonDataMgr::GetMyRankData(myRank, score);
        row->SetData(mine);
    }
}
