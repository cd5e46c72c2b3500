#pragma once
// The zombie walking bomb (row key "ZombieSelfBoom"): walk at MoveSpeed towards the hero,
// within BombRange (horizontally) start the countdown (animation, HUD count-down, the swell
// from scale 1 to 1.2, a sound), then blow up on the heroes around it and die by
// self-destruction. Killed before the end, it hurts nobody.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/enemyskills/MonsterZombieSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterZombieSelfBoomSkill : public MonsterZombieSkill {
    ENGINE_TYPE(MonsterZombieSelfBoomSkill, MonsterZombieSkill)
public:
    class Param : public MonsterZombieSkill::Param {
        ENGINE_TYPE(Param, MonsterZombieSkill::Param)
    public:
        float BombRange = 0;
        float DamageRange = 0;
        float BombDelayTime = 0;
        int32_t MoveSpeed = 0;
        std::string DeadEffect;
        std::vector<int32_t> Sounds;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float SwellScale = 1.2f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void OnEnterDie(EDamageType damageType) override;

    // The hero's position at the last move order.
    engine::Vector3 CurPos;
    DelayTimer BombDealyTime;

private:
    void StartCountdown();
    void Explode(const engine::Vector3& point);
    void PlayDeadEffect();

    engine::Tween _swell;
};
