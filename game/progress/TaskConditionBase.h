#pragma once
// A task's condition: a listener of the task event bus bound to one task. The task row
// names the condition class (CondClass) and carries its parameters as JSON (CondParam);
// the condition filters the events it hears and hands progress back to its task, which
// caps it and decides completion.
//
//   std::unique_ptr<TaskConditionBase> c = TaskConditionBase::LoadTaskCondition(task);
//   if (c) TaskTrigger::AddTaskTrigger(c.get());
//
// Condition classes are made only through the closed class registry, and only when they
// derive from TaskConditionBase. Missing parameters read as all fields 0 (no restriction).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/progress/TaskTrigger.h"

class ItemDeploy;
class SeasonTask;

class TaskConditionBase : public TaskTrigger {
    ENGINE_TYPE(TaskConditionBase, TaskTrigger)
public:
    // The parameters every condition shares; a field of 0 restricts nothing.
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    public:
        int32_t Street = 0;
        int32_t Rarity = 0;
        int32_t RarityLow = 0;
        int32_t RarityMax = 0;
        int32_t GunType = 0;
        int32_t HeroId = 0;

        // desc with the gun filter filled in: {0} street, {1} rarity, {2} gun kind, {3} hero.
        std::string GetStreetArg(const std::string& desc) const;
        // desc with the condition's own values filled in.
        virtual std::string GetDesc(const std::string& desc) const = 0;
    };

    // The row's shared, cached parameters (owned by the row); null when the row has none.
    Param* Params = nullptr;
    // The task this condition advances.
    SeasonTask* Task = nullptr;

    virtual void OnInit() {}
    virtual void OnDestroy() {}

    // Makes, configures and binds the condition of the task's row; null (logged) when the
    // row's class is not a registered condition.
    static std::unique_ptr<TaskConditionBase> LoadTaskCondition(SeasonTask* task);
    void Init(SeasonTask* master);
    // The shared gun filter.
    bool CheckStreetCondition(const ItemDeploy* itemDeploy) const;
    // Params, or a default object of the class's own parameter class when there are none
    // (null only for a class without one).
    const Param* ParamsOrDefault() const;

    // The item id of a gun: its GunData's ItemId (0 without loaded data). A seam, so the
    // conditions' tests can stand in small fakes for guns.
    static int32_t (*GunItemId)(const Gun* gun);

protected:
    // Params seen as the class's own parameter class; a default one when missing or of
    // another class.
    template <class P>
    const P& ParamsAs() const {
        static const P defaults{};
        const P* own = dynamic_cast<const P*>(Params);
        return own ? *own : defaults;
    }
    bool TaskFinished() const;
    void DoProgress(int64_t value);
    void ClearProgress();
    // CheckStreetCondition on the item row of the id (false without a row).
    bool ItemPasses(int32_t itemId) const;
    bool GunPasses(const Gun* gun) const;
};
