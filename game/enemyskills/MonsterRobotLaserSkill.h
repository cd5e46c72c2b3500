#pragma once
// The robot's laser (row key "RobotLaser"): 0.5 s of warning (animation value 3), 0.2 s of
// charge glow at the emitter (slot 205), then ShootTime seconds of two beams from slots 205
// and 206 that tilt after the hero inside the robot's heading. The first time in a cast a
// beam touches the hero it deals one hit; every destructible cover piece it newly touches
// takes a hit of bullet row BulletId's BreakForce. The skill stops 0.25 s after the beam.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/DelayTimer.h"

class Effect;
class MonsterRobot;
namespace engine {
class Collider;
class GameObject;
class Transform;
struct RaycastHit;
}  // namespace engine

class MonsterRobotLaserSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterRobotLaserSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        float ShootTime = 0;
        int32_t BulletId = 1004;
        // Accepted in the row, not used: the emitter is always slot 205.
        int32_t SonSlot = 205;
        std::vector<int32_t> Sounds;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr const char* LaserLinePath = "effect/aimlaser/miaozhunxian.prefab";
    static constexpr const char* HitEffectPath = "effect/Bullet/jiguang_xian.prefab";
    static constexpr const char* StrengthEffectPath = "effect/Buff/shininglight.prefab";
    static constexpr float WarnSeconds = 0.5f;
    static constexpr float StrengthSeconds = 0.2f;
    static constexpr float EndDelay = 0.25f;
    static constexpr int32_t LaserHitId = 201;
    static constexpr float CrouchAimOffset = -0.4f;
    static constexpr float StandAimOffset = 0.3f;
    static constexpr float RayLength = 1000;
    static constexpr float WidthScale = 0.1f;
    static constexpr float LengthFactor = 0.188f;
    static constexpr float StartLengthScale = 3;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    // Aims the beams at the hero and measures them for this frame.
    void SetLength();
    // What the beam does to what it touched.
    void HitCreature(const engine::RaycastHit& hit);
    // A new charge glow at the emitter.
    void CreateEffect();
    // Returns the charge glow to its pool.
    void DestroyEffect();

    DelayTimer _shootTimer;
    DelayTimer _warnTime{WarnSeconds};
    DelayTimer _strengthTime{StrengthSeconds};
    engine::Ref<engine::GameObject> _laesrEffect;
    engine::Ref<engine::GameObject> _laesrEffect2;
    engine::Ref<engine::Transform> _shootSlot;
    engine::Ref<MonsterRobot> _robot;
    engine::Ref<::Effect> _hitEffect;
    engine::Ref<engine::Collider> _c;
    bool _isChrHit = false;
    engine::Ref<::Effect> _strengthEffect;

private:
    void MakeLine(int32_t slot);
    void ShowLines(bool show);
};
