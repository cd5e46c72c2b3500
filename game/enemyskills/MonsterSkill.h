#pragma once
// One skill of an enemy unit, as far as the units and their AI use it until the enemy
// skills are built: its row, its cast state and cool-down, the wait for the shooting
// signal, and the moments the unit passes on. A row's SkillClass names the class
// "Monster" + SkillClass + "Skill"; an unknown name gives a plain skill.
//
//   std::unique_ptr<MonsterSkill> skill = MonsterSkill::Load(rowId, unit);
//   if (skill && !skill->InSkillCd()) skill->Cast(skill->GetSkillData());

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/kernel/Conditionable.h"

class Creature;
class DamageParam;
class MonsterBase;
class MonsterSkillDeploy;
enum class EDamageType : int32_t;

// What one cast of a skill needs (its target, its point); each skill class its own.
class MonsterSkillData {
public:
    virtual ~MonsterSkillData() = default;
};

class MonsterSkill : public Conditionable {
    ENGINE_TYPE(MonsterSkill, Conditionable)
public:
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    };

    MonsterSkill() = default;
    ~MonsterSkill() override;
    MonsterSkill(const MonsterSkill&) = delete;
    MonsterSkill& operator=(const MonsterSkill&) = delete;

    // The skill of that row for the unit; null (logged) for an unknown row id.
    static std::unique_ptr<MonsterSkill> Load(int32_t skillId, MonsterBase* master);

    engine::Ref<MonsterBase> master;
    MonsterSkillDeploy* deploy = nullptr;

    // The data a cast needs; none in the base class.
    virtual MonsterSkillData* GetSkillData() { return nullptr; }
    // Starts a cast: the cool-down starts now. A plain skill has nothing to do and ends
    // at once.
    virtual void Cast(MonsterSkillData* data);
    // Ends the cast (and a pending wait for the signal).
    virtual void StopCast();
    virtual bool InCast() const { return inCast_; }
    // Fewer than the row's Cd seconds have passed since the last cast.
    virtual bool InSkillCd() const;
    // Game time of the last cast; negative before the first.
    float LastCastTime() const { return lastCastTime_; }

    // Calls back at once unless enemy shooting is in its blocked phase; then checks again
    // every 0.2 s of real time until the phase opens (on the unit: it stops with it).
    void WaitSignal(std::function<void()> callback);

    // The moments the unit passes to its current skill.
    virtual void MoveActionFinish() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void UpdateInSelfPause() {}
    virtual void SkillAction(int index) {}
    virtual void Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                     EDamageType type) {}
    virtual void OnEnterDie(EDamageType type);

protected:
    // Marks the cast begun: casting, the cool-down stamped.
    void BeginCast();

private:
    static bool ShootingBlocked(MonsterBase* unit);
    engine::Routine WaitSignalRoutine(std::function<void()> callback);

    bool inCast_ = false;
    float lastCastTime_ = -1;
    engine::RoutineHandle signal_;
};
