#pragma once
// The carried shield, an enemy unit of its own and the son of a shield bearer. Its
// objects carry the tag "MonsterShield", by which bullets treat them as obstacles and
// tell the shield's triggers (Trigger) of the hit. Destroyed, it tells its father and
// flies off spinning; let go of by a living father, it drops dead.

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/enemies/MonsterBase.h"

class MonsterShield : public MonsterBase {
    ENGINE_COMPONENT(MonsterShield, MonsterBase)
public:
    static constexpr const char* Tag = "MonsterShield";
    // The destroyed shield's mass, spin and upward push.
    static constexpr float FlyMass = 10;
    static constexpr float FlyUpImpulse = 20;
    static inline const engine::Vector3 FlyTorque{30, 0, 30};

    // The first animator among the unit's objects, found at every spawn (none played here).
    engine::Animator* animator() const { return _animator.Get(); }

    // Tags the unit's object and every object under it.
    void OnCreate() override;
    void InitAlways(bool enableRigibody) override;
    void UnBindFatherMonster(MonsterBase* father) override;
    void OnEnterDie(EDamageType type) override;
    void OnPreDestroy() override;

private:
    engine::Ref<engine::Animator> _animator;
};
