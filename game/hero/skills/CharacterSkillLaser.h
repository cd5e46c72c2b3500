#pragma once
// The ground laser: born on the enemy nearest to the hero, it sits on its target through
// a 2.1 s warm-up, then chases it across the ground and hurts everything around it at a
// fixed interval until the effect ends.

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/hero/skills/CharacterSkill.h"

class Effect;
class MonsterBase;

class CharacterSkillLaser : public CharacterSkill {
    ENGINE_TYPE(CharacterSkillLaser, CharacterSkill)
public:
    class Param : public CharacterSkill::Param {
        ENGINE_TYPE(Param, CharacterSkill::Param)
    public:
        // Ground speed after the warm-up, units a second.
        float MoveSpeed = 0;
        // Seconds between damage ticks.
        float DamageInterval = 0;
        std::string Effect;
        std::string EndEffect;
        float DamageRadius = 0;
    };

    // Game seconds after the cast before the laser moves and hurts.
    static constexpr float WarmUpTime = 2.1f;

    Param* GetParams() const { return dynamic_cast<Param*>(Params); }

    void LogicCast() override;
    void LogicOver() override;
    void Update() override;

    // The candidate enemy nearest to the point (the earlier of equal ones), or null.
    MonsterBase* FindTarget(const engine::Vector3& pos);
    // One damage tick at the point, when the interval has passed.
    void UpdateDamage(const engine::Vector3& pos);

    MonsterBase* CurTarget() const { return _curTarget.Get(); }
    ::Effect* LaserEffect() const { return _laserEffect.Get(); }
    bool CanHit() const { return _canHit; }

private:
    engine::Ref<MonsterBase> _curTarget;
    engine::Ref<::Effect> _laserEffect;
    bool _canHit = false;
    // Kept across casts.
    float _lastDamageTime = 0;
};
