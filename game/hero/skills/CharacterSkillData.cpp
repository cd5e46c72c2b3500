/*
 * Fills a skill record from an item and its table row, and takes the skill and its timing state
 * down again.
 */
#include "game/hero/skills/CharacterSkillData.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/kernel/Dbg.h"
#include "game/progress/ItemSourceData.h"

// Both are defined here, where CharacterSkill is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CharacterSkillData::CharacterSkillData() = default;
CharacterSkillData::~CharacterSkillData() = default;

void CharacterSkillData::SetData(std::shared_ptr<ItemSourceData> item) {
    HOTFIX(CharacterSkillData, SetData, item);
    EquipedDataBase::SetData(item);
    if (!item) return;
    Deploy = TableMgr::GetDeploy<CharacterSkillDeploy>(item->Tid);
    if (!Deploy) Dbg::LogError("CharacterSkillData SetData, no CharacterSkill row for id " + std::to_string(item->Tid));
    SourceData = item;
    // Without a row, DamageFactor keeps its previous value.
    if (Deploy) DamageFactor = Deploy->DamageFactor;
}

void CharacterSkillData::Clear() {
    HOTFIX(CharacterSkillData, Clear);
    if (Skill) {
        Skill->OnDestroy();
        Skill.reset();
    }
    CdOverTime = 0;
    InCast = false;
    DamageFactor = 0;
    ContOverTime = 0;
    CastTime = 0;
    CurrLayer = 0;
}
