#pragma once
// Task records: the task columns shared by the street and season task pools, and the
// street task pool.
//
//   StreetTaskPoolDeploy* t = TableMgr::GetDeploy<StreetTaskPoolDeploy>(taskId);
//   std::string text = t->GetDesc(streetMissionId);   // "{TP}" and "{P}" filled in

#include <cstdint>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/config/JsonParamCache.h"
#include "game/kernel/Conditionable.h"
#include "game/progress/TaskConditionBase.h"

// A task (no registered table of its own: read through the street and season pools).
class TaskPoolDeploy : public Conditionable {
    ENGINE_TYPE(TaskPoolDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string desc;
    std::string CondClass;
    std::string CondParam;
    int32_t TotalProgress = 0;

    // CondParam parsed into the parameter class of the class named in CondClass.
    TaskConditionBase::Param* GetConditionParam();

private:
    JsonParamCache<TaskConditionBase::Param> _paramCache;
};

// A street task. Table "ui/street/streetTaskPool".
class StreetTaskPoolDeploy : public TaskPoolDeploy {
    ENGINE_TYPE(StreetTaskPoolDeploy, TaskPoolDeploy)
public:
    // desc with "{TP}" as TotalProgress and "{P}" as the red-tagged saved progress of the
    // street mission's mission.
    std::string GetDesc(int32_t streetMissionId);
};
