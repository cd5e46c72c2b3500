#pragma once
// An enemy unit's skill set, as far as the unit and its AI call it until the enemy skills
// are built: made with its unit, it binds the unit's five skill moments to its own; it
// loads the skills of the unit's row, casts them by row id and passes the unit's frames,
// hits and death to the skill cast last. The unit's calls are also counted.
//
//   MonsterSkillMgr* skills = unit->SkillMgr();
//   skills->EquipMonsterSkill(skills->GetMonsterSkill());          // index -> row id
//   if (MonsterSkill* s = skills->GetSkillByIndex(1); s && skills->MonsterCanCast())
//       skills->LogicCastSkill(s->deploy->Id, s->GetSkillData());

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"

class DamageParam;
enum class EDamageType : int32_t;

class MonsterSkillMgr {
public:
    explicit MonsterSkillMgr(MonsterBase* master);
    ~MonsterSkillMgr();
    MonsterSkillMgr(const MonsterSkillMgr&) = delete;
    MonsterSkillMgr& operator=(const MonsterSkillMgr&) = delete;

    // ---- Loading ----
    // Skill index -> row id of every skill row of the unit's monster row (the first row
    // of an index wins).
    std::map<int32_t, int32_t> GetMonsterSkill();
    // Loads the skills (index -> row id); a skill whose index is already kept is dropped.
    void EquipMonsterSkill(const std::map<int32_t, int32_t>& skills);

    // ---- Queries ----
    MonsterSkill* GetSkillByIndex(int32_t index) const;
    MonsterSkill* GetSkillById(int32_t skillId) const;
    // The skill cast last (it stays current after its cast ends), or null.
    MonsterSkill* CurrSkill() const { return _currSkill; }
    bool CurrSkillInCast() const { return _currSkill && _currSkill->InCast(); }
    // Casting is enabled, no skill is casting, the unit is neither dying nor paused.
    bool MonsterCanCast();
    // The unit's enemy is within the skill row's range (DistanceFrom, Distance]; true
    // for a row without a range, false without an enemy.
    bool CheckDistance(MonsterSkill* skill);

    // ---- Commands ----
    // Makes the kept skill of that row id current and casts it; logs when there is none.
    void LogicCastSkill(int32_t skillId, MonsterSkillData* data);
    // Destroys every skill; clears the current skill and the turn lock.
    void DestroyAll();
    // Keeps a made skill under the index, replacing one kept there (tools and tests).
    MonsterSkill* AddSkill(int32_t index, std::unique_ptr<MonsterSkill> skill);

    // ---- The unit's moments, passed to the current skill ----
    void SkillAction(int index);
    void OnUpdate();
    void OnLateUpdate();
    void UpdateInSelfPause();
    void MoveActionFinish();
    void Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param, EDamageType type);
    void OnEnterDie(EDamageType type);

    // While set, the unit may not turn.
    bool SkillLockDir = false;
    // Casting enabled (nothing switches it off yet).
    bool CanCastSkillFlag = true;

    // The unit's calls, counted.
    int SkillActionCounts[5] = {};
    int UpdateCount = 0;
    int LateUpdateCount = 0;
    int PausedUpdateCount = 0;
    int HitCount = 0;
    int EnterDieCount = 0;
    int DestroyAllCount = 0;
    int MoveActionFinishCount = 0;

private:
    engine::Ref<MonsterBase> _master;
    // Kept skills by index, in the order they were kept.
    std::vector<std::pair<int32_t, std::unique_ptr<MonsterSkill>>> _allSkillDic;
    // The skills of the last equip, in load order (not owned).
    std::vector<MonsterSkill*> _allSkillList;
    MonsterSkill* _currSkill = nullptr;
};
