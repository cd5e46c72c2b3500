#pragma once
// The zombie enemy (walkers, crawlers, tanks and the other variants): a humanoid enemy
// without guns. It walks and turns through its own controller, fights through its enemy
// skills, flinches on head hits, can be stunned and dies into a ragdoll pushed by the
// killing hit. The rest (row, attributes, AI, skills, HUD, death timer, pooling) is its
// bases'.
//
//   zombie->Move(toward);          // walk parameter, blended turn, the moving effect once
//   zombie->StopMove();            // the walk is zeroed again every 0.3 s until the next Move
//   zombie->SetMoveSpeed(1);       // the gait of the next Move

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemies/MonsterHumanBase.h"
#include "game/enemies/ZombieActionMgr.h"

class Effect;
enum class EDamageType : int32_t;

class MonsterZombie : public MonsterHumanBase {
    ENGINE_COMPONENT(MonsterZombie, MonsterHumanBase)
public:
    // The row's extra parameters of a zombie.
    class Param : public MonsterBase::Param {
        ENGINE_TYPE(Param, MonsterBase::Param)
    public:
        // Resource path of the effect shown while the zombie moves; empty: none.
        std::string MoveEffect;
        // When this zombie hurts the hero, the screen shows the hurt overlay.
        bool ShowHitEffect = true;
        // The initial move value passed to the animator on every move.
        float MoveType = 0;
        // A crawler: crawl layer on and a lying capsule.
        bool IsCrawl = false;
        // A tank: the controller never changes the animator's layer weights.
        bool IsTank = false;
    };

    // The buff a stun adds.
    static constexpr int32_t VertigoBuffId = 5;
    // Seconds between the repeated stops after a stop request.
    static constexpr float StopRepeatInterval = 0.3f;

    MonsterZombie();
    ~MonsterZombie() override;

    // The controller, made with this zombie on first use and kept.
    ZombieActionMgr* AnimatorMgr();
    // The unit's parameter object as a zombie's; null for none or another class.
    Param* Params() const;
    // The gait of the next Move (and of the controller's run test).
    void SetMoveSpeed(float movetype);

    // The move value passed to the animator's "MoveSpeed" on every move.
    float moveType = 0;
    // A move is under way and its moving effect was requested.
    bool isMoving = false;
    // The moving effect attached to the zombie, or none.
    engine::Ref<Effect> MoveEffect;
    // A stop was requested and the repeated controller stop runs.
    bool needStop = false;
    // Seconds since the stop request (or the last repeated stop).
    float delayTime = 0;

    // A crawler's aim slot and body bones laid into its lying capsule.
    void LieDown();

    void OnPreDestroy() override;
    void OnUpdate() override;
    engine::Rigidbody* GetRigidBody() override;
    // Always false: the gait, not the walk, is what the controller tests.
    bool InMove() override;
    bool CanMove() override;
    bool CanTurn() override;
    void TurnToTarget(const engine::Vector3& lookToward) override;
    void TurnToTargetImmediate(const engine::Vector3& lookToward) override;
    void FirstInit(bool enableRigibody) override;
    void InitAlways(bool enableRigibody) override;
    void OnHitHead() override;
    void OnVertigo(float time) override;
    void OnLateUpdate() override;
    void OnEnterDie(EDamageType type) override;
    void PlayAnimation(const std::string& name) override;
    void Move(const engine::Vector3& toward) override;
    void StopMove() override;
    void OnFixedStep() override;
    void OnRootMotion() override;

private:
    // Hands the moving effect back, if any, and ends the move's effect.
    void EndMoveEffect();

    std::unique_ptr<ZombieActionMgr> _animatorMgr;
};
