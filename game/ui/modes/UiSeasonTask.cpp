/*
 * Builds the page of one season task group and keeps its count-down running. Show stores the
 * window and season id, then Refresh takes the totals from SeasonInfo and the rows from
 * SeasonDataMgr::AllTasks, both looked up by the same group index. Refresh also records the
 * group's end time, which Update uses to renew the label between refreshes. Rows come from
 * UiSeasonTaskItem::Create and go back through DestroyItems, on the next Refresh or on close.
 */
#include "game/ui/modes/UiSeasonTask.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UiSeasonTaskItem.h"

ENGINE_REGISTER_COMPONENT(UiSeasonTaskBind) {
    r.Field("EndTime", &UiSeasonTaskBind::EndTime);
    r.Field("FinishedCount", &UiSeasonTaskBind::FinishedCount);
    r.Field("TotalScore", &UiSeasonTaskBind::TotalScore);
    r.Field("BarText", &UiSeasonTaskBind::BarText);
    r.Field("NextScoreBar", &UiSeasonTaskBind::NextScoreBar);
    r.Field("NextBox", &UiSeasonTaskBind::NextBox);
    r.Field("Grid", &UiSeasonTaskBind::Grid);
}

ENGINE_REGISTER_COMPONENT(UiSeasonTask) {}

void UiSeasonTask::Show(int32_t seasonId, int32_t taskIndex, XUI_Instance* seasonMain, engine::Transform* parent,
                        std::function<void(UiSeasonTask*)> callBack) {
    HOTFIX_STATIC(UiSeasonTask, Show, seasonId, taskIndex, seasonMain, parent, callBack);
    // Window and parent are held as Refs because the page is delivered by a callback; each is
    // resolved again when it is used.
    engine::Ref<XUI_Instance> main(seasonMain);
    engine::Ref<engine::Transform> under(parent);
    XUI_Manager::Show<UiSeasonTask>([seasonId, taskIndex, main, under, callBack](UiSeasonTask* page) {
        page->seasonMain = main;
        page->seasonId = seasonId;
        if (engine::Transform* p = under.Get()) page->GetTransform()->SetParent(p, false);
        page->Refresh(taskIndex);
        if (callBack) callBack(page);
    });
}

void UiSeasonTask::RefreshNextBox(int32_t seasonId, XUI_Text* barText, XUI_Image* bar, XUI_Image* nextBox) {
    HOTFIX_STATIC(UiSeasonTask, RefreshNextBox, seasonId, barText, bar, nextBox);
    int64_t current = 0, span = 0;
    std::string icon;
    // Fills current, span and icon besides returning the bar's ratio. With current 30 and span 100
    // the label reads "30/100"; with span 0 there is no range to show, so the season's total score
    // is written instead.
    const float ratio = SeasonDataMgr::GetNextRewardNeedScore(seasonId, current, span, icon);
    if (barText) {
        if (span > 0) {
            barText->SetText(std::to_string(current) + "/" + std::to_string(span));
        } else {
            const SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(seasonId);
            barText->SetText(std::to_string(season ? season->Score : 0));
        }
    }
    if (bar) bar->SetFillAmount(ratio);
    if (nextBox) {
        // An empty icon name means there is no box picture to show, so the image is hidden and its
        // sprite left alone.
        nextBox->SetActiveByCanvasGroup(!icon.empty());
        if (!icon.empty()) XUI_Utility::SetSprite(nextBox, EImagePath::Icon, icon, false);
    }
}

