#pragma once
// The hero's battle passives: made from the hero's Battle passive entries, one per row
// id, and handed to the hero's fight-trigger dispatcher in the order they were equipped.
//
//   hero->PassivitySkillMgr()->Equip(info);   // info: a HeroDataMgr::PasivityInfo
//
// The manager owns its passives; the passives keep references to their hero and row.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Containers.h"
#include "engine/core/Ref.h"
#include "game/combat/passives/PassivitySkill.h"
#include "game/combat/triggers/IFightTriggerMgr.h"
#include "game/progress/HeroDataMgr.h"

class Character;

class PassivitySkillMgr : public IFightTriggerMgr {
public:
    explicit PassivitySkillMgr(Character* chr);
    ~PassivitySkillMgr() override;
    PassivitySkillMgr(const PassivitySkillMgr&) = delete;
    PassivitySkillMgr& operator=(const PassivitySkillMgr&) = delete;

    Character* Master() const { return _master.Get(); }

    // Loads, equips and registers the passive of the entry's row at the entry's level; a
    // missing row, a row already equipped or a row that gives no passive is logged and
    // skipped.
    void Equip(const HeroDataMgr::PasivityInfo& info);
    // Takes the passive of that row out of the table and the trigger list (its OnDestroy
    // is not called).
    void UnEquip(int32_t skillId);
    // A ready passive under its row id (replacing one of that id), appended to the triggers.
    void Add(std::unique_ptr<PassivitySkill> skill);
    // The table entry of the passive's row id and the passive's place in the triggers.
    void Remove(PassivitySkill* skill);
    void Update();
    // Destroys every passive and empties the manager.
    void OnDestroy();
    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return _fightTriggers; }

    // The passive of a row id, or null.
    PassivitySkill* Get(int32_t skillId) const;

private:
    void RemoveTrigger(PassivitySkill* skill);
    size_t IndexOf(int32_t skillId) const;

    // By row id, in the order they were added (a table of a few entries).
    std::vector<std::unique_ptr<PassivitySkill>> _list;
    engine::CheckedList<IFightTrigger*> _fightTriggers;
    engine::Ref<Character> _master;
};
