/*
 * Lays out a season's score boxes along a bar and shows the contents of the selected one. Refresh
 * and RefreshInReward both stop the running bar tween, rebuild the strip through RefreshBoxList
 * and, if there is a box to select, finish in OnClickReward. RefreshBoxList sets boxes and
 * maxScore, which Ratio reads, so it has to run before the bar is filled. Box and reward icons are
 * pooled and go back before a rebuild and on destruction.
 */
#include "game/ui/modes/UISeasonRewardBoxListBind.h"

#include <algorithm>
#include <string>

#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/config/ItemDeploy.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UISeasonRewardBoxListBind) {
    r.Field("RewardBarBg", &UISeasonRewardBoxListBind::RewardBarBg);
    r.Field("RewardBar", &UISeasonRewardBoxListBind::RewardBar);
    r.Field("BoxGrid", &UISeasonRewardBoxListBind::BoxGrid);
    r.Field("RewardGrid", &UISeasonRewardBoxListBind::RewardGrid);
    r.Field("BoxName", &UISeasonRewardBoxListBind::BoxName);
    r.Field("BoxArea", &UISeasonRewardBoxListBind::BoxArea);
    r.Field("BoxSplitWidth", &UISeasonRewardBoxListBind::BoxSplitWidth);
}

float UISeasonRewardBoxListBind::Ratio(int64_t score) const {
    HOTFIX(UISeasonRewardBoxListBind, Ratio, score);
    // An empty strip also has maxScore 0 and would count as full, so Refresh tests for empty boxes
    // itself. The result is not capped here: a score of 300 against 200 gives 1.5.
    if (maxScore <= 0) return 1.0f;
    return static_cast<float>(score) / static_cast<float>(maxScore);
}

void UISeasonRewardBoxListBind::RecycleBoxes() {
    HOTFIX(UISeasonRewardBoxListBind, RecycleBoxes);
    for (const engine::Ref<UiSeasonRewardIcon>& icon : boxItems)
        if (UiSeasonRewardIcon* i = icon.Get()) i->DoRecycle();
    boxItems.clear();
}

void UISeasonRewardBoxListBind::RecycleRewards() {
    HOTFIX(UISeasonRewardBoxListBind, RecycleRewards);
    for (const engine::Ref<UiItemIcon>& icon : rewardItems)
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    rewardItems.clear();
}

void UISeasonRewardBoxListBind::RefreshBoxList(int32_t seasonId, UiSeasonRewardIconBind::ClickAction onClick) {
    HOTFIX(UISeasonRewardBoxListBind, RefreshBoxList, seasonId, onClick);
    RecycleBoxes();
    // A season without a reward list is handled as one with no boxes.
    boxes = SeasonDataMgr::GetSeasonRewardList(seasonId).value_or(std::vector<Box>{});
    // The order matters twice: the last box sets maxScore, so needs must rise with the id, and
    // RefreshInReward takes the neighbour before a box as its predecessor.
    std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.Id < b.Id; });
    maxScore = boxes.empty() ? 0 : boxes.back().NeedScore;
    // Five boxes at a split width of 60 give a bar 300 wide. Positions count from its centre: with
    // maxScore 200, a box needing 100 lands at 150 - 150 = 0 and the last one at 150.
    const float width = BoxSplitWidth * static_cast<float>(boxes.size());
    if (XUI_Image* bg = RewardBarBg.Get())
        if (engine::RectTransform* rt = bg->RectTransform()) rt->SetSizeDelta({width, rt->SizeDelta().y});
    for (const Box& box : boxes) {
        UiSeasonRewardIcon* icon = UiSeasonRewardIcon::Create(BoxGrid.Get());
        if (!icon) continue;
        // A pool whose last box needs nothing puts every box at the strip's right end.
        const float x = width *
                            (maxScore > 0 ? static_cast<float>(box.NeedScore) / static_cast<float>(maxScore) : 1.0f) -
                        width * 0.5f;
        if (engine::RectTransform* rt = icon->RectTransform()) rt->SetAnchoredPosition({x, 0.0f});
        icon->Refresh(seasonId, box, onClick);
        boxItems.emplace_back(icon);
    }
}

