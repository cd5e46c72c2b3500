/*
 * Keeps jobs in one static ordered map and runs those whose date the local clock has reached.
 * OnFixUpdate first scans for a due job, then walks a copy of the keys, runs each due job through
 * JobData::DoAction and finally removes the ones that run once. Jobs are held by shared pointers,
 * so an action may remove or replace its own job while it runs.
 */
#include "game/kernel/CronJobs.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

engine::OrderedMap<std::string, std::shared_ptr<JobData>> CronJobs::_dicJobs;

namespace {
constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";
std::string LocalNowText() { return engine::DateTime::Now().ToString(kDateFormat); }
}  // namespace

void JobData::DoAction() {
    HOTFIX(JobData, DoAction);
    // Held back until the date has moved on; otherwise a repeating job that throws would stay due
    // and run again on each pass.
    std::exception_ptr failure;
    try {
        if (actJob) actJob();
    } catch (...) {
        failure = std::current_exception();
    }
    if (Interval >= 1) {
        // Counts from the job's own date, so missed runs are caught up one per pass. A 60 s job
        // due at 10:00:00 but first reached at 10:02:30 runs in three successive passes and is
        // then due at 10:03:00.
        const engine::DateTime next = dtJob.AddSeconds(Interval);
        engine::Log::Info("[" + LocalNowText() + "]  do action " + key + " on => " + dtJob.ToString(kDateFormat) +
                          " next time ->" + next.ToString(kDateFormat));
        dtJob = next;
    }
    if (failure) std::rethrow_exception(failure);
}

void CronJobs::Init() {
    HOTFIX_STATIC(CronJobs, Init);
    _dicJobs.Clear();
}

void CronJobs::Add(std::string_view jobKey, engine::DateTime dt, std::function<void()> _action,
                   int32_t CircleInterval) {
    HOTFIX_STATIC(CronJobs, Add, jobKey, dt, _action, CircleInterval);
    std::string key(jobKey);
    // Only for the log line; Set below does the replacing.
    if (const auto* old = _dicJobs.Find(key)) {
        DLog(key + " 已存在一个计划任务与:" + (*old)->dtJob.ToString(kDateFormat) +
             "，将会覆盖 :" + dt.ToString(kDateFormat));
    }
    auto job = std::make_shared<JobData>();
    job->key = key;
    job->dtJob = dt;
    job->actJob = std::move(_action);
    job->Interval = CircleInterval;
    _dicJobs.Set(std::move(key), std::move(job));
}

void CronJobs::Remove(std::string_view jobKey) {
    HOTFIX_STATIC(CronJobs, Remove, jobKey);
    _dicJobs.Remove(std::string(jobKey));
}

void CronJobs::ClearAll() {
    HOTFIX_STATIC(CronJobs, ClearAll);
    _dicJobs.Clear();
}

std::shared_ptr<JobData> CronJobs::GetJobInfo(std::string_view jobKey) {
    HOTFIX_STATIC(CronJobs, GetJobInfo, jobKey);
    const auto* job = _dicJobs.Find(std::string(jobKey));
    // This is the stored job itself, not a copy: changing its dtJob reschedules it.
    return job ? *job : nullptr;
}

void CronJobs::OnFixUpdate() {
    HOTFIX_STATIC(CronJobs, OnFixUpdate);
    // Most frames no job is due: those copy no keys.
    const engine::DateTime now = engine::DateTime::Now();
    if (std::none_of(_dicJobs.begin(), _dicJobs.end(),
                     [&now](const auto& kv) { return kv.second && !(kv.second->dtJob > now); }))
        return;
    // A copy of the keys: actions may add or remove jobs; keys gone meanwhile are skipped.
    const std::vector<std::string> keys = _dicJobs.Keys();
    std::vector<std::shared_ptr<JobData>> done;
    for (const std::string& key : keys) {
        // Looked up again for each key, as an earlier action may have removed or replaced the job.
        const auto* found = _dicJobs.Find(key);
        if (!found) continue;
        // Own share of the job: found points into the map, which the action may change.
        std::shared_ptr<JobData> job = *found;
        // Reads the clock again, so a job that fell due during an earlier action still runs in
        // this pass.
        if (job->dtJob > engine::DateTime::Now()) continue;
        // Noted before the action runs, so a job that throws is removed as well.
        if (job->Interval == 0) done.push_back(job);
        try {
            job->DoAction();
        } catch (const std::exception& e) {
            Dbg::LogError("cron job " + key + " failed: " + engine::ExceptionText(e));
        } catch (...) {
            Dbg::LogError("cron job " + key + " failed");
        }
    }
    // Only the job that ran: one added again under its key meanwhile stays.
    for (const auto& job : done) {
        // Until this point a job that runs once is still in the map, so GetJobInfo finds it even
        // from its own action.
        const auto* found = _dicJobs.Find(job->key);
        if (found && *found == job) _dicJobs.Remove(job->key);
    }
}

void CronJobs::DLog(std::string_view msg) {
    HOTFIX_STATIC(CronJobs, DLog, msg);
    engine::Log::Info("[" + LocalNowText() + "] " + std::string(msg));
}
