#pragma once
// The task record shared by street and season tasks, and the live task that counts into it.
//
//   auto record = SeasonOneTaskTool::New(0, 0, taskId, 0, 0, 0, 0);
//   SeasonTask task(row);               // makes the row's condition and registers it
//   task.SourceData = record;           // the record it counts into (shared with the save)
//   task.DoProgress(3);
//   task.OnDestroy();                   // unregisters the condition

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/config/TaskPoolDeploy.h"
#include "game/storage/JsonFields.h"

class SeasonTaskPoolDeploy;
class TaskConditionBase;

// Ten 64-bit slots: season id, pool id, task id, progress, over, score, finished, three unused.
class SeasonOneTask {
public:
    std::array<int64_t, 10> D{};

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // A damaged record with fewer or more than ten slots is padded with 0 or cut to ten
    // (logged); throws on a member of the wrong kind.
    static SeasonOneTask FromJson(const jsonfields::Json& j);
};

// Reads and writes a record's slots by meaning. Every slot but the progress holds a 32-bit
// value: read as the slot's low 32 bits, signed; written sign-extended.
class SeasonOneTaskTool {
public:
    static std::shared_ptr<SeasonOneTask> New(int32_t sid, int32_t poolId, int32_t taskId, int64_t p, int32_t end,
                                              int32_t score, int32_t fin);
    static int32_t GetSid(const SeasonOneTask& t) { return Low(t, 0); }
    static void SetSid(SeasonOneTask& t, int32_t v) { t.D[0] = v; }
    static int32_t GetPoolId(const SeasonOneTask& t) { return Low(t, 1); }
    static void SetPoolId(SeasonOneTask& t, int32_t v) { t.D[1] = v; }
    static int32_t GetTaskId(const SeasonOneTask& t) { return Low(t, 2); }
    static void SetTaskId(SeasonOneTask& t, int32_t v) { t.D[2] = v; }
    static int64_t GetP(const SeasonOneTask& t) { return t.D[3]; }
    static void SetP(SeasonOneTask& t, int64_t v) { t.D[3] = v; }
    static int32_t GetEnd(const SeasonOneTask& t) { return Low(t, 4); }
    static void SetEnd(SeasonOneTask& t, int32_t v) { t.D[4] = v; }
    static int32_t GetScore(const SeasonOneTask& t) { return Low(t, 5); }
    static void SetScore(SeasonOneTask& t, int32_t v) { t.D[5] = v; }
    static int32_t GetFin(const SeasonOneTask& t) { return Low(t, 6); }
    static void SetFin(SeasonOneTask& t, int32_t v) { t.D[6] = v; }

private:
    static int32_t Low(const SeasonOneTask& t, int slot) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(t.D[slot])));
    }
};

// One live task: its row, the condition listening on the task triggers, and the record.
class SeasonTask {
public:
    // Stores the row (and its total), makes its condition and registers it with the task
    // triggers, before the builder sets the record and the rest. An unknown condition class leaves the task
    // without condition: it never counts.
    explicit SeasonTask(TaskPoolDeploy* row);
    // A task without row or condition (fixtures that only read its record).
    SeasonTask() = default;
    virtual ~SeasonTask();
    SeasonTask(const SeasonTask&) = delete;
    SeasonTask& operator=(const SeasonTask&) = delete;

    // The live task of a season task record: its row from the record's pool table, counting
    // from start to end (server seconds); null, logged, when the row is missing.
    static std::unique_ptr<SeasonTask> CreateTask(std::shared_ptr<SeasonOneTask> data, int32_t start, int32_t end);

    // Adds to the progress while StartTime <= now < EndTime, stopping at the total; nothing
    // once over or finished. Reaching the total finishes the task for its season.
    virtual void DoProgress(int64_t amount);
    // The row's text with "{TP}" and "{P}" filled, then the condition's own arguments.
    virtual std::string GetDesc() const;
    // Progress back to 0 (and the profile marked for saving), unless over or finished.
    void ClearProgress();
    int64_t GetCurProgress() const { return SeasonOneTaskTool::GetP(*SourceData); }
    int64_t GetMaxProgress() const { return TotalProgress; }
    // Unregisters the condition and tells it so; a second call does nothing.
    void OnDestroy();

    bool IsOver() const { return SeasonOneTaskTool::GetEnd(*SourceData) == 1; }
    bool Finished() const { return SeasonOneTaskTool::GetP(*SourceData) >= TotalProgress; }
    TaskConditionBase* Condition() const { return _taskCondition.get(); }

    // The record the task counts into; a fresh one until the builder sets the saved one.
    std::shared_ptr<SeasonOneTask> SourceData = std::make_shared<SeasonOneTask>();
    int64_t TotalProgress = 0;
    int32_t StartTime = 0;
    int32_t EndTime = 0;
    TaskPoolDeploy* Deploy = nullptr;
    SeasonTaskPoolDeploy* PoolDeploy = nullptr;

protected:
    // "{TP}" and "{P}" of the text replaced, then the condition's parameters' arguments.
    std::string FillDesc(const std::string& desc) const;

private:
    std::unique_ptr<TaskConditionBase> _taskCondition;
    bool _destroyed = false;
};