void UISeasonRewardBoxListBind::Refresh(int32_t seasonId) {
    HOTFIX(UISeasonRewardBoxListBind, Refresh, seasonId);
    // A tween left from RefreshInReward would otherwise overwrite the fill set below.
    barTween.Kill();
    RefreshBoxList(seasonId, [this](const Box& box) { OnClickReward(box); });
    const SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(seasonId);
    if (XUI_Image* bar = RewardBar.Get()) bar->SetFillAmount(boxes.empty() ? 0.0f : Ratio(season ? season->Score : 0));
    if (boxes.empty()) {
        // An empty strip never reaches OnClickReward, so the old contents and name are cleared
        // here.
        RecycleRewards();
        if (XUI_Text* t = BoxName.Get()) t->SetText("");
        return;
    }
    // Picks the first box in id order without HasGet, whether or not its score is reached. If
    // boxes 1 and 2 of four have it, box 3 is shown; if all have it, the last box is.
    auto next = std::find_if(boxes.begin(), boxes.end(), [](const Box& b) { return !b.HasGet; });
    OnClickReward(next != boxes.end() ? *next : boxes.back());
}

void UISeasonRewardBoxListBind::RefreshInReward(int32_t seasonId, int32_t curRewardId) {
    HOTFIX(UISeasonRewardBoxListBind, RefreshInReward, seasonId, curRewardId);
    barTween.Kill();
    RefreshBoxList(seasonId, nullptr);
    auto it = std::find_if(boxes.begin(), boxes.end(), [curRewardId](const Box& b) { return b.Id == curRewardId; });
    float from = 0.0f, to = 0.0f;
    if (it != boxes.end()) {
        // The bar runs from the previous box's need to this one's: with needs 100, 200 and 400,
        // the second box gives 0.25 to 0.5. The first box starts from a score of 0, and an unknown
        // id leaves both ends at 0.
        from = Ratio(it == boxes.begin() ? 0 : (it - 1)->NeedScore);
        to = Ratio(it->NeedScore);
    }
    if (XUI_Image* bar = RewardBar.Get()) {
        bar->SetFillAmount(from);
        // Kept so that a later refresh or OnDestroyed can stop it midway.
        barTween = engine::UiTweens::FillAmount(bar, to, 1.0f);
    }
    if (it != boxes.end()) OnClickReward(*it);
}

void UISeasonRewardBoxListBind::OnClickReward(const Box& box) {
    HOTFIX(UISeasonRewardBoxListBind, OnClickReward, box);
    // Cleared before the table lookup, so a box without a table row does not show another box's
    // rewards.
    RecycleRewards();
    const SeasonRewardPoolDeploy* row = SeasonRewardPoolDeploy::GetPoolTable(box.PoolId).GetSection(box.Id);
    if (!row) {
        Dbg::LogError("OnClickReward Error SeasonRewardPoolDeploy == null, PoolId:" + std::to_string(box.PoolId) +
                      " level:" + std::to_string(box.Id));
        return;
    }
    if (XUI_Text* t = BoxName.Get()) t->SetText(row->BoxName);
    if (XUI_Text* area = BoxArea.Get()) GuideMgr::SetGuideButtonName(area, "BOX_AREA");
    for (const std::vector<int32_t>& pair : row->Rewards) {
        // Both the item id and the second value are read below, so shorter entries are skipped.
        if (pair.size() < 2) continue;
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(pair[0]);
        if (!item) {
            Dbg::LogError("ItemId 不存在:" + std::to_string(pair[0]));
            continue;
        }
        UiItemIcon* icon = UiItemIcon::Create(RewardGrid.Get(), item->IsDebrisIcon(), UiIconSize::Small);
        if (!icon) continue;
        icon->Refresh(ItemIconData{pair[0], int64_t{pair[1]}, nullptr, false});
        rewardItems.emplace_back(icon);
    }
    // Going over the whole strip drops the previous highlight in the same pass that sets the new
    // one. The id is compared together with the pool.
    for (const engine::Ref<UiSeasonRewardIcon>& ref : boxItems) {
        UiSeasonRewardIcon* icon = ref.Get();
        if (!icon) continue;
        const Box* shown = icon->Data();
        icon->SetSelected(shown && shown->Id == box.Id && shown->PoolId == box.PoolId);
    }
}

void UISeasonRewardBoxListBind::OnDestroyed() {
    HOTFIX(UISeasonRewardBoxListBind, OnDestroyed);
    barTween.Kill();
    RecycleBoxes();
    RecycleRewards();
}
