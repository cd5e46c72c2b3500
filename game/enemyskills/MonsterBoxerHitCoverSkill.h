#pragma once
// The boxer zombie's punch at the hero's cover (row key "BoxerHitCover"): cast only while
// the hero stands in a usable cover; the unit faces the hero and plays "Boxer_skill", and
// at the punch frame (its animation event AnimationEventAction1) the punch bullet 50041
// leaves towards the hero with damage factor 0. The skill ends after SkillTime.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterZombieSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterBoxerHitCoverSkill : public MonsterZombieSkill {
    ENGINE_TYPE(MonsterBoxerHitCoverSkill, MonsterZombieSkill)
public:
    class Param : public MonsterZombieSkill::Param {
        ENGINE_TYPE(Param, MonsterZombieSkill::Param)
    public:
        float SkillTime = 0;
        float ShakeSec = 0;
        float ShakeRadius = 0;
        std::vector<int32_t> Sounds;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr int32_t PunchBulletId = 50041;
    static constexpr const char* PunchAnimation = "Boxer_skill";

    void Init() override;
    // Refused (stopped, cooling down) without a hero in a usable cover.
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    // The punch frame.
    void AnimationAtk();

    DelayTimer _skillTime;
    engine::Vector3 _from;
    engine::Vector3 _toward;
};
