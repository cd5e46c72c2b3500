#pragma once
// One loaded skill item of the hero's loadout: the common values, the skill row of the
// item's table id (whose damage factor it takes), the skill object made for it and the
// skill's timing state, all in game seconds. A fresh record has no charge and a cool-down
// end of 0, so its skill gets its first charge on its first update.

#include <cstdint>
#include <memory>

#include "game/hero/EquipedDataBase.h"

class CharacterSkill;
class CharacterSkillDeploy;

class CharacterSkillData : public EquipedDataBase {
public:
    CharacterSkillData();
    ~CharacterSkillData() override;

    // A missing skill row is logged; the record keeps the common values.
    void SetData(std::shared_ptr<ItemSourceData> item) override;
    // Destroys the skill (OnDestroy first) and zeroes the timing state.
    void Clear();

    CharacterSkillDeploy* Deploy = nullptr;
    // The skill made for this record; null until loaded and after a clear.
    std::unique_ptr<CharacterSkill> Skill;
    // Game time at which the running cool-down ends.
    float CdOverTime = 0;
    // True while the skill's effect runs.
    bool InCast = false;
    // Game time at which the effect ends.
    float ContOverTime = 0;
    // Game time of the last cast.
    float CastTime = 0;
    // Charges ready now (read through CharacterSkill::GetCurrLayer for the clamp).
    int32_t CurrLayer = 0;
};
