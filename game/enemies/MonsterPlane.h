#pragma once
// A flying enemy unit: turns toward its target at 360 degrees per second (pitch
// included) whenever no skill is cast and the path mover is not flying it, faces its
// target while it moves once its entry flight is over, and at its death drops out of
// sight below the scene 0.3 s later; the wreck is removed 9 s after the death.
//
//   plane->BornMoveFinish();   // the AI's entry step: from now on moves face the target

#include "engine/core/Routine.h"
#include "game/enemies/Monster.h"

class MonsterPlane : public Monster {
    ENGINE_COMPONENT(MonsterPlane, Monster)
public:
    // Set once the entry flight is over; a unit reused from the pool keeps it.
    bool _bornFinish = false;

    void FirstInit(bool enableRigibody) override;
    void InitAlways(bool enableRigibody) override;
    void OnUpdate() override;
    bool CanTurn() override;
    void BornMoveFinish() override;
    void Move(const engine::Vector3& toward) override;
    void OnEnterDie(EDamageType type) override;

protected:
    // Moves the dead unit under the scene and hides it, 0.3 s after its death.
    engine::Routine DropAndHide();
};
