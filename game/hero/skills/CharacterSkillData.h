#pragma once
// One loaded skill item of the hero's loadout: the common values and the skill row of the
// item's table id, whose damage factor it takes. The skill framework adds the skill
// object and its cool-down state.

#include "game/hero/EquipedDataBase.h"

class CharacterSkillDeploy;

class CharacterSkillData : public EquipedDataBase {
public:
    // A missing skill row is logged; the record keeps the common values.
    void SetData(std::shared_ptr<ItemSourceData> item) override;

    CharacterSkillDeploy* Deploy = nullptr;
};
