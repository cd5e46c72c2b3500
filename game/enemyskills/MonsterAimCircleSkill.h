#pragma once
// Lays a warning circle on the ground under the hero and draws an aim line to it (row key
// "AimCircle"). The circle is aimed for EndTime seconds from its arrival (standing still
// while the unit pauses itself), may follow the hero, and stays on the unit's blackboard
// ("AimCircle", "AimLine", "Follow", "GrenadesTipsId") for the skill cast next, which
// removes it and ends the HUD warning.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/DelayTimer.h"

class AIBlackBoard;
class Effect;
class SkillRangeBase;
namespace engine {
class Renderer;
class Transform;
}  // namespace engine

class MonsterAimCircleSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterAimCircleSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        float EndTime = 0;
        bool Follow = false;
        float FollowSpeed = 0;
        float Radius = 0;
        bool bRotation = false;
        bool useLine = false;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    // The battle effect type of the circle, and the aim line's resource.
    static constexpr int32_t FootWarningCircle = 101;
    static constexpr const char* RangeLinePath = "effect/grenade_line/grenadesRange_line.prefab";
    // The circle's height above its ground point.
    static constexpr float CircleLift = 0.08f;

    void UpdateInSelfPause() override;
    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnEnterDie(EDamageType damageType) override;
    void OnDestroy() override;
    // Asks for the circle and the line, starts the HUD warning.
    virtual void CreateEffect();
    // The origin of the aim line.
    virtual engine::Transform* GetRangeParent();

    // Warnings started in this process (the first cast's id is 1).
    static inline int32_t TipsRuntimeId = 0;
    int32_t TipsId = 0;
    DelayTimer EndTime;
    engine::Ref<SkillRangeBase> range;
    engine::Ref<::Effect> Effect;
    engine::Vector3 WarnPos;

    // The unit's AI blackboard; null without an AI.
    static AIBlackBoard* BlackBoardOf(MonsterBase* unit);
    // The ground point under pos (ground layer only, from 10 above), pos when there is none.
    static engine::Vector3 GroundUnder(const engine::Vector3& pos);

    // The steps of the skills that throw at a laid circle (grenades, rockets): the circle's
    // colour turns towards red or white, switching every period; it goes back to its pool
    // with its material at endColor, "AimCircle" forgotten when it still holds that circle
    // (a newer one laid since stays); a live unit's grenade warning ends and its aim line
    // is forgotten.
    static void FlashCircle(engine::Renderer* render, int32_t cid, float period, float& nextTime,
                            engine::Color& current, engine::Color& target);
    static void HandBackCircle(AIBlackBoard* board, ::Effect* circle, engine::Renderer* render, int32_t cid,
                               const engine::Color& endColor);
    static void EndWarning(MonsterBase* unit, AIBlackBoard* board);

protected:
    AIBlackBoard* BlackBoard() const;
    void OnCircleArrived(::Effect* effect);
    void OnLineArrived(SkillRangeBase* line);
    void DestroyRange();
};
