#pragma once
// A flame thrower: its skills swing its aim point sideways (in the target's own right
// direction) and raise it while the hero aims.
//
//   unit->AutoSetShootHight(true);   // the fire-shoot skill, when it starts firing
//   unit->SetOffset(1.5f);           // ... and while it swings the body

#include "game/enemies/MonsterHuman.h"

class MonsterHumanFireShoot : public MonsterHuman {
    ENGINE_COMPONENT(MonsterHumanFireShoot, MonsterHuman)
public:
    // Aim heights above the target's origin: while the hero aims (and _bAuto), otherwise.
    static constexpr float AimingHeight = 1.2f;
    static constexpr float StandingHeight = 0.8f;

    void SetOffset(float v) { offset = v; }
    void AutoSetShootHight(bool bAuto) { _bAuto = bAuto; }
    float Offset() const { return offset; }
    bool Auto() const { return _bAuto; }

    // The target's local point (offset, 0, 0) in world space, raised by the aim height;
    // zero without a target.
    engine::Vector3 Target() override;

private:
    float offset = 0;
    bool _bAuto = true;
};
