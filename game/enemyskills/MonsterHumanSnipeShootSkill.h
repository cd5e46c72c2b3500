#pragma once
// The sniper's shot (row key "HumanSnipeShoot"): a laser sight locked on the hero for
// LockAimTime seconds, then one shot. Refused while the unit reloads, is banned by the
// fire limiter, cannot aim or runs a full-body action; death or a reload stops it.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MonsterHumanSnipeShootSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanSnipeShootSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float LockAimTime = 0;
        float HitRate = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr const char* LaserPath = "effect/aimlaser/miaozhunxian.prefab";
    static constexpr float LaserWidth = 0.1f;
    static constexpr float LaserLength = 3.0f;
    // Z scale per metre of beam at unit scale 1.
    static constexpr float LaserScalePerMetre = 0.188f;
    static constexpr float LaserRay = 1000.0f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnDestroy() override;
    // Points gun and laser at the aim point and stretches the beam to the first thing hit.
    void SetLength();

    DelayTimer WarnTime;
    engine::Ref<engine::Transform> _shootSlot;
    engine::Ref<engine::GameObject> _laesrEffect;
    engine::Vector3 _traget;

private:
    void SetLaserActive(bool active);
};
