#pragma once
// A delayed buff on the unit itself (row key "AddBuff"): Delay seconds after the cast a
// positive buffId is added with the unit as its source, a negative one removes every buff
// of that id; then the skill stops. A stop before the delay skips the buff step.

#include <cstdint>

#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterAddBuffSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterAddBuffSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        float Delay = 0;
        // > 0: the buff to add; < 0: the buff to remove; 0: nothing.
        int32_t buffId = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    // The buff step.
    virtual void DelayFinish();

    ::DelayTimer DelayTimer;
};
