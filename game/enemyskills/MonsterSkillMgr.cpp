/*
 * Holds one unit's skills, decides whether one may be cast and forwards the unit's events to the
 * skill cast last. GetMonsterSkill collects row ids, EquipMonsterSkill turns them into skills, and
 * LogicCastSkill makes one current, which is where the later frames, hits and animation events go.
 * _allSkillDic owns the skills while _allSkillList and _currSkill only point into it, so each
 * removal has to clear those pointers too. DestroyAll must run before the set is deleted, because
 * the destructor does not stop or destroy skills itself.
 */
#include "game/enemyskills/MonsterSkillMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"

MonsterSkillMgr::MonsterSkillMgr(MonsterBase* master) : _master(master) { RegAnimationEventFunc(); }

MonsterSkillMgr::~MonsterSkillMgr() {
    // The unit may outlive its skill set (it is dropped at pooling): no dangling actions.
    if (MonsterBase* m = _master.Get()) {
        m->DoSkillAction_1 = m->DoSkillAction_2 = m->DoSkillAction_3 = m->DoSkillAction_4 = m->DoSkillAction_5 =
            nullptr;
    }
}

void MonsterSkillMgr::RegAnimationEventFunc() {
    HOTFIX(MonsterSkillMgr, RegAnimationEventFunc);
    MonsterBase* m = _master.Get();
    if (!m) return;
    // The actions capture this set by raw pointer and look up the current skill only when the
    // event fires, so a later cast needs no new binding.
    m->DoSkillAction_1 = [this] { SkillAction(1); };
    m->DoSkillAction_2 = [this] { SkillAction(2); };
    m->DoSkillAction_3 = [this] { SkillAction(3); };
    m->DoSkillAction_4 = [this] { SkillAction(4); };
    m->DoSkillAction_5 = [this] { SkillAction(5); };
}

engine::OrderedMap<int32_t, int32_t> MonsterSkillMgr::GetMonsterSkill() {
    HOTFIX(MonsterSkillMgr, GetMonsterSkill);
    // In table order: the order the unit's skills are equipped and tried in.
    engine::OrderedMap<int32_t, int32_t> skills;
    MonsterBase* master = _master.Get();
    MonsterDeploy* row = master ? master->Deploy() : nullptr;
    // Without a unit or a monster row the result is empty, and equipping it loads nothing.
    if (!row) return skills;
    for (MonsterSkillDeploy* skill : TableMgr::GetTable<MonsterSkillDeploy>()) {
        if (!skill || skill->belongId != row->id) continue;
        // A repeated index would leave the unit without its AI: the first row stays.
        if (!skills.TryAdd(skill->skillIndex, skill->Id))
            engine::Log::Error("monster " + std::to_string(row->id) + " skill index " +
                               std::to_string(skill->skillIndex) +
                               " repeated, skill row ignored: " + std::to_string(skill->Id));
    }
    return skills;
}

