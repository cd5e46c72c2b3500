#pragma once
// The humanoid medic (row key "HumanCure"): after a 0.99 s warning a healing phase of Time
// seconds; every CureInterval seconds one unit within CureRange (the medic included, which
// then heals no one) is drawn at random and healed by TickCurePer of its full hit points.
// Son units (hostages and the like) are never healed.

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"
#include "game/kernel/RelayInterval.h"

class MonsterHumanCureSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanCureSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float CureInterval = 0;
        float TickCurePer = 0;
        float CureRange = 0;
        float Time = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float WarnSeconds = 0.99f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnEnterDie(EDamageType damageType) override;

    DelayTimer WarnTimer{WarnSeconds};
    DelayTimer EndTimer;
    RelayInterval CureInterval{0};

private:
    void CureTick();
};
