#pragma once
// The walking robot: its guns and its last target are son units in its son slots.
// It is protected from bullets and area damage until one of its five sons is left
// (the son of slot 205, hidden until then); it turns toward a stored direction, pitch
// included, while it stands; and every footfall of its animations plays a thud and
// shakes the screen.
//
//   robot->TurnToTarget(toEnemy);          // stored; the frame update blends toward it
//   if (robot->CheckStopSkill(leftGunSlot) && robot->CheckStopSkill(rightGunSlot)) ...

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "game/enemies/Monster.h"

namespace engine {
class GameObject;
}

class MonsterRobot : public Monster {
    ENGINE_COMPONENT(MonsterRobot, Monster)
public:
    class Param : public Monster::Param {
        ENGINE_TYPE(Param, Monster::Param)
    public:
        // Read from the row and kept; nothing uses it.
        std::vector<int32_t> FirstStageMonster;
    };

    // The values the robot's skills write into its animator integer "SkillAction".
    enum class SkillActionEnum : int32_t { Exit = 0, Gun = 1, Rocket = 2, Lazr = 3 };

    static constexpr int32_t GuardSonCount = 5;
    static constexpr CommonSlot SecondTargetSlot = CommonSlot::SonMonster5;
    static constexpr int32_t StepSoundId = 6172;
    static constexpr float StepShakeTime = 0.2f;
    static constexpr float StepShakeRadius = 0.3f;
    // Blend factor per second of the stored-direction turn; degrees per second of a
    // move's turn.
    static constexpr float TurnBlend = 15;
    static constexpr float MoveTurnSpeed = 360;

    // Protection stage: 0 waiting for five sons, 1 protected, 2 vulnerable.
    int32_t stage = 0;

    // The unit's parameter object when it is of this class, else null.
    Param* Params() const;
    // The first son in the list in that slot; null for none.
    MonsterBase* GetMonsterBySlot(int32_t sonSlot);
    // True when the son of that slot is gone or dying: its weapon stops.
    bool CheckStopSkill(int32_t sonSlot);
    // A footfall: the thud on its main source and a short screen shake.
    void ShakeScreenOnMove();

    const engine::Vector3& TurnDirection() const { return _turnDirection; }
    bool StopTurn() const { return _stopTurn; }
    engine::GameObject* SecondTarget() const { return _secondTarget.Get(); }

    void InitAlways(bool enableRigibody) override;
    void OnUpdate() override;
    void TurnToTarget(const engine::Vector3& lookToward) override;
    void TurnToTargetImmediate(const engine::Vector3& lookToward) override;
    void OnEnterDie(EDamageType type) override;
    void StartMove(const engine::Vector3& targetPos) override;
    void Move(const engine::Vector3& toward) override;
    void StopMove() override;

private:
    void UpdateTurn();
    void UpdateStage();

    engine::Ref<engine::GameObject> _secondTarget;
    engine::Vector3 _turnDirection;
    engine::Quaternion _desiredRotation = engine::Quaternion::Identity;
    // All four components zero until the first blended turn, which starts from the
    // robot's current rotation.
    engine::Quaternion _lastRotation{0, 0, 0, 0};
    bool _stopTurn = false;
};
