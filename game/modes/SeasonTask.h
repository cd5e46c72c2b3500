#pragma once
// A season task and its progress, as far as the profile and the task conditions use them.
// A stand-in: the seasons subsystem stores the progress, keeps the time window and
// reports finished tasks; here the progress is kept in memory.
//
//   SeasonTask task(row);              // makes and registers the row's condition
//   task.DoProgress(3);                // capped at the total
//   task.OnDestroy();                  // unregisters the condition

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/config/TaskPoolDeploy.h"
#include "game/progress/TaskConditionBase.h"
#include "game/progress/TaskTrigger.h"

// The saved progress of one task: ten slots, slot 3 the progress.
class SeasonOneTask {
public:
    std::array<int64_t, 10> D{};
};

// Reads and sets the slots of a saved task progress.
class SeasonOneTaskTool {
public:
    static void SetP(SeasonOneTask& task, int64_t progress) { task.D[3] = progress; }
};

class SeasonTask {
public:
    SeasonTask() = default;
    // Stores the row, makes its condition and registers it.
    explicit SeasonTask(TaskPoolDeploy* row) : Deploy(row), TotalProgress(row ? row->TotalProgress : 0) {
        _condition = TaskConditionBase::LoadTaskCondition(this);
        TaskTrigger::AddTaskTrigger(_condition.get());
    }
    virtual ~SeasonTask() { OnDestroy(); }
    SeasonTask(const SeasonTask&) = delete;
    SeasonTask& operator=(const SeasonTask&) = delete;

    SeasonOneTask& SourceData() { return sourceData_; }
    const SeasonOneTask& SourceData() const { return sourceData_; }
    int64_t Progress() const { return sourceData_.D[3]; }
    // True when the saved progress reached the total progress.
    bool Finished() const { return sourceData_.D[3] >= TotalProgress; }
    TaskConditionBase* Condition() const { return _condition.get(); }

    // Adds progress, capped at the total; nothing once over or finished.
    virtual void DoProgress(int64_t value) {
        if (Over || Finished()) return;
        sourceData_.D[3] = std::min(sourceData_.D[3] + value, TotalProgress);
    }
    // Back to 0, unless over or finished.
    void ClearProgress() {
        if (Over || Finished()) return;
        sourceData_.D[3] = 0;
    }
    // The row's text with "{TP}" and "{P}" filled, then the condition's values.
    virtual std::string GetDesc() const {
        std::string text = Deploy ? Deploy->desc : std::string();
        Replace(text, "{TP}", std::to_string(TotalProgress));
        Replace(text, "{P}", std::to_string(Progress()));
        // Without parameters the condition's class describes itself with its defaults.
        const TaskConditionBase::Param* params = _condition ? _condition->ParamsOrDefault() : nullptr;
        return params ? params->GetDesc(text) : text;
    }
    // Unregisters the condition and tells it so (once).
    void OnDestroy() {
        if (!_condition || _destroyed) return;
        _destroyed = true;
        TaskTrigger::RemoveTaskTrigger(_condition.get());
        _condition->OnDestroy();
    }

    TaskPoolDeploy* Deploy = nullptr;
    int64_t TotalProgress = 0;
    // The season's end flag.
    bool Over = false;

private:
    static void Replace(std::string& text, const std::string& what, const std::string& with) {
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
            text.replace(at, what.size(), with);
    }

    SeasonOneTask sourceData_;
    std::unique_ptr<TaskConditionBase> _condition;
    bool _destroyed = false;
};

// The task of a street mission: no time window and no report.
class StreetTask : public SeasonTask {
public:
    using SeasonTask::SeasonTask;
    void DoProgress(int64_t value) override {
        if (Over || Finished()) return;
        SourceData().D[3] = std::min(SourceData().D[3] + value, TotalProgress);
    }
};