void MonsterSkillMgr::EquipMonsterSkill(const engine::OrderedMap<int32_t, int32_t>& skills) {
    HOTFIX(MonsterSkillMgr, EquipMonsterSkill, skills);
    // Only the load order is reset. Skills from an earlier equip stay in _allSkillDic and win over
    // a new one with the same index.
    _allSkillList.clear();
    for (const auto& [index, skillId] : skills) {
        std::unique_ptr<MonsterSkill> skill = MonsterSkill::Load(skillId, _master.Get());
        if (!skill) continue;
        if (GetSkillByIndex(index)) {
            // The rejected skill has already run Init, so it needs the full Destroy before the
            // unique_ptr frees it.
            MonsterSkill::Destroy(skill.get());
            continue;
        }
        // The raw pointer is taken before the move on the next line empties the unique_ptr.
        _allSkillList.push_back(skill.get());
        _allSkillDic.emplace_back(index, std::move(skill));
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
    // This comes before the enemy lookup, so a skill without a range limit passes even when the
    // unit has no enemy.
    if (skill->deploy->Distance <= 0) return true;
    MonsterBase* master = _master.Get();
    Creature* enemy = master ? master->GetMaxhatredEnemy() : nullptr;
    if (!engine::IsAlive(enemy)) return false;
    const float d = engine::Vector3::Distance(master->GetTransform()->Position(), enemy->GetTransform()->Position());
    // With DistanceFrom 2 and Distance 10, an enemy at 2 is refused while 2.1 and 10 pass. Two
    // skills with ranges 0 to 2 and 2 to 10 therefore never both match.
    return skill->deploy->DistanceFrom < d && d <= skill->deploy->Distance;
}

bool MonsterSkillMgr::CheckCanCast(MonsterSkill* wantedSkill) {
    HOTFIX(MonsterSkillMgr, CheckCanCast, wantedSkill);
    return wantedSkill && MonsterCanCast() && !wantedSkill->InCast && CheckDistance(wantedSkill);
}

bool MonsterSkillMgr::CheckSkillCanMove() const {
    HOTFIX(MonsterSkillMgr, CheckSkillCanMove);
    return !_currSkill || !_currSkill->InCast || _currSkill->NeedMove;
}

int32_t MonsterSkillMgr::GetRandomSkillIndex() const {
    HOTFIX(MonsterSkillMgr, GetRandomSkillIndex);
    if (_allSkillDic.empty()) return 0;
    // The draw is a position in the list, not a skill index, because indices may have gaps: with
    // indices 1, 3 and 7, position 2 gives 7.
    const int32_t k = engine::Random::Range(0, static_cast<int32_t>(_allSkillDic.size()));
    return _allSkillDic[static_cast<size_t>(k)].first;
}

bool MonsterSkillMgr::CastSkill(MonsterSkill* wantedSkill) {
    HOTFIX(MonsterSkillMgr, CastSkill, wantedSkill);
    if (!CheckCanCast(wantedSkill)) return false;
    // CheckDistance has already refused a skill without a row, so deploy can be read here. The
    // true below means the cast was tried; the skill's own answer is not passed on.
    LogicCastSkill(wantedSkill->deploy->Id, wantedSkill->GetSkillData());
    return true;
}

void MonsterSkillMgr::LogicCastSkill(int32_t skillId, MonsterSkillData* data) {
    HOTFIX(MonsterSkillMgr, LogicCastSkill, skillId, data);
    MonsterSkill* skill = GetSkillById(skillId);
    if (!skill) {
        engine::Log::Error("LogicCastMonsterSkill为空，这个情况理论不应该出现， skillId:" + std::to_string(skillId));
        return;
    }
    // Set before Cast, so events raised during the cast already reach the new skill. The previous
    // skill is neither checked nor stopped here; direct callers should ask MonsterCanCast first.
    _currSkill = skill;
    skill->Cast(data);
}

void MonsterSkillMgr::StopSkill() {
    HOTFIX(MonsterSkillMgr, StopSkill);
    if (_currSkill && _currSkill->deploy) LogicStopSkill(_currSkill->deploy->Id);
}

void MonsterSkillMgr::LogicStopSkill(int32_t skillId) {
    HOTFIX(MonsterSkillMgr, LogicStopSkill, skillId);
    // Reaches any kept skill, current or not, and ignores an unknown id without logging.
    if (MonsterSkill* skill = GetSkillById(skillId)) skill->StopSkill();
}

void MonsterSkillMgr::ClearAllSkillCd() {
    HOTFIX(MonsterSkillMgr, ClearAllSkillCd);
    for (auto& [index, skill] : _allSkillDic) skill->ClearCd();
}

void MonsterSkillMgr::DestroyAll() {
    HOTFIX(MonsterSkillMgr, DestroyAll);
    // Destroyed in load order; the skills of earlier equips after them.
    std::vector<std::pair<int32_t, std::unique_ptr<MonsterSkill>>> skills = std::move(_allSkillDic);
    // Both lists move into locals, so code run by a dying skill finds an empty set if it looks
    // here, and the objects live until this method returns.
    std::vector<MonsterSkill*> order = std::move(_allSkillList);
    _allSkillDic.clear();
    _allSkillList.clear();
    // Adds skills missing from the load order, including those from AddSkill. With A, B and C kept
    // and only C listed, the order becomes C, A, B.
    for (auto& [index, skill] : skills)
        if (std::find(order.begin(), order.end(), skill.get()) == order.end()) order.push_back(skill.get());
    for (MonsterSkill* skill : order) MonsterSkill::Destroy(skill);
    // Cleared before the local list frees the skills, so the pointer never outlives its object.
    _currSkill = nullptr;
    SkillLockDir = false;
}

MonsterSkill* MonsterSkillMgr::AddSkill(int32_t index, std::unique_ptr<MonsterSkill> skill) {
    HOTFIX(MonsterSkillMgr, AddSkill, index, skill);
    if (!skill) return nullptr;
    MonsterSkill* kept = skill.get();
    for (auto& [i, s] : _allSkillDic) {
        if (i != index) continue;
        // Both plain pointers to the old skill must go before the assignment below deletes it. The
        // replacement takes over its slot but does not join the load order.
        if (_currSkill == s.get()) _currSkill = nullptr;
        std::erase(_allSkillList, s.get());
        MonsterSkill::Destroy(s.get());
        s = std::move(skill);
        return kept;
    }
    _allSkillDic.emplace_back(index, std::move(skill));
    return kept;
}

void MonsterSkillMgr::SkillAction(int index) {
    HOTFIX(MonsterSkillMgr, SkillAction, index);
    // With other numbers turned away here, the default branch can only mean 5.
    if (index < 1 || index > 5) return;
    switch (index) {
        case 1: SkillAction_1(); break;
        case 2: SkillAction_2(); break;
        case 3: SkillAction_3(); break;
        case 4: SkillAction_4(); break;
        default: SkillAction_5(); break;
    }
}

void MonsterSkillMgr::SkillAction_1() {
    HOTFIX(MonsterSkillMgr, SkillAction_1);
    if (_currSkill) _currSkill->SkillAction_1();
}

void MonsterSkillMgr::SkillAction_2() {
    HOTFIX(MonsterSkillMgr, SkillAction_2);
    if (_currSkill) _currSkill->SkillAction_2();
}

void MonsterSkillMgr::SkillAction_3() {
    HOTFIX(MonsterSkillMgr, SkillAction_3);
    if (_currSkill) _currSkill->SkillAction_3();
}

void MonsterSkillMgr::SkillAction_4() {
    HOTFIX(MonsterSkillMgr, SkillAction_4);
    if (_currSkill) _currSkill->SkillAction_4();
}

void MonsterSkillMgr::SkillAction_5() {
    HOTFIX(MonsterSkillMgr, SkillAction_5);
    if (_currSkill) _currSkill->SkillAction_5();
}

void MonsterSkillMgr::OnUpdate() {
    HOTFIX(MonsterSkillMgr, OnUpdate);
    // Runs for a stopped skill too, so an Update override must check InCast itself before doing
    // cast work.
    if (_currSkill) _currSkill->Update();
}

void MonsterSkillMgr::OnLateUpdate() {
    HOTFIX(MonsterSkillMgr, OnLateUpdate);
    if (_currSkill) _currSkill->LateUpdate();
}

void MonsterSkillMgr::UpdateInSelfPause() {
    HOTFIX(MonsterSkillMgr, UpdateInSelfPause);
    if (_currSkill) _currSkill->UpdateInSelfPause();
}

void MonsterSkillMgr::MoveActionFinish() {
    HOTFIX(MonsterSkillMgr, MoveActionFinish);
    if (_currSkill) _currSkill->MoveActionFinish();
}

void MonsterSkillMgr::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                          EDamageType type) {
    HOTFIX(MonsterSkillMgr, Hit, attacker, hitId, attackPos, param, type);
    if (CurrSkillInCast()) _currSkill->Hit(attacker, hitId, attackPos, param, type);
}

void MonsterSkillMgr::OnStateChanged(int32_t prevState, int32_t state) {
    HOTFIX(MonsterSkillMgr, OnStateChanged, prevState, state);
    // A skill that stops before the unit leaves a state gets no exit action for it, so cleanup
    // that must happen belongs in StopSkill.
    if (CurrSkillInCast()) _currSkill->OnMasterStateChanged(prevState, state);
}

void MonsterSkillMgr::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterSkillMgr, OnEnterDie, type);
    // Not tied to casting: the skill cast last hears of the death even after it has stopped, while
    // the other skills do not.
    if (_currSkill) _currSkill->OnEnterDie(type);
}
