#include "game/enemyskills/MonsterSkillMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"

MonsterSkillMgr::MonsterSkillMgr(MonsterBase* master) : _master(master) {
    master->DoSkillAction_1 = [this] { SkillAction(1); };
    master->DoSkillAction_2 = [this] { SkillAction(2); };
    master->DoSkillAction_3 = [this] { SkillAction(3); };
    master->DoSkillAction_4 = [this] { SkillAction(4); };
    master->DoSkillAction_5 = [this] { SkillAction(5); };
}

MonsterSkillMgr::~MonsterSkillMgr() {
    // Casts end with their skills (no gun left firing, no signal wait left running).
    for (auto& [index, skill] : _allSkillDic) skill->StopCast();
    // The unit may outlive its skill set (it is dropped at pooling): no dangling moments.
    if (MonsterBase* m = _master.Get()) {
        m->DoSkillAction_1 = m->DoSkillAction_2 = m->DoSkillAction_3 = m->DoSkillAction_4 = m->DoSkillAction_5 =
            nullptr;
    }
}

std::map<int32_t, int32_t> MonsterSkillMgr::GetMonsterSkill() {
    HOTFIX(MonsterSkillMgr, GetMonsterSkill);
    std::map<int32_t, int32_t> skills;
    MonsterBase* master = _master.Get();
    MonsterDeploy* row = master ? master->Deploy() : nullptr;
    if (!row) return skills;
    for (MonsterSkillDeploy* skill : TableMgr::GetTable<MonsterSkillDeploy>())
        if (skill && skill->belongId == row->id) skills.emplace(skill->skillIndex, skill->Id);
    return skills;
}

void MonsterSkillMgr::EquipMonsterSkill(const std::map<int32_t, int32_t>& skills) {
    HOTFIX(MonsterSkillMgr, EquipMonsterSkill, skills);
    _allSkillList.clear();
    for (const auto& [index, skillId] : skills) {
        std::unique_ptr<MonsterSkill> skill = MonsterSkill::Load(skillId, _master.Get());
        if (!skill) continue;
        const int32_t kept = skill->deploy->skillIndex;
        if (GetSkillByIndex(kept)) continue;
        _allSkillList.push_back(skill.get());
        _allSkillDic.emplace_back(kept, std::move(skill));
    }
}

MonsterSkill* MonsterSkillMgr::GetSkillByIndex(int32_t index) const {
    HOTFIX(MonsterSkillMgr, GetSkillByIndex, index);
    for (const auto& [kept, skill] : _allSkillDic)
        if (kept == index) return skill.get();
    return nullptr;
}

MonsterSkill* MonsterSkillMgr::GetSkillById(int32_t skillId) const {
    HOTFIX(MonsterSkillMgr, GetSkillById, skillId);
    for (const auto& [kept, skill] : _allSkillDic)
        if (skill->deploy && skill->deploy->Id == skillId) return skill.get();
    return nullptr;
}

bool MonsterSkillMgr::MonsterCanCast() {
    HOTFIX(MonsterSkillMgr, MonsterCanCast);
    MonsterBase* master = _master.Get();
    return CanCastSkillFlag && !CurrSkillInCast() && master && !master->InDie() && !master->SelfPause();
}

bool MonsterSkillMgr::CheckDistance(MonsterSkill* skill) {
    HOTFIX(MonsterSkillMgr, CheckDistance, skill);
    if (!skill || !skill->deploy) return false;
    if (skill->deploy->Distance <= 0) return true;
    MonsterBase* master = _master.Get();
    Creature* enemy = master ? master->GetMaxhatredEnemy() : nullptr;
    if (!engine::IsAlive(enemy)) return false;
    const float d = engine::Vector3::Distance(master->GetTransform()->Position(), enemy->GetTransform()->Position());
    return skill->deploy->DistanceFrom < d && d <= skill->deploy->Distance;
}

void MonsterSkillMgr::LogicCastSkill(int32_t skillId, MonsterSkillData* data) {
    HOTFIX(MonsterSkillMgr, LogicCastSkill, skillId, data);
    MonsterSkill* skill = GetSkillById(skillId);
    if (!skill) {
        engine::Log::Error("LogicCastMonsterSkill为空，这个情况理论不应该出现， skillId:" + std::to_string(skillId));
        return;
    }
    _currSkill = skill;
    skill->Cast(data);
}

void MonsterSkillMgr::DestroyAll() {
    HOTFIX(MonsterSkillMgr, DestroyAll);
    ++DestroyAllCount;
    for (auto& [index, skill] : _allSkillDic) skill->StopCast();
    _allSkillDic.clear();
    _allSkillList.clear();
    _currSkill = nullptr;
    SkillLockDir = false;
}

void MonsterSkillMgr::SkillAction(int index) {
    HOTFIX(MonsterSkillMgr, SkillAction, index);
    ++SkillActionCounts[index - 1];
    if (_currSkill) _currSkill->SkillAction(index);
}

void MonsterSkillMgr::OnUpdate() {
    HOTFIX(MonsterSkillMgr, OnUpdate);
    ++UpdateCount;
    if (_currSkill) _currSkill->OnUpdate();
}

void MonsterSkillMgr::OnLateUpdate() {
    HOTFIX(MonsterSkillMgr, OnLateUpdate);
    ++LateUpdateCount;
    if (_currSkill) _currSkill->OnLateUpdate();
}

void MonsterSkillMgr::UpdateInSelfPause() {
    HOTFIX(MonsterSkillMgr, UpdateInSelfPause);
    ++PausedUpdateCount;
    if (_currSkill) _currSkill->UpdateInSelfPause();
}

MonsterSkill* MonsterSkillMgr::AddSkill(int32_t index, std::unique_ptr<MonsterSkill> skill) {
    HOTFIX(MonsterSkillMgr, AddSkill, index, skill);
    if (!skill) return nullptr;
    MonsterSkill* kept = skill.get();
    for (auto& [i, s] : _allSkillDic) {
        if (i != index) continue;
        if (_currSkill == s.get()) _currSkill = nullptr;
        std::erase(_allSkillList, s.get());
        s = std::move(skill);
        return kept;
    }
    _allSkillDic.emplace_back(index, std::move(skill));
    return kept;
}

void MonsterSkillMgr::MoveActionFinish() {
    HOTFIX(MonsterSkillMgr, MoveActionFinish);
    ++MoveActionFinishCount;
    if (_currSkill) _currSkill->MoveActionFinish();
}

void MonsterSkillMgr::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                          EDamageType type) {
    HOTFIX(MonsterSkillMgr, Hit, attacker, hitId, attackPos, param, type);
    ++HitCount;
    if (CurrSkillInCast()) _currSkill->Hit(attacker, hitId, attackPos, param, type);
}

void MonsterSkillMgr::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterSkillMgr, OnEnterDie, type);
    ++EnterDieCount;
    if (_currSkill) _currSkill->OnEnterDie(type);
}
