#pragma once
// The hero's active skills: loads the skill records of the hero's loadout into skill
// objects, keeps those objects as one of the hero's fight-trigger sources (asked after
// the buffs, passives and affixes), gates and performs casts, and ticks the skills every
// frame of the local hero. The records live in the loadout (EquipsLoadedData); the
// manager reads its skill map afresh every time and walks it in slot order, passing over
// records without a skill.
//
//   CharacterSkillMgr* skills = hero->SkillMgr();       // made on first use
//   CharacterSkillData* s = skills->GetSkill(EEquipSlot::Skill);
//   if (s && skills->CheckCanCast(s)) skills->CastSkill(s);

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Containers.h"
#include "game/combat/triggers/IFightTriggerMgr.h"
#include "game/hero/EquipedDataBase.h"

class Character;
class CharacterSkillData;
class ItemSourceData;

class CharacterSkillMgr : public IFightTriggerMgr {
public:
    explicit CharacterSkillMgr(Character* master = nullptr) : _master(master) {}

    // The loaded skill objects, in load order.
    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return _fightTriggers; }

    // The loadout's skill record in that slot, or null.
    CharacterSkillData* GetSkill(EEquipSlot slot);
    // Loads every skill record of the loadout into a new list; a record whose row names no
    // skill class is logged and left without a skill, the others load all the same.
    void Init();
    // Puts a skill item into a slot during battle: the slot is cleared, the item equipped
    // (picked up) and its skill loaded. A slot the loadout refuses stays empty.
    void PickUpSkill(std::shared_ptr<ItemSourceData> item, EEquipSlot slot);
    // Empties a slot: the effect ended when casting, the skill destroyed, the record cleared.
    void ClearSkill(EEquipSlot slot);
    // Ends the effect of the slot's skill when it is casting.
    void StopSkill(EEquipSlot slot);
    // Casts when the gate allows: the skill's cast, the play log, the triggers' hook and
    // the local hero's banner.
    void CastSkill(CharacterSkillData* skillData);
    // The cast gate, in order: a skill, a castable row, a charge, not casting, a living
    // and unpaused hero, then the skill's own condition.
    bool CheckCanCast(CharacterSkillData* skillData);
    // Every loaded skill's frame step.
    void OnUpdate();
    void ResetAllSkillCd();
    // Moves every loaded skill's cool-down end by its configured Cd x percent (a negative
    // percent makes the skills ready sooner).
    void SubSkillCdPercent(float percent);
    void AddSkillCastLayer(int32_t count);
    // True when any loaded skill is casting.
    bool InCast();
    // Empties the trigger list (the records keep their skills until the next Init).
    void Reset();
    void OnDestroy();

private:
    // The loadout's skill records that carry a skill, in slot order, into skills (a copy: a
    // skill's step may read the loadout's map again; the callers pass a kept list).
    void LoadedSkills(std::vector<std::shared_ptr<CharacterSkillData>>& skills);

    Character* _master;
    engine::CheckedList<IFightTrigger*> _fightTriggers;
};