void UiSeasonTask::OnLoadFinish() {
    HOTFIX(UiSeasonTask, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    bind_ = GetComponent<UiSeasonTaskBind>();
}

void UiSeasonTask::Refresh(int32_t taskIdx) {
    HOTFIX(UiSeasonTask, Refresh, taskIdx);
    const SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(seasonId);
    const int32_t groupCount = season ? static_cast<int32_t>(season->TaskGroup.size()) : 0;
    // Valid indexes run from 0 to groupCount - 1, and an unknown season has a count of 0, so it
    // always ends here. The page then keeps its earlier rows and count-down.
    if (taskIdx < 0 || taskIdx >= groupCount) {
        Dbg::LogError("UITask show error, taskIdx:" + std::to_string(taskIdx) +
                      " groupCount:" + std::to_string(groupCount));
        return;
    }
    const SeasonTaskData& group = season->TaskGroup[taskIdx];
    groupEnd = group.ETime;
    hasGroup = true;
    RefreshEndTime();

    UiSeasonTaskBind* bind = bind_.Get();
    if (bind) {
        if (XUI_Text* t = bind->TotalScore.Get()) t->SetText(std::to_string(season->Score));
        RefreshNextBox(seasonId, bind->BarText.Get(), bind->NextScoreBar.Get(), bind->NextBox.Get());
        // Counts the group's records, not the rows below: with 5 records, 2 of them finished, the
        // label reads "2/5". A null record still counts towards the total.
        int32_t finished = 0;
        for (const auto& record : group.List)
            if (record && SeasonOneTaskTool::GetFin(*record) == 1) ++finished;
        if (XUI_Text* t = bind->FinishedCount.Get())
            t->SetText(std::to_string(finished) + "/" + std::to_string(group.List.size()));
    }

    // Old rows go before the lookups, so the early returns below leave an empty list rather than
    // rows of another group.
    DestroyItems();
    auto seasonTasks = SeasonDataMgr::AllTasks.find(seasonId);
    if (seasonTasks == SeasonDataMgr::AllTasks.end()) return;
    auto groupTasks = seasonTasks->second.find(taskIdx);
    if (groupTasks == seasonTasks->second.end()) {
        Dbg::LogError("Refresh Task Error,seasonInfo.TaskGroup Count:" + std::to_string(seasonTasks->second.size()) +
                      "  taskIdx:" + std::to_string(taskIdx));
        return;
    }
    std::vector<std::unique_ptr<SeasonTask>>& tasks = groupTasks->second;
    // Sorts the shared list in SeasonDataMgr itself, not a copy. Unfinished tasks come first and
    // equals keep their order: unfinished A, finished B, unfinished C becomes A, C, B. Null
    // entries rank with the finished ones and are skipped below.
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const auto& a, const auto& b) { return (a && !a->Finished()) && !(b && !b->Finished()); });
    for (const std::unique_ptr<SeasonTask>& task : tasks) {
        if (!task) continue;
        UiSeasonTaskItem* row = UiSeasonTaskItem::Create(bind ? bind->Grid.Get() : nullptr);
        if (!row) continue;
        // The row gets a plain pointer; the task stays owned by the unique_ptr in AllTasks.
        row->Refresh(task.get(), [this](SeasonTask* t) { OnClickGotoTask(t); });
        items.emplace_back(row);
    }
}

void UiSeasonTask::RefreshEndTime() {
    HOTFIX(UiSeasonTask, RefreshEndTime);
    if (!hasGroup) return;
    UiSeasonTaskBind* bind = bind_.Get();
    XUI_Text* label = bind ? bind->EndTime.Get() : nullptr;
    if (!label) return;
    // Widened to 64 bits before subtracting and held at 0 once the group is over: an end of 1000
    // at server time 1060 gives 0, not -60.
    const int64_t left = std::max<int64_t>(0, int64_t{groupEnd} - TimeUtility::ServerTimeStamp());
    label->SetText(TimeUtility::GetStr_HourMinute(left));
}

void UiSeasonTask::Update() {
    HOTFIX(UiSeasonTask, Update);
    XUI_Instance::Update();
    if (interval.NextTime()) RefreshEndTime();
}

void UiSeasonTask::DestroyItems() {
    HOTFIX(UiSeasonTask, DestroyItems);
    for (const engine::Ref<UiSeasonTaskItem>& row : items)
        if (UiSeasonTaskItem* r = row.Get()) r->DoRecycle();
    items.clear();
}

void UiSeasonTask::OnClickGotoTask(SeasonTask* task) {
    HOTFIX(UiSeasonTask, OnClickGotoTask, task);
    // The season window is closed before the jump, and it closes even when the task is null or has
    // no PoolDeploy to lead anywhere.
    XUI_Manager::Close(seasonMain.Get(), [] {});
    if (task && task->PoolDeploy) LockDataMgr::GoToView(task->PoolDeploy->EGoto, 0);
}

void UiSeasonTask::OnClose(CloseNotify notify) {
    HOTFIX(UiSeasonTask, OnClose, notify);
    XUI_Instance::OnClose(notify);
    // The rows' callbacks capture this page, so the rows are handed back as it closes.
    DestroyItems();
}
