#pragma once
// The humanoid's reload (row key "HumanReload"): asks the held gun for a hand reload and
// stays in cast while the unit reloads; a reload that did not start ends the skill at its
// first update.

#include "game/enemyskills/MonsterHumanSkill.h"

class MonsterHumanReloadSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanReloadSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    // The reload is asked for even when the cast is refused (dying unit).
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnDestroy() override;
};
