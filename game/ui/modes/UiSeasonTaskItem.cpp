/*
 * Fills one row of the season task list from a SeasonTask and gives the row back to its pool
 * afterwards. UiSeasonTaskItem is the pooled shell: it looks up its UiSeasonTaskItemBind when
 * loading finishes, then passes refreshing and clearing on to it. The bind component owns the
 * widget references and keeps the task pointer and the goto callback, which a press on the button
 * brings together. Because rows are reused, a refresh with a task writes the off states as well as
 * the on states.
 */
#include "game/ui/modes/UiSeasonTaskItem.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/SeasonDeploy.h"
#include "game/modes/SeasonTask.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiSeasonTaskItemBind) {
    r.Field("Name", &UiSeasonTaskItemBind::Name);
    r.Field("ProgressRoot", &UiSeasonTaskItemBind::ProgressRoot);
    r.Field("ProgressBar", &UiSeasonTaskItemBind::ProgressBar);
    r.Field("ProgressText", &UiSeasonTaskItemBind::ProgressText);
    r.Field("ScoreGive", &UiSeasonTaskItemBind::ScoreGive);
    r.Field("ScoreTotal", &UiSeasonTaskItemBind::ScoreTotal);
    r.Field("InfoNotFin", &UiSeasonTaskItemBind::InfoNotFin);
    r.Field("InfoFin", &UiSeasonTaskItemBind::InfoFin);
    r.Field("ScoreBgFin", &UiSeasonTaskItemBind::ScoreBgFin);
    r.Field("Infinity", &UiSeasonTaskItemBind::Infinity);
    r.Field("BtnGoto", &UiSeasonTaskItemBind::BtnGoto);
}

ENGINE_REGISTER_COMPONENT(UiSeasonTaskItem) {}

namespace {

// Switches a scene object only when its state differs.
void Switch(const engine::Ref<engine::GameObject>& ref, bool on) {
    // A reference that yields null is passed over, so a row lacking one of these objects still
    // refreshes the rest.
    engine::GameObject* go = ref.Get();
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}

}  // namespace

void UiSeasonTaskItemBind::OnCreate() {
    HOTFIX(UiSeasonTaskItemBind, OnCreate);
    if (XUI_Button* b = BtnGoto.Get()) b->onClick.AddListener(this, &UiSeasonTaskItemBind::OnClickGoto);
}

void UiSeasonTaskItemBind::OnClickGoto() {
    HOTFIX(UiSeasonTaskItemBind, OnClickGoto);
    // The callback is empty before the first Refresh and after Clear. Calling an empty
    // std::function throws, so a press at those times has to end here.
    if (clickGoto) clickGoto(taskData);
}

void UiSeasonTaskItemBind::Refresh(SeasonTask* task, GotoAction onGoto) {
    HOTFIX(UiSeasonTaskItemBind, Refresh, task, onGoto);
    taskData = task;
    clickGoto = std::move(onGoto);
    // The pointer and the callback are already replaced at this point; with a null task the
    // widgets keep what they last showed.
    if (!task) return;
    const std::string id = std::to_string(task->Deploy ? task->Deploy->id : 0);
    // The names are set again on every refresh because a reused row changes its task. Deploy id 42
    // gives SEASON_TASK_42 and SEASON_TASK_GOTO_42; a task without a Deploy uses 0.
    GuideMgr::SetGuideButtonName(static_cast<engine::Component*>(this), "SEASON_TASK_" + id);
    if (XUI_Button* b = BtnGoto.Get()) GuideMgr::SetGuideButtonName(b, "SEASON_TASK_GOTO_" + id);

    if (XUI_Text* t = Name.Get()) t->SetText(task->GetDesc());

    const SeasonTaskPoolDeploy* pool = task->PoolDeploy;
    if (pool && pool->Loop) {
        Switch(ProgressRoot, false);
        if (XUI_Image* i = Infinity.Get()) i->SetActiveByCanvasGroup(true);
    } else {
        Switch(ProgressRoot, true);
        // Progress of 2 out of 5 gives a fill of 0.4. The casts to float matter: an integer
        // division would give 0 until the task is full.
        const int64_t cur = task->GetCurProgress(), max = task->GetMaxProgress();
        // A task whose total is 0 counts as full rather than dividing by zero.
        const float fill = max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 1.0f;
        if (XUI_Image* bar = ProgressBar.Get()) bar->SetFillAmount(fill);
        if (XUI_Text* t = ProgressText.Get())
            t->SetText(XUI_Utility::TransNumTo_K_M(cur) + "/" + XUI_Utility::TransNumTo_K_M(max));
        if (XUI_Image* i = Infinity.Get()) i->SetActiveByCanvasGroup(false);
    }

    const SeasonOneTask& record = *task->SourceData;
    if (XUI_Text* t = ScoreTotal.Get()) t->SetText(std::to_string(SeasonOneTaskTool::GetScore(record)));
    // This number comes from the pool's row, while the total above comes from the task's own
    // record. Without a pool the text is "0 PTS".
    if (XUI_Text* t = ScoreGive.Get()) t->SetText(std::to_string(pool ? pool->Score : 0) + " PTS");

    // Only an end value of 1 counts as done. The button and the three marks all follow this one
    // flag, so they cannot disagree.
    const bool done = SeasonOneTaskTool::GetEnd(record) == 1;
    if (XUI_Button* b = BtnGoto.Get()) b->SetActiveByCanvasGroup(!done);
    Switch(InfoFin, done);
    Switch(ScoreBgFin, done);
    Switch(InfoNotFin, !done);
}

void UiSeasonTaskItemBind::Clear() {
    HOTFIX(UiSeasonTaskItemBind, Clear);
    // Dropping the callback also releases whatever it captured, so a row waiting in the pool does
    // not hold on to the page that used it.
    taskData = nullptr;
    clickGoto = nullptr;
}

UiSeasonTaskItem* UiSeasonTaskItem::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiSeasonTaskItem, Create, parent);
    return CreateInstFromPool<UiSeasonTaskItem>(parent);
}

void UiSeasonTaskItem::OnLoadFinish() {
    HOTFIX(UiSeasonTaskItem, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    bind_ = GetComponent<UiSeasonTaskItemBind>();
}

int32_t UiSeasonTaskItem::GetMaxCacheCount() {
    HOTFIX(UiSeasonTaskItem, GetMaxCacheCount);
    return MaxCacheCount;
}

void UiSeasonTaskItem::Refresh(SeasonTask* task, UiSeasonTaskItemBind::GotoAction clickGoto) {
    HOTFIX(UiSeasonTaskItem, Refresh, task, clickGoto);
    TaskData = task;
    if (UiSeasonTaskItemBind* bind = Bind()) bind->Refresh(task, std::move(clickGoto));
}

void UiSeasonTaskItem::DoRecycle() {
    HOTFIX(UiSeasonTaskItem, DoRecycle);
    TaskData = nullptr;
    if (UiSeasonTaskItemBind* bind = Bind()) bind->Clear();
    // Recycling comes last: from here the row may be handed out again, so its old task and
    // callback must already be gone.
    Recycle(this, GetType());
}
