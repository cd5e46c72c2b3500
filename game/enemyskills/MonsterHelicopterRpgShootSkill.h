#pragma once
// The helicopter's rocket (row key "HelicopterRpgShoot"), cast after its aim circle: the
// launcher slot follows the circle left on the blackboard and, DelayTime seconds after the
// cast, the aim line vanishes and a rocket the hero can shoot down (row 99999, HpPer of the
// helicopter's hit points, scaled to its bullet row) is launched to end at the circle. The
// skill stops at the launch; the rocket's explosion clears the circle, the line and the HUD
// tip. Refused without an enemy, without the gunner son of SonSlot or without a circle.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterSkill.h"

class Creature;
class Effect;
class SkillRangeBase;
namespace engine {
class Renderer;
class Transform;
}  // namespace engine

class MonsterHelicopterRpgShootSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterHelicopterRpgShootSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        float DelayTime = 0;
        int32_t SonSlot = 0;
        int32_t SlotId = 9;
        int32_t BulletId = 0;
        float HpPer = 0;
        // Accepted in the row, not used.
        float ShakeSec = 0;
        float ShakeRadius = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float FlashPeriod = 0.05f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    // The first son in slot SonSlot is still registered among the live units (dying counts).
    bool CheckCastSkill();
    // Removes the aim line and requests the rocket.
    void LogicShootBullet();
    // Hands the circle back, removes the line, ends the HUD tip (the rocket's explosion).
    void ClearDate();
    // One step of the circle's red-white flash.
    void UpdateEffectColor();

    engine::Vector3 _traget;
    float StartAimTime = -1;
    engine::Ref<Creature> TargeCreature;
    engine::Ref<engine::Transform> ShootSlot;
    engine::Ref<::Effect> CircleEffect;
    engine::Ref<SkillRangeBase> Range;
    float _nextEffectTime = 0;
    engine::Color CurEffectColor{0, 0, 0, 0};
    engine::Color TargetColor;
    int32_t cid = 0;
    engine::Ref<engine::Renderer> EffectRender;
};
