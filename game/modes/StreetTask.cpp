/*
 * Ties a task table row to a shared progress record: CreateStreetTask joins the two, and
 * DoProgress and GetDesc then work through SourceData, so it must be set before either is called.
 */
#include "game/modes/StreetTask.h"

#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"

std::unique_ptr<StreetTask> StreetTask::CreateStreetTask(std::shared_ptr<SeasonOneTask> record) {
    HOTFIX_STATIC(StreetTask, CreateStreetTask, record);
    const int32_t taskId = record ? SeasonOneTaskTool::GetTaskId(*record) : 0;
    StreetTaskPoolDeploy* row = TableMgr::GetDeploy<StreetTaskPoolDeploy>(taskId);
    if (!row) {
        Dbg::LogError("CreateStreetTask: no task row " + std::to_string(taskId));
        return nullptr;
    }
    auto task = std::make_unique<StreetTask>(row);
    task->SourceData = std::move(record);
    task->TotalProgress = row->TotalProgress;
    return task;
}

void StreetTask::DoProgress(int64_t amount) {
    HOTFIX(StreetTask, DoProgress, amount);
    if (IsOver() || Finished()) return;
    // With a total of 5 and progress 4, adding 3 gives 7, which is stored as 5.
    int64_t p = SeasonOneTaskTool::GetP(*SourceData) + amount;
    if (p > TotalProgress) p = TotalProgress;
    SeasonOneTaskTool::SetP(*SourceData, p);
}

std::string StreetTask::GetDesc() const {
    HOTFIX(StreetTask, GetDesc);
    const StreetTaskPoolDeploy* row = TableMgr::GetDeploy<StreetTaskPoolDeploy>(
        SeasonOneTaskTool::GetTaskId(*SourceData));
    // Prefers the row of the record's task id, then the row given at construction, then empty
    // text.
    return FillDesc(row ? row->desc : (Deploy ? Deploy->desc : std::string()));
}
