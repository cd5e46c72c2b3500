/*
 * Connects the hero's loadout with the skill objects: it loads them, gates and performs casts, and
 * passes frame steps and cool-down changes on to them. The loadout's records own the skills, while
 * _fightTriggers holds plain pointers to them, so a skill has to leave that list before its record
 * lets go of it. Init fills the list, and PickUpSkill and ClearSkill keep it in step when a slot
 * changes. The bulk operations go through LoadedSkills, which gathers the current records into a
 * scratch list.
 */
#include "game/hero/skills/CharacterSkillMgr.h"

#include "engine/core/ScratchList.h"
#include "engine/script/Hotfix.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/BattleLogMgr.h"
#include "game/ui/battle/UISkillAnimation.h"

namespace {

// Gives 0 when no mission is active or it has no row, so that CastSkill can log a cast outside a
// mission too; CurrentWaveId does the same for waves.
int32_t ActiveMissionId() {
    Mission* mission = Mission::ActiveMission();
    MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row ? row->id : 0;
}

int32_t CurrentWaveId() {
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

}  // namespace

// The list is emptied before the loadout is checked, so a missing hero or loadout gives an empty
// result and not the caller's old entries. The shared pointers keep the records alive while a
// caller walks them.
void CharacterSkillMgr::LoadedSkills(std::vector<std::shared_ptr<CharacterSkillData>>& skills) {
    HOTFIX(CharacterSkillMgr, LoadedSkills, skills);
    skills.clear();
    EquipsLoadedData* equips = _master ? _master->EquipsData.get() : nullptr;
    if (!equips) return;
    for (const auto& [slot, record] : equips->GetEquipsSkills())
        if (record && record->Skill) skills.push_back(record);
}

// Unlike LoadedSkills, this can return a record that carries no skill, so callers test Skill
// themselves. The loadout keeps ownership of the record.
CharacterSkillData* CharacterSkillMgr::GetSkill(EEquipSlot slot) {
    HOTFIX(CharacterSkillMgr, GetSkill, slot);
    EquipsLoadedData* equips = _master ? _master->EquipsData.get() : nullptr;
    if (!equips) return nullptr;
    auto& skills = equips->GetEquipsSkills();
    auto it = skills.find(slot);
    return it == skills.end() ? nullptr : it->second.get();
}

void CharacterSkillMgr::Init() {
    HOTFIX(CharacterSkillMgr, Init);
    EquipsLoadedData* equips = _master ? _master->EquipsData.get() : nullptr;
    if (!equips) return;
    // The loading replaces every record's skill, and the spawn may have replaced the records
    // themselves: the list starts afresh so that it never names a destroyed skill.
    _fightTriggers.Clear();
    // A copy of the map: loading may read the loadout again.
    const std::map<EEquipSlot, std::shared_ptr<CharacterSkillData>> records = equips->GetEquipsSkills();
    for (const auto& [slot, record] : records) {
        if (!record) continue;
        if (CharacterSkill* skill = CharacterSkill::Load(record.get(), _master)) _fightTriggers.Add(skill);
    }
}

// The slot is cleared before the new item is equipped, so the old skill ends its cast and leaves
// the trigger list while its record is still in the slot.
void CharacterSkillMgr::PickUpSkill(std::shared_ptr<ItemSourceData> item, EEquipSlot slot) {
    HOTFIX(CharacterSkillMgr, PickUpSkill, item, slot);
    EquipsLoadedData* equips = _master ? _master->EquipsData.get() : nullptr;
    if (!equips) return;
    ClearSkill(slot);
    std::shared_ptr<CharacterSkillData> record = equips->EquipSkill(slot, std::move(item), true);
    if (!record) return;
    if (CharacterSkill* skill = CharacterSkill::Load(record.get(), _master)) _fightTriggers.Add(skill);
}

void CharacterSkillMgr::ClearSkill(EEquipSlot slot) {
    HOTFIX(CharacterSkillMgr, ClearSkill, slot);
    CharacterSkillData* record = GetSkill(slot);
    if (!record) return;
    if (CharacterSkill* skill = record->Skill.get()) {
        // The order matters: a running cast ends while the skill is still whole, then the hero's
        // state is restored, and the pointer leaves the trigger list before the record is cleared.
        // ResetMasterState runs whatever the record's InCast says, because a skill may track its
        // cast by a flag of its own, as CharacterSkillQuickdraw does with _realInCast.
        if (record->InCast) skill->LogicOver();
        skill->ResetMasterState();
        skill->OnDestroy();
        _fightTriggers.Remove(skill);
    }
    record->Clear();
}

// The skill stays loaded and in the trigger list; ClearSkill is the call that removes it.
void CharacterSkillMgr::StopSkill(EEquipSlot slot) {
    HOTFIX(CharacterSkillMgr, StopSkill, slot);
    CharacterSkillData* record = GetSkill(slot);
    if (record && record->Skill && record->InCast) record->Skill->LogicOver();
}

bool CharacterSkillMgr::CheckCanCast(CharacterSkillData* skillData) {
    HOTFIX(CharacterSkillMgr, CheckCanCast, skillData);
    if (!skillData || !skillData->Skill || !skillData->Deploy) return false;
    CharacterSkill* skill = skillData->Skill.get();
    if (skillData->Deploy->CanCast == 0) return false;
    if (!skill->CanCastSkill()) return false;
    // Asks the skill and not the record's flag, so a skill that overrides InCast, such as
    // CharacterSkillQuickdraw, blocks a new cast until its own sequence is over.
    if (skill->InCast()) return false;
    Character* master = skill->Master.Get();
    if (!master || master->InDie() || master->SelfPause()) return false;
    return skill->CheckCastCondition();
}

void CharacterSkillMgr::CastSkill(CharacterSkillData* skillData) {
    HOTFIX(CharacterSkillMgr, CastSkill, skillData);
    // The gate is run again here, so a caller that skipped CheckCanCast or asked some frames ago
    // cannot force a cast.
    if (!CheckCanCast(skillData)) return;
    skillData->Skill->LogicCast();
    BattleLogMgr::OnCastSkill(ActiveMissionId(), CurrentWaveId(), skillData->ItemId);
    if (!_master) return;
    // The hook comes after LogicCast, so the triggers see the state that the cast has left behind.
    _master->Trigger()->AfterCastSkill(skillData);
    if (_master->CheckIsSelf() && skillData->Deploy) UISkillAnimation::Show(skillData->Deploy->Name);
}

// Skill is tested again for each record, because the step of an earlier skill may have emptied a
// later slot since the list was gathered.
void CharacterSkillMgr::OnUpdate() {
    HOTFIX(CharacterSkillMgr, OnUpdate);
    engine::ScratchList<std::shared_ptr<CharacterSkillData>> held;
    LoadedSkills(*held);
    for (const auto& record : *held)
        if (record->Skill) record->Skill->Update();
}

void CharacterSkillMgr::ResetAllSkillCd() {
    HOTFIX(CharacterSkillMgr, ResetAllSkillCd);
    engine::ScratchList<std::shared_ptr<CharacterSkillData>> held;
    LoadedSkills(*held);
    for (const auto& record : *held) record->Skill->ResetCd();
}

// With a Cd of 10 s, a percent of -0.2 moves the end 2 s earlier.
void CharacterSkillMgr::SubSkillCdPercent(float percent) {
    HOTFIX(CharacterSkillMgr, SubSkillCdPercent, percent);
    engine::ScratchList<std::shared_ptr<CharacterSkillData>> held;
    LoadedSkills(*held);
    for (const auto& record : *held) record->Skill->SubCd(percent);
}

void CharacterSkillMgr::AddSkillCastLayer(int32_t count) {
    HOTFIX(CharacterSkillMgr, AddSkillCastLayer, count);
    engine::ScratchList<std::shared_ptr<CharacterSkillData>> held;
    LoadedSkills(*held);
    for (const auto& record : *held) record->Skill->AddCurrLayer(count);
}

bool CharacterSkillMgr::InCast() {
    HOTFIX(CharacterSkillMgr, InCast);
    engine::ScratchList<std::shared_ptr<CharacterSkillData>> held;
    LoadedSkills(*held);
    for (const auto& record : *held)
        if (record->Skill->InCast()) return true;
    return false;
}

// Running casts are not ended and no skill is destroyed. OnUpdate still steps the skills
// afterwards, since it reads the loadout and not this list.
void CharacterSkillMgr::Reset() {
    HOTFIX(CharacterSkillMgr, Reset);
    _fightTriggers.Clear();
}

void CharacterSkillMgr::OnDestroy() {
    HOTFIX(CharacterSkillMgr, OnDestroy);
    Reset();
}
