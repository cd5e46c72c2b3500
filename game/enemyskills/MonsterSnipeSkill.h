#pragma once
// The sniper's aimed shot (row key "Snipe"): an aim line from the gun starts StartAimDist
// beside the hero, at a right angle to the line of fire, and sweeps onto the hero's aim
// point at AimSpeed; on the hero it locks (attack warning, red count-down), and
// LockAimTime later the row's animation plays, whose first skill action fires one bullet
// at the hero's current aim point. The looped aiming sound ends at the shot and the stop.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterSkill.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MonsterSnipeSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterSnipeSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        float StartAimDist = 0;
        float AimSpeed = 0;
        float LockAimTime = 0;
        int32_t BulletId = 0;
        std::vector<int32_t> Sounds;
        std::vector<int32_t> ShootSounds;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr const char* LaserPath = "effect/aimlaser/miaozhunxian.prefab";
    static constexpr float LaserWidth = 0.1f;
    static constexpr float LaserStartLength = 5.0f;
    static constexpr float LaserScalePerMetre = 0.188f;
    static constexpr float LaserRay = 1000.0f;
    static constexpr float LockDistance = 0.02f;
    static constexpr float SideAngle = 90.0f;

    void Init() override;
    void SkillAction_1() override;
    // False without an enemy (the next update stops the skill).
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnDestroy() override;

    void SetLength();
    void ShootBullet();
    void LogicShootBullet();
    void DestroyEffect();

    engine::Vector3 CurAimPos;
    float StartAimTime = 0;
    float StartLockTime = 0;
    engine::Ref<engine::GameObject> _laserEffect;
    engine::Ref<engine::Transform> ShootSlot;

private:
    void SetLaserActive(bool active);
    void TurnTowards(const engine::Vector3& toward);
};
