#pragma once
// The hero's active skills, as far as the combat rules use them: a source of fight
// triggers (the skills, asked after the hero's buffs, passives and affixes) and the
// cool-down cut the passives call. The hero subsystem builds the skills themselves; until
// then the list stays empty and the cuts are recorded.

#include <vector>

#include "engine/core/Containers.h"
#include "game/combat/triggers/IFightTriggerMgr.h"

class CharacterSkillMgr : public IFightTriggerMgr {
public:
    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return _fightTriggers; }

    // Moves every equipped skill's cool-down end by percent x that skill's full cool-down
    // (a negative percent makes the skills ready sooner). Recorded for now.
    void SubSkillCdPercent(float percent) { SubSkillCdPercents.push_back(percent); }
    std::vector<float> SubSkillCdPercents;

private:
    engine::CheckedList<IFightTrigger*> _fightTriggers;
};
