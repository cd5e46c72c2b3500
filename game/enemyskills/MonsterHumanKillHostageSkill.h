#pragma once
// The hostage executioner (row key "HumanKillHostage"): with hostages bound to it, warns
// for 0.99 s, counts Time seconds down on its HUD icon and then kills every hostage it
// still holds. Without hostages the cast stops at once (and still counts as cast).

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanKillHostageSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanKillHostageSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float Time = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float WarnSeconds = 0.99f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    DelayTimer WarnTimer{WarnSeconds};
    DelayTimer EndTimer;
};
