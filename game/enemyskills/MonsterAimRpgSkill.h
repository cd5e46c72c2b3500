#pragma once
// The aimed rocket at the warning circle (row key "AimRpg"): takes the circle and the aim
// line an aim-circle skill left on the blackboard, removes the line and launches a rocket
// the hero can shoot down (row 99999, HpPer of the unit's hit points) from the sniper gun
// slot at the circle, kept under "RpgBullet". The circle flashes red and white while the
// rocket flies; its explosion ends the skill, which hands the circle back and ends the
// HUD warning. Without a circle the skill stops at once.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/enemyskills/MonsterSkill.h"

class Effect;
class SkillRangeBase;
namespace engine {
class Renderer;
class Transform;
}  // namespace engine

class MonsterAimRpgSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterAimRpgSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        int32_t BulletId = 0;
        float HpPer = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float FlashPeriod = 0.05f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnDestroy() override;
    // Requests the rocket; no bullet stops the skill.
    void LogicShootBullet();
    // One step of the circle's red-white flash.
    void UpdateEffectColor();

    engine::Ref<engine::Transform> ShootSlot;
    engine::Ref<::Effect> CircleEffect;
    engine::Ref<SkillRangeBase> Range;
    float _nextEffectTime = 0;
    engine::Color CurEffectColor{0, 0, 0, 0};
    engine::Color TargetColor;
    int32_t cid = 0;
    engine::Ref<engine::Renderer> EffectRender;
};
