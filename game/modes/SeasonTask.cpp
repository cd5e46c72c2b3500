/*
 * Turns saved task records into live tasks and reports their progress to the season code.
 * CreateTask finds the config row for a record, the constructor registers the row's condition with
 * TaskTrigger, and DoProgress moves the count in the record and then calls SeasonDataMgr. The
 * record is held by shared pointer, so a count made here shows at once wherever else it is held.
 * OnDestroy undoes the registration and has to run before the condition is freed, which the
 * destructor ensures.
 */
#include "game/modes/SeasonTask.h"

#include <algorithm>
#include <stdexcept>

#include "engine/script/Hotfix.h"
#include "game/config/SeasonDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/progress/TaskConditionBase.h"
#include "game/progress/TaskTrigger.h"

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the token itself
    // is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

jsonfields::Json SeasonOneTask::ToJson() const {
    HOTFIX(SeasonOneTask, ToJson);
    return jsonfields::Tree(*this);
}

void SeasonOneTask::Write(jsonfields::Writer& w) const {
    HOTFIX(SeasonOneTask, Write, w);
    w.BeginObject().Key("D").Values(D).EndObject();
}

SeasonOneTask SeasonOneTask::FromJson(const jsonfields::Json& j) {
    HOTFIX_STATIC(SeasonOneTask, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("a SeasonOneTask is not an object");
    SeasonOneTask record;
    // A missing or null D gives a record of ten zeros.
    auto it = j.find("D");
    if (it == j.end() || it->is_null()) return record;
    if (!it->is_array()) throw std::runtime_error("SeasonOneTask.D is not an array");
    if (it->size() != record.D.size())
        Dbg::LogError("SeasonOneTask.D has " + std::to_string(it->size()) + " slots, read as 10");
    // Stops at the shorter of the two lengths: with 12 saved slots the last two are neither
    // checked nor kept, with 7 the last three stay 0. A slot written as 3.0 throws, since it does
    // not parse as an integer.
    for (size_t i = 0; i < record.D.size() && i < it->size(); ++i) {
        if (!(*it)[i].is_number_integer()) throw std::runtime_error("a SeasonOneTask slot is not a whole number");
        record.D[i] = (*it)[i].get<int64_t>();
    }
    return record;
}

std::shared_ptr<SeasonOneTask> SeasonOneTaskTool::New(int32_t sid, int32_t poolId, int32_t taskId, int64_t p,
                                                      int32_t end, int32_t score, int32_t fin) {
    HOTFIX_STATIC(SeasonOneTaskTool, New, sid, poolId, taskId, p, end, score, fin);
    // Slots 7 to 9 keep their initial 0, so New(0, 0, 7, 0, 0, 0, 0) is written as
    // {"D":[0,0,7,0,0,0,0,0,0,0]}.
    auto record = std::make_shared<SeasonOneTask>();
    SetSid(*record, sid);
    SetPoolId(*record, poolId);
    SetTaskId(*record, taskId);
    SetP(*record, p);
    SetEnd(*record, end);
    SetScore(*record, score);
    SetFin(*record, fin);
    return record;
}

SeasonTask::SeasonTask(TaskPoolDeploy* row) : TotalProgress(row ? row->TotalProgress : 0), Deploy(row) {
    _taskCondition = TaskConditionBase::LoadTaskCondition(this);
    // Without a condition nothing is registered: the task stays inert.
    if (_taskCondition) TaskTrigger::AddTaskTrigger(_taskCondition.get());
}

SeasonTask::~SeasonTask() { OnDestroy(); }

std::unique_ptr<SeasonTask> SeasonTask::CreateTask(std::shared_ptr<SeasonOneTask> data, int32_t start, int32_t end) {
    HOTFIX_STATIC(SeasonTask, CreateTask, data, start, end);
    if (!data) return nullptr;
    const int32_t poolId = SeasonOneTaskTool::GetPoolId(*data);
    const int32_t taskId = SeasonOneTaskTool::GetTaskId(*data);
    SeasonTaskPoolDeploy* row = SeasonTaskPoolDeploy::GetPoolTable(poolId).GetSection(taskId);
    if (!row) {
        Dbg::LogError("Create SeasonTask Error, deploy = null:" + std::to_string(taskId) +
                      " taskData.PoolId:" + std::to_string(poolId));
        return nullptr;
    }
    auto task = std::make_unique<SeasonTask>(row);
    // The condition is already registered at this point, while the task still holds a fresh record
    // and an EndTime of 0; DoProgress drops progress that arrives before both times are set.
    task->SourceData = std::move(data);
    task->TotalProgress = row->TotalProgress;
    task->StartTime = start;
    task->EndTime = end;
    task->PoolDeploy = row;
    return task;
}

void SeasonTask::DoProgress(int64_t amount) {
    HOTFIX(SeasonTask, DoProgress, amount);
    if (IsOver()) return;
    const int32_t now = TimeUtility::ServerTimeStamp();
    if (now < StartTime || now >= EndTime || Finished()) return;
    // At 8 of 10, an amount of 5 stores 10 and Finished then selects OnTaskFinished. Further calls
    // stop at the check above, so they do not report the finish again.
    SeasonOneTaskTool::SetP(*SourceData, std::min(SeasonOneTaskTool::GetP(*SourceData) + amount, TotalProgress));
    if (Finished()) SeasonDataMgr::OnTaskFinished(this);
    else SeasonDataMgr::OnTaskProgress(this);
}

std::string SeasonTask::GetDesc() const {
    HOTFIX(SeasonTask, GetDesc);
    return FillDesc(Deploy ? Deploy->desc : std::string());
}

std::string SeasonTask::FillDesc(const std::string& desc) const {
    HOTFIX(SeasonTask, FillDesc, desc);
    std::string text = desc;
    // With a total of 10 and a progress of 3, "{P}/{TP}" becomes "3/10" before the condition's
    // parameters see the text.
    ReplaceAll(text, "{TP}", std::to_string(TotalProgress));
    ReplaceAll(text, "{P}", std::to_string(GetCurProgress()));
    // Without parameters the condition's class describes itself with its defaults; without a
    // condition only the two counts are filled.
    const TaskConditionBase::Param* params = _taskCondition ? _taskCondition->ParamsOrDefault() : nullptr;
    return params ? params->GetDesc(text) : text;
}

void SeasonTask::ClearProgress() {
    HOTFIX(SeasonTask, ClearProgress);
    // A task whose total is 0 counts as finished from the start and never gets past this check.
    if (IsOver() || Finished()) return;
    SeasonOneTaskTool::SetP(*SourceData, 0);
    SeasonDataMgr::OnClearTaskProgress(this);
}

void SeasonTask::OnDestroy() {
    HOTFIX(SeasonTask, OnDestroy);
    if (!_taskCondition || _destroyed) return;
    // Set first, so the destructor's call after an explicit one returns above. TaskTrigger gives
    // up its raw pointer before the condition is told, and the condition object itself lives until
    // the task's members are destroyed.
    _destroyed = true;
    TaskTrigger::RemoveTaskTrigger(_taskCondition.get());
    _taskCondition->OnDestroy();
}
