#pragma once
// The shield bearer's buff (row key "ShieldAddBuff"): the bearer plays its shield action
// with its head exposed for Delay seconds, then covers it, shows Effect at its first
// attached unit (the shield) and gives that unit the buff (or removes it for a negative
// buffId); the skill runs StayTime seconds more. Without an attached unit at the buff step
// nothing is given and the skill stops at once.

#include <string>

#include "engine/core/Ref.h"
#include "game/enemyskills/MonsterAddBuffSkill.h"

class Effect;
class MonsterShieldHuman;

class MonsterShieldAddBuffSkill : public MonsterAddBuffSkill {
    ENGINE_TYPE(MonsterShieldAddBuffSkill, MonsterAddBuffSkill)
public:
    class Param : public MonsterAddBuffSkill::Param {
        ENGINE_TYPE(Param, MonsterAddBuffSkill::Param)
    public:
        std::string Effect;
        float StayTime = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    // False for a dying unit or one that is not a humanoid (the skill stays in cast then).
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void DelayFinish() override;
    void CreateEffect();

    ::DelayTimer StayTime;
    engine::Ref<MonsterShieldHuman> _shieldHuman;
    engine::Ref<::Effect> _effect;
};
