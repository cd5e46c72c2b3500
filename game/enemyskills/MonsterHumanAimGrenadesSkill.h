#pragma once
// The grenadier's throw at the aim circle (row key "HumanAimGrenades"): takes the circle
// and line an aim-circle skill left on the blackboard, throws GrenadeId at the circle and
// flashes it red and white until the explosion, which ends the skill: the circle goes back
// to its pool and the HUD warning ends. Without a circle nothing is thrown and the skill
// stays in cast until it is stopped from outside.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/enemyskills/MonsterHumanSkill.h"

class Effect;
class SkillRangeBase;
namespace engine {
class Renderer;
}

class MonsterHumanAimGrenadesSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanAimGrenadesSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        int32_t GrenadeId = 2901;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float FlashPeriod = 0.05f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnEnterDie(EDamageType damageType) override;
    void OnDestroy() override;
    // One step of the circle's red-white flash.
    void UpdateEffectColor();

    engine::Ref<Effect> CircleEffect;
    engine::Ref<SkillRangeBase> Range;
    engine::Ref<engine::Renderer> EffectRender;
    int32_t cid = 0;
    engine::Color CurEffectColor{0, 0, 0, 0};
    engine::Color TargetColor;
    float _nextEffectTime = 0;
};
