#pragma once
// An enemy unit's skill set, as far as the unit calls it until the enemy skills are
// built: made with its unit, it binds the unit's five skill moments to its own, and
// records the unit's calls. It keeps only the skill objects put into SkillsByIndex.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"

class DamageParam;
enum class EDamageType : int32_t;

class MonsterSkillMgr {
public:
    explicit MonsterSkillMgr(MonsterBase* master) : _master(master) {
        master->DoSkillAction_1 = [this] { SkillAction(1); };
        master->DoSkillAction_2 = [this] { SkillAction(2); };
        master->DoSkillAction_3 = [this] { SkillAction(3); };
        master->DoSkillAction_4 = [this] { SkillAction(4); };
        master->DoSkillAction_5 = [this] { SkillAction(5); };
    }
    ~MonsterSkillMgr() {
        // The unit may outlive its skill set (it is dropped at pooling): no dangling moments.
        if (MonsterBase* m = _master.Get()) {
            m->DoSkillAction_1 = m->DoSkillAction_2 = m->DoSkillAction_3 = m->DoSkillAction_4 = m->DoSkillAction_5 =
                nullptr;
        }
    }
    MonsterSkillMgr(const MonsterSkillMgr&) = delete;
    MonsterSkillMgr& operator=(const MonsterSkillMgr&) = delete;

    // A skill moment of the unit's animation: passed to the current skill (counted).
    void SkillAction(int index) { ++SkillActionCounts[index - 1]; }
    void OnUpdate() { ++UpdateCount; }
    void OnLateUpdate() { ++LateUpdateCount; }
    void UpdateInSelfPause() { ++PausedUpdateCount; }
    void Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
             EDamageType type) {
        ++HitCount;
    }
    void OnEnterDie(EDamageType type) { ++EnterDieCount; }
    // Destroys every skill; clears the current skill and the turn lock.
    void DestroyAll() {
        ++DestroyAllCount;
        SkillsByIndex.clear();
        _currSkill = nullptr;
        SkillLockDir = false;
    }
    // Whether the current skill is being cast.
    bool CurrSkillInCast() const { return _currSkill && _currSkill->InCast(); }
    // The skill cast last, or null.
    MonsterSkill* CurrSkill() const { return _currSkill.get(); }
    // The skill kept under the index, or null.
    MonsterSkill* GetSkillByIndex(int32_t index) const {
        auto it = SkillsByIndex.find(index);
        return it == SkillsByIndex.end() ? nullptr : it->second.get();
    }
    // Casting is off while a skill casts or the unit is dying or self-paused.
    bool MonsterCanCast() const {
        MonsterBase* m = _master.Get();
        return m && !CurrSkillInCast() && !m->InDie() && !m->SelfPause();
    }
    // The skill's range: any distance when its Distance is 0 or less; otherwise the enemy
    // must stand above DistanceFrom and at most Distance away.
    bool CheckDistance(MonsterSkill* skill) const {
        if (!skill || !skill->deploy || skill->deploy->Distance <= 0) return true;
        MonsterBase* m = _master.Get();
        Creature* enemy = m ? m->GetMaxhatredEnemy() : nullptr;
        if (!enemy) return false;
        const float d = (enemy->GetTransform()->Position() - m->GetTransform()->Position()).Magnitude();
        return d > skill->deploy->DistanceFrom && d <= skill->deploy->Distance;
    }
    // Makes the kept skill of that row current and casts it.
    void LogicCastSkill(int32_t skillId, MonsterSkillData* data) {
        for (auto& [index, skill] : SkillsByIndex) {
            if (skill->deploy && skill->deploy->Id == skillId) {
                _currSkill = skill;
                skill->Cast(data);
                return;
            }
        }
        Dbg::LogError("LogicCastMonsterSkill为空，这个情况理论不应该出现， skillId:" + std::to_string(skillId));
    }
    // The unit's skill rows: skill index to row id (one per index; the first row wins).
    std::map<int32_t, int32_t> GetMonsterSkill() const {
        std::map<int32_t, int32_t> skills;
        MonsterBase* m = _master.Get();
        MonsterDeploy* row = m ? m->Deploy() : nullptr;
        TableT<MonsterSkillDeploy> table = TableMgr::GetTable<MonsterSkillDeploy>();
        if (!row || !table) return skills;
        for (MonsterSkillDeploy* skill : table)
            if (skill && skill->belongId == row->id) skills.emplace(skill->skillIndex, skill->Id);
        return skills;
    }
    // Keeps the skills of the map (recorded: no skill object is made here).
    void EquipMonsterSkill(const std::map<int32_t, int32_t>& skills) { EquippedSkills = skills; }
    // A move action of the unit's AI has finished: told to the current skill (counted).
    void MoveActionFinish() { ++MoveActionFinishCount; }
    std::map<int32_t, int32_t> EquippedSkills;
    // The kept skills by index (filled by whoever equips real skills; tests put theirs).
    std::map<int32_t, std::shared_ptr<MonsterSkill>> SkillsByIndex;
    int MoveActionFinishCount = 0;

    // While set, the unit may not turn.
    bool SkillLockDir = false;
    int SkillActionCounts[5] = {};
    int UpdateCount = 0;
    int LateUpdateCount = 0;
    int PausedUpdateCount = 0;
    int HitCount = 0;
    int EnterDieCount = 0;
    int DestroyAllCount = 0;

private:
    engine::Ref<MonsterBase> _master;
    std::shared_ptr<MonsterSkill> _currSkill;
};
