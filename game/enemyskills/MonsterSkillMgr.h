#pragma once
// An enemy unit's skill set: made with its unit, it binds the unit's five animation-event
// actions to its own; it loads the skills of the unit's row by skill index, casts them by
// row id and passes the unit's frames, hits, animation events, move ends and death to the
// skill cast last (the current skill, which stays current after it stops). It owns its
// skills; see MonsterSkill.h for the rules every skill keeps.
//
//   MonsterSkillMgr* skills = unit->SkillMgr();
//   skills->EquipMonsterSkill(skills->GetMonsterSkill());          // index -> row id
//   if (MonsterSkill* s = skills->GetSkillByIndex(1); s && skills->MonsterCanCast())
//       skills->LogicCastSkill(s->deploy->Id, s->GetSkillData());
//   skills->DestroyAll();                                           // before the unit goes

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"

class DamageParam;
enum class EDamageType : int32_t;

class MonsterSkillMgr {
public:
    explicit MonsterSkillMgr(MonsterBase* master);
    virtual ~MonsterSkillMgr();
    MonsterSkillMgr(const MonsterSkillMgr&) = delete;
    MonsterSkillMgr& operator=(const MonsterSkillMgr&) = delete;

    // ---- Loading ----
    // Skill index -> row id of every skill row of the unit's monster row, in table order
    // (the order the skills are equipped in). Two rows with
    // one index: the first in table order is kept, the other's id logged.
    engine::OrderedMap<int32_t, int32_t> GetMonsterSkill();
    // Loads the skills (index -> row id); a skill whose index is already kept is
    // destroyed at once.
    void EquipMonsterSkill(const engine::OrderedMap<int32_t, int32_t>& skills);

    // ---- Queries ----
    MonsterSkill* GetSkillByIndex(int32_t index) const;
    MonsterSkill* GetSkillById(int32_t skillId) const;
    MonsterSkill* CurrSkill() const { return _currSkill; }
    void SetCurrSkill(MonsterSkill* skill) { _currSkill = skill; }
    bool CurrSkillInCast() const { return _currSkill && _currSkill->InCast; }
    // Casting is enabled, no skill is casting, the unit is neither dying nor self-paused.
    bool MonsterCanCast();
    // No range limit (Distance <= 0), or the unit's enemy is within (DistanceFrom,
    // Distance], straight-line 3D; false without an enemy.
    bool CheckDistance(MonsterSkill* skill);
    // MonsterCanCast, the skill not casting, CheckDistance (not the cool-down).
    bool CheckCanCast(MonsterSkill* wantedSkill);
    bool CheckSkillCanMove() const;
    // A uniformly drawn kept index; 0 for an empty set.
    int32_t GetRandomSkillIndex() const;

    // ---- Commands ----
    bool CastSkill(MonsterSkill* wantedSkill);
    // Makes the kept skill of that row id current and casts it (current even when the
    // skill refuses); logs when there is none.
    void LogicCastSkill(int32_t skillId, MonsterSkillData* data);
    // Stops the current skill (it stays current).
    void StopSkill();
    void LogicStopSkill(int32_t skillId);
    void ClearAllSkillCd();
    // Destroys every skill; clears the current skill and the direction lock. Repeatable.
    void DestroyAll();
    // Keeps a made skill under the index, destroying one kept there (tools and tests).
    MonsterSkill* AddSkill(int32_t index, std::unique_ptr<MonsterSkill> skill);

    // ---- The unit's moments, passed to the current skill ----
    // Animation events, whether or not the current skill casts.
    void SkillAction(int index);
    void OnUpdate();
    void OnLateUpdate();
    void UpdateInSelfPause();
    void MoveActionFinish();
    // Only while the current skill casts.
    void Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param, EDamageType type);
    void OnStateChanged(int32_t prevState, int32_t state);
    void OnEnterDie(EDamageType type);

    // While set, the unit may not turn.
    bool SkillLockDir = false;
    // Casting enabled (nothing switches it off).
    bool CanCastSkillFlag = true;

protected:
    virtual void SkillAction_1();
    virtual void SkillAction_2();
    virtual void SkillAction_3();
    virtual void SkillAction_4();
    virtual void SkillAction_5();

private:
    void RegAnimationEventFunc();

    engine::Ref<MonsterBase> _master;
    // Kept skills by index, in the order they were kept (owned).
    std::vector<std::pair<int32_t, std::unique_ptr<MonsterSkill>>> _allSkillDic;
    // The skills of the last equip, in load order (not owned).
    std::vector<MonsterSkill*> _allSkillList;
    MonsterSkill* _currSkill = nullptr;
};
