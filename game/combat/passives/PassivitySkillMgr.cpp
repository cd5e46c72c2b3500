/*
 * Keeps a hero's battle passives in two lists that must change together: _list owns the objects,
 * and _fightTriggers holds plain pointers to the same objects for the dispatcher. Each way in
 * registers the pointer, and each way out removes it before the object is freed, otherwise the
 * dispatcher would call into freed memory. Equip builds a passive from a hero data entry, while
 * Add takes one that is already set up.
 */
#include "game/combat/passives/PassivitySkillMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"

PassivitySkillMgr::PassivitySkillMgr(Character* chr) : _master(chr) {}

// Frees the passives without calling their OnDestroy; the manager's own OnDestroy must run first
// if the kinds need that hook.
PassivitySkillMgr::~PassivitySkillMgr() = default;

void PassivitySkillMgr::Equip(const HeroDataMgr::PasivityInfo& info) {
    HOTFIX(PassivitySkillMgr, Equip, info);
    const int32_t id = info.Deploy ? info.Deploy->id : 0;
    // The row is fetched again from the table by id, so the passive points at the table's row and
    // not at the entry's pointer. An entry without a Deploy is looked up as id 0.
    PassivitySkillDeploy* row = TableMgr::GetDeploy<PassivitySkillDeploy>(id);
    if (!row) {
        engine::Log::Error("characterSkill Deploy IsNull, skillId:" + std::to_string(id));
        return;
    }
    // Checked before loading, so a duplicate never gets built or runs OnInit. The passive already
    // equipped keeps its level.
    if (IndexOf(id) < _list.size()) {
        engine::Log::Error("被动技能不能加重复的, skillId:" + std::to_string(id));
        return;
    }
    std::unique_ptr<PassivitySkill> skill = PassivitySkill::Load(row, Master());
    if (!skill) {
        engine::Log::Error("加载被动技能失败，skillId:" + std::to_string(id));
        return;
    }
    skill->Equip(Master());
    skill->level = info.level;
    // Has to come before the move below, after which skill.get() would be null.
    _fightTriggers.Add(skill.get());
    _list.push_back(std::move(skill));
}

void PassivitySkillMgr::UnEquip(int32_t skillId) {
    HOTFIX(PassivitySkillMgr, UnEquip, skillId);
    const size_t i = IndexOf(skillId);
    if (i >= _list.size()) {
        engine::Log::Error("卸除被动技能失败，技能不存在:" + std::to_string(skillId));
        return;
    }
    // The trigger goes first, because the erase destroys the passive. Later entries move down one
    // place and keep their order.
    RemoveTrigger(_list[i].get());
    _list.erase(_list.begin() + static_cast<ptrdiff_t>(i));
}

// Takes ownership even when it refuses: a passive without a Deploy has no id to be stored under
// and is destroyed on return. The level and hero are left as the caller set them.
void PassivitySkillMgr::Add(std::unique_ptr<PassivitySkill> skill) {
    HOTFIX(PassivitySkillMgr, Add, skill);
    if (!skill || !skill->Deploy) return;
    const size_t i = IndexOf(skill->Deploy->id);
    _fightTriggers.Add(skill.get());
    if (i < _list.size()) {
        RemoveTrigger(_list[i].get());
        // The replacement takes over the old place in _list but stands last among the triggers:
        // with A and B equipped, replacing A gives the list A, B and the triggers B, A. The old
        // passive is freed here without its OnDestroy.
        _list[i] = std::move(skill);
    } else {
        _list.push_back(std::move(skill));
    }
}

void PassivitySkillMgr::Remove(PassivitySkill* skill) {
    HOTFIX(PassivitySkillMgr, Remove, skill);
    if (!skill || !skill->Deploy) return;
    RemoveTrigger(skill);
    const size_t i = IndexOf(skill->Deploy->id);
    // The pointer comparison protects a different passive stored under the same id. When it
    // matches, the erase frees the object, so the caller's pointer is invalid afterwards.
    if (i < _list.size() && _list[i].get() == skill) _list.erase(_list.begin() + static_cast<ptrdiff_t>(i));
}

void PassivitySkillMgr::Update() {
    HOTFIX(PassivitySkillMgr, Update);
    // Goes by index and reads the size on each pass, so an Update that adds a passive does not
    // invalidate the loop.
    for (size_t i = 0; i < _list.size(); ++i) _list[i]->Update();
}

void PassivitySkillMgr::OnDestroy() {
    HOTFIX(PassivitySkillMgr, OnDestroy);
    // The hooks run while both lists are still filled. They must not add or remove passives, since
    // that would invalidate this loop.
    for (auto& skill : _list) skill->OnDestroy();
    _fightTriggers.Clear();
    _list.clear();
}

PassivitySkill* PassivitySkillMgr::Get(int32_t skillId) const {
    HOTFIX(PassivitySkillMgr, Get, skillId);
    const size_t i = IndexOf(skillId);
    return i < _list.size() ? _list[i].get() : nullptr;
}

size_t PassivitySkillMgr::IndexOf(int32_t skillId) const {
    HOTFIX(PassivitySkillMgr, IndexOf, skillId);
    for (size_t i = 0; i < _list.size(); ++i)
        if (_list[i]->Deploy && _list[i]->Deploy->id == skillId) return i;
    // The list size stands for "not found", so callers must compare the result with it before
    // indexing.
    return _list.size();
}

// Compares addresses only and does nothing when the passive is not registered.
void PassivitySkillMgr::RemoveTrigger(PassivitySkill* skill) {
    HOTFIX(PassivitySkillMgr, RemoveTrigger, skill);
    for (size_t i = 0; i < _fightTriggers.Count(); ++i) {
        if (_fightTriggers[i] == skill) {
            _fightTriggers.RemoveAt(i);
            return;
        }
    }
}
